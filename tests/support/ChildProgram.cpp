/*
 * Runs a test helper program as a child process. The constructor prepares argv, a standard-error
 * file and three close-on-exec pipes before forking, and learns of a failed execve through the
 * status pipe. The test then feeds the child through write and closeInput and reads it through
 * readLine and readAll, which keep partial lines in m_pending between calls. wait reaps the child
 * once and caches its status; kill and the destructor act only on a child not yet reaped, and the
 * destructor also deletes the error file.
 */
#include "support/ChildProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// Closes only a valid descriptor and always leaves -1, so a second call, or one on a descriptor
// never opened, does nothing.
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

ChildProgram::ChildProgram(const QString &program, const QStringList &arguments)
{
    // A write to a child that has ended must fail, not end the test program.
    std::signal(SIGPIPE, SIG_IGN);

    // texts owns the bytes and argv only points into them, so texts must stay alive until the
    // execve below.
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // setAutoRemove(false) keeps the file after errorFile goes out of scope at the end of the
    // constructor; the destructor removes it by the name kept in m_errorFile.
    QTemporaryFile errorFile(QDir::tempPath() + QStringLiteral("/child-stderr-XXXXXX"));
    errorFile.setAutoRemove(false);
    if (!errorFile.open()) {
        m_startError = QStringLiteral("no file for its standard error: ") + errorFile.errorString();
        return;
    }
    m_errorFile = errorFile.fileName();
    int input[2] = {-1, -1}, output[2] = {-1, -1}, status[2] = {-1, -1};
    // O_CLOEXEC keeps the parent's pipe ends out of the exec'd program, and makes a successful
    // exec show up as end of file on the status pipe.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(status, O_CLOEXEC) != 0) {
        m_startError = QStringLiteral("pipe2: ") + QString::fromLocal8Bit(std::strerror(errno));
        for (int *pipe : {input, output, status}) {
            closeFd(pipe[0]);
            closeFd(pipe[1]);
        }
        return;
    }
    const int errorFd = errorFile.handle();
    m_pid = ::fork();
    if (m_pid == 0) {
        // The copies on 0, 1 and 2 stay open across the exec, every other
        // descriptor made here closes there.
        ::dup2(input[0], 0);
        ::dup2(output[1], 1);
        ::dup2(errorFd, 2);
        ::execve(argv[0], argv.data(), environ);
        // errno is saved before write can change it; exit code 127 also marks the failure in the
        // wait status.
        const int error = errno;
        [[maybe_unused]] const ssize_t told = ::write(status[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    ::close(status[1]);
    // With the child's ends closed in the parent, the child sees end of file on its input after
    // closeInput, and reads of its output end when the child exits.
    m_input = input[1];
    m_output = output[0];
    // The child's pipe ends were closed just above, so only the parent's ends and the status pipe
    // are left to close here.
    if (m_pid < 0) {
        m_startError = QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno));
        closeFd(m_input);
        closeFd(m_output);
        ::close(status[0]);
        return;
    }
    // The status pipe closes at the exec; before that, a failed execve
    // writes its errno into it.
    int error = 0;
    ssize_t n;
    // A read of 0 bytes means the exec succeeded and closed the pipe; EINTR is retried.
    do
        n = ::read(status[0], &error, sizeof error);
    while (n < 0 && errno == EINTR);
    ::close(status[0]);
    // Only a whole int counts as an errno; the child is reaped here so m_ended is set and the
    // destructor will not kill it.
    if (n == ssize_t(sizeof error)) {
        m_startError = QStringLiteral("execve %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(error)));
        wait();
    }
}

ChildProgram::~ChildProgram()
{
    closeInput();
    // Only a child not yet reaped is killed, since the pid of a reaped child may already belong to
    // another process.
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
    closeFd(m_output);
    if (!m_errorFile.isEmpty())
        QFile::remove(m_errorFile);
}

bool ChildProgram::write(const QByteArray &data)
{
    // write may take only part of the data, so it loops; with SIGPIPE ignored, a child that has
    // ended makes write return an error and the method return false.
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(m_input, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void ChildProgram::closeInput() { closeFd(m_input); }

bool ChildProgram::readLine(QByteArray *line, int timeoutMs)
{
    for (;;) {
        // A whole line already buffered is served before any read, so one read carrying "a\nb"
        // returns "a" now and keeps "b" for later.
        const qsizetype end = m_pending.indexOf('\n');
        if (end >= 0) {
            *line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            return true;
        }
        if (m_output < 0)
            return false;
        pollfd p{m_output, POLLIN, 0};
        // The timeout restarts for each poll, so a child sending a line in slow pieces can take
        // longer than timeoutMs in total.
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // 0 is a timeout; text already buffered stays in m_pending for the next call.
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::read(m_output, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 bytes is end of file; m_output stays open and readAll can still be called.
        if (n <= 0)
            return false;
        m_pending.append(buffer, n);
    }
}

QByteArray ChildProgram::readAll()
{
    QByteArray all = m_pending;
    m_pending.clear();
    char buffer[4096];
    // Blocks until the child closes its standard output, retrying on EINTR, and returns what was
    // pending plus everything read.
    for (ssize_t n; m_output >= 0 && ((n = ::read(m_output, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR));)
        if (n > 0)
            all.append(buffer, n);
    return all;
}

void ChildProgram::kill(int signal)
{
    if (m_pid > 0 && !m_ended)
        ::kill(m_pid, signal);
}

int ChildProgram::wait()
{
    // -1 when no child was started, because the constructor returned before the fork or the fork
    // failed.
    if (m_pid <= 0)
        return -1;
    if (!m_ended) {
        // A status that waitpid never gave (-1) reads as no exit at all.
        int status = -1;
        pid_t waited;
        do
            waited = ::waitpid(m_pid, &status, 0);
        while (waited < 0 && errno == EINTR);
        m_ended = true;
        // A failed waitpid also gives -1, and the child is still marked ended so it is not waited
        // for again.
        m_waitStatus = waited == m_pid ? status : -1;
    }
    return m_waitStatus;
}

QByteArray ChildProgram::errors() const
{
    QFile f(m_errorFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
