#pragma once
// A helper program of the tests run as a child process, for what one test
// process cannot do alone: a lock a process holds is invisible to its own
// F_GETLK, and namespaces are made only by a program with one thread.
//
// Everything the child needs (its arguments, its descriptors) is made
// before the fork; between the fork and the exec the child, a copy of a
// threaded process, only moves descriptors and calls execve, and a failed
// execve comes back to the test as its errno.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

class ChildProgram {
public:
    // Starts program with arguments. Its standard input and output are pipes
    // to this object; its standard error goes to a file read by errors().
    ChildProgram(const QString &program, const QStringList &arguments);
    // Closes its input; a child still running after that is killed.
    ~ChildProgram();
    ChildProgram(const ChildProgram &) = delete;
    ChildProgram &operator=(const ChildProgram &) = delete;

    // Empty when the program runs; otherwise why it could not be started.
    QString startError() const { return m_startError; }
    pid_t pid() const { return m_pid; }

    // Writes to its standard input; false when it cannot take it any more.
    bool write(const QByteArray &data);
    void closeInput();
    // The next line of its standard output, without the line end; false
    // when it ends, or writes no whole line within timeoutMs.
    bool readLine(QByteArray *line, int timeoutMs = 60000);
    // The rest of its standard output, up to its end.
    QByteArray readAll();
    // Sends a signal.
    void kill(int signal);
    // Waits for it to end and returns the status waitpid gave; one that has
    // ended already gives its status again.
    int wait();
    // What it wrote to its standard error so far.
    QByteArray errors() const;

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    int m_waitStatus = -1;
    bool m_ended = false;
    QString m_startError;
    QString m_errorFile;
    QByteArray m_pending;
};
