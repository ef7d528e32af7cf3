// artwork: draws the program's pictures and writes them into a folder.
//
//   artwork [--group NAME]... [--qrc FILE [--prefix PREFIX]] [--list] OUTDIR
//
// Without --group every group is drawn. With --qrc a Qt resource file listing
// the written pictures is written as well (paths relative to the resource
// file, so put it into OUTDIR or give it a path the build can compile from).
#include "Artwork.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

int usage(const char *why)
{
    std::fprintf(stderr,
                 "artwork: %s\n"
                 "usage: artwork [--group NAME]... [--qrc FILE [--prefix PREFIX]] [--list] OUTDIR\n",
                 why);
    return 2;
}

const ArtGroup *findGroup(const QString &name)
{
    for (const ArtGroup &g : artGroups())
        if (name.compare(QLatin1String(g.name), Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

QString xmlEscaped(const QString &text) { return text.toHtmlEscaped(); }

bool writeQrc(const QString &qrcFile, const QString &prefix, const QStringList &files)
{
    const QDir qrcDir = QFileInfo(qrcFile).absoluteDir();
    QSaveFile out(qrcFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream ts(&out);
    ts << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"" << xmlEscaped(prefix) << "\">\n";
    for (const QString &f : files)
        ts << "  <file alias=\"" << xmlEscaped(QFileInfo(f).fileName()) << "\">"
           << xmlEscaped(qrcDir.relativeFilePath(f)) << "</file>\n";
    ts << "</qresource>\n</RCC>\n";
    ts.flush();
    return out.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // A batch tool: it never opens a window, and text drawing needs a
    // platform plugin even where no display exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList groups;
    QString qrcFile, prefix = QStringLiteral("/"), outDir;
    bool list = false;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--group") || a == QLatin1String("--qrc") || a == QLatin1String("--prefix")) {
            if (i + 1 >= args.size())
                return usage("an option lacks its value");
            const QString value = args.at(++i);
            if (a == QLatin1String("--group"))
                groups << value;
            else if (a == QLatin1String("--qrc"))
                qrcFile = value;
            else
                prefix = value;
        } else if (a == QLatin1String("--list")) {
            list = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage("unknown option");
        } else if (outDir.isEmpty()) {
            outDir = a;
        } else {
            return usage("more than one output folder");
        }
    }

    std::vector<const ArtGroup *> chosen;
    if (groups.isEmpty()) {
        for (const ArtGroup &g : artGroups())
            chosen.push_back(&g);
    } else {
        for (const QString &name : groups) {
            const ArtGroup *g = findGroup(name);
            if (!g) {
                std::fprintf(stderr, "artwork: no group named %s\n", qPrintable(name));
                return 2;
            }
            chosen.push_back(g);
        }
    }

    if (list) {
        for (const ArtGroup *g : chosen)
            for (const ArtPicture &p : g->pictures())
                std::printf("%s %s\n", g->name, qPrintable(p.file));
        return 0;
    }
    if (outDir.isEmpty())
        return usage("no output folder");
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "artwork: cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    QStringList written;
    for (const ArtGroup *g : chosen) {
        for (const ArtPicture &p : g->pictures()) {
            const QImage image = p.draw();
            const QString file = QDir(outDir).filePath(p.file);
            if (image.isNull() || !image.save(file)) {
                std::fprintf(stderr, "artwork: cannot write %s\n", qPrintable(file));
                return 1;
            }
            written << QFileInfo(file).absoluteFilePath();
        }
    }
    if (!qrcFile.isEmpty() && !writeQrc(qrcFile, prefix, written)) {
        std::fprintf(stderr, "artwork: cannot write %s\n", qPrintable(qrcFile));
        return 1;
    }
    return 0;
}
