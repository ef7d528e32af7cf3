// encipherbt: enciphers a PDF into an edition's textbook file "bt".
//
//   encipherbt IN.pdf OUT [KEYFILE]
//
// The key is the first line of KEYFILE, or the key the program was built
// with. It is never taken from the command line, where other users of the
// machine could read it, and never printed.
#include "platform/TextbookCipher.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: encipherbt IN.pdf OUT [KEYFILE]\n");
        return 2;
    }
    QString key = builtInTextbookKey();
    if (args.size() == 3) {
        QFile keyFile(args.at(2));
        if (!keyFile.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "encipherbt: cannot read the key file %s\n", qPrintable(args.at(2)));
            return 1;
        }
        key = QString::fromUtf8(keyFile.readLine()).trimmed();
    }
    if (key.isEmpty()) {
        std::fprintf(stderr, "encipherbt: the key is empty\n");
        return 1;
    }
    QFile in(args.at(0));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "encipherbt: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    // A book this big the program would refuse as damaged.
    if (in.size() > kMaxTextbookFileSize) {
        std::fprintf(stderr, "encipherbt: %s is too big for a textbook\n", qPrintable(args.at(0)));
        return 1;
    }
    const QByteArray out = encipherTextbook(in.readAll(), key);
    if (out.isEmpty()) {
        std::fprintf(stderr, "encipherbt: the cipher failed\n");
        return 1;
    }
    QSaveFile file(args.at(1));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "encipherbt: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
