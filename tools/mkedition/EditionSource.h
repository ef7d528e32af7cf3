#pragma once
// Reader of an edition's text sources (format described in data/README.md).
#include "platform/QuestionSchema.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

// A fault in the sources, with the file and line it was found at.
class SourceError : public std::runtime_error {
public:
    explicit SourceError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// One "[kind argument]" block and its "key: value" entries.
struct SourceBlock {
    QString file;
    int line = 0;
    QString kind;
    QString argument;
    std::vector<std::pair<QString, QString>> entries; // in file order
    std::vector<int> entryLines;

    QString where() const; // "file:line"
    QString where(const QString &key) const;
};

// Splits one source text into blocks. Throws SourceError.
std::vector<SourceBlock> parseSourceText(const QString &text, const QString &fileName);

struct Subject {
    int code = 0;
    QString name;  // button caption (Kamoku.kamoku_mei)
    QString title; // Kamoku_mei of its questions; contains name
};

struct Theme {
    int id = 0;
    QString caption;
    QStringList keywords; // up to seven, "*" for an unused slot
};

struct EditionSource {
    int choiceCount = 0;           // ini item 2
    QString dbFileName;            // ini item 3, e.g. "\zop.db"
    QStringList years;             // Nendo rows; row k is exam year 1993 + k
    std::vector<Subject> subjects; // by code
    std::vector<Theme> themes;     // in source order
    std::vector<QuestionRecord> questions;
};

// Reads the edition ini "<folder>/<code>.ini" and every "*.txt" of the folder
// (in name order). Checks everything the windows rely on. Throws SourceError.
EditionSource readEditionSource(const QString &folder);
