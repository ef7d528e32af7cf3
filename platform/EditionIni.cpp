/*
 * Reads an edition's settings file as a list of items and fills an EditionIni from the values that
 * follow each fixed-width label. The steps run in a set order: reset the reason, read the text,
 * check the item count, copy the fields, then validate the statement count and the two numeric
 * items. Every failure goes through failWith, which returns false, builds a message naming the
 * file and records the reason. *out is written only once every check has passed.
 */
#include "platform/EditionIni.h"
#include "platform/Text.h"

#include <QDir>

QString editionIniValue(const QString &item) { return item.mid(EditionIniLabelLength); }

namespace {

// Joins the message and the native path with CRLF for a message box. It always returns false, so
// callers can write "return failWith(...)". Either output pointer may be null.
bool failWith(EditionIniError reason, const QString &message, const QString &file, QString *error,
              EditionIniError *kind)
{
    if (error)
        *error = message + QStringLiteral("\r\n") + QDir::toNativeSeparators(file);
    if (kind)
        *kind = reason;
    return false;
}

} // namespace

bool readEditionIni(const QString &nativeFile, EditionIni *out, QString *error, EditionIniError *kind)
{
    // Reset first so a successful read reports None and any failure overwrites it.
    if (kind)
        *kind = EditionIniError::None;
    QString text;
    if (!readTextFile(nativeFile, &text))
        return failWith(EditionIniError::Unreadable, QStringLiteral("問題集の設定ファイルを読み込めません。"),
                        nativeFile, error, kind);
    const QStringList items = readItems(text);
    // Only a shortfall fails; items after the tenth are accepted and ignored.
    if (items.size() < EditionIniItemCount)
        return failWith(EditionIniError::TooFewItems,
                        QStringLiteral("問題集の設定ファイルの項目が足りません（%1 項目中 %2 項目）。")
                            .arg(EditionIniItemCount)
                            .arg(items.size()),
                        nativeFile, error, kind);

    // Items are numbered from 1 as in the file layout, so value(1) reads items[0]; the count check
    // above keeps every at() in range.
    auto value = [&items](int number) { return editionIniValue(items.at(number - 1)); };
    EditionIni ini;
    ini.EditionTitle = value(1);
    ini.ChoiceCount = Val(value(2));
    ini.DbFileName = value(3);
    ini.BaseUrl = value(4);
    ini.TimeLimitItimon = Val(value(5));
    ini.TimeLimitGosya = Val(value(6));
    ini.TimeLimitKijutu = Val(value(7));
    ini.SoundFileName = value(8);
    ini.NoticeRate = value(9);

    // The statement count sizes every question window; anything outside 1
    // to 5 would leave statements without boxes or boxes without fields.
    if (!(ini.ChoiceCount >= 1 && ini.ChoiceCount <= 5))
        return failWith(
            EditionIniError::BadChoiceCount,
            QStringLiteral("問題集の設定ファイルの選択肢の数（%1）が正しくありません。1～5 の数が必要です。")
                .arg(Trim(value(2))),
            nativeFile, error, kind);
    // Only checks that the notice rate reads as a number; the parsed value is dropped and the
    // field keeps its text.
    double number = 0;
    if (!parseNumber(ini.NoticeRate, &number))
        return failWith(
            EditionIniError::NotANumber,
            QStringLiteral("問題集の設定ファイルの案内の確率（%1）が数ではありません。").arg(ini.NoticeRate),
            nativeFile, error, kind);
    // The data version is parsed straight into its field.
    if (!parseNumber(value(10), &ini.DataVersion))
        return failWith(
            EditionIniError::NotANumber,
            QStringLiteral("問題集の設定ファイルのデータバージョン（%1）が数ではありません。").arg(value(10)),
            nativeFile, error, kind);
    // Written only here, after all checks, so a failed read leaves the caller's struct as it was.
    if (out)
        *out = ini;
    // Cleared on success so no earlier message is left behind.
    if (error)
        error->clear();
    return true;
}
