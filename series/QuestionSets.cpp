#include "series/QuestionSets.h"

const QString kTakuituSource = QStringLiteral(
    "SELECT * FROM Master WHERE Kitaku_Flag=0 ORDER BY Kitaku_Flag ASC , Main_Nendo DESC ,Kamoku_Code ASC , Mondai_No ASC");
const QString kKijutuSource = QStringLiteral(
    "SELECT * FROM Master WHERE Kitaku_Flag=1 ORDER BY Kitaku_Flag ASC ,  Main_Nendo DESC , Kamoku_Code ASC , Mondai_No ASC");

QuestionSets openQuestionSets(const QString &nativeDbFile, const QString &password)
{
    QuestionSets s;
    s.connection = Connection::open(nativeDbFile, password);
    s.takuitu = Recordset::open(s.connection, kTakuituSource, true);
    s.kijutu = Recordset::open(s.connection, kKijutuSource, true);
    s.kamoku = Recordset::open(s.connection, QStringLiteral("Kamoku"));
    s.nendo = Recordset::open(s.connection, QStringLiteral("Nendo"));
    s.sentaku = Recordset::open(s.connection, QStringLiteral("Sentaku"));
    return s;
}
