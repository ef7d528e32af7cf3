/*
 * Defines the option pack's shared variables with their start-up values; resetOpGlobals returns
 * every one of them to those values.
 */
#include "optionpack/OpGlobals.h"

namespace tesserinop {

QString RegAppName;
QString DataPath;
QString EditionCode;
qint16 ChoiceCount = 0;
QString DbFileName;

ConnectionPtr cnQuestions;
RecordsetPtr rsTakuitu;
RecordsetPtr rsKijutu;
RecordsetPtr rsTarget;
RecordsetPtr rsKamoku;
RecordsetPtr rsNendo;

ConnectionPtr cnJobun;
RecordsetPtr rsJobun;
statutes::ArticleIndex ixJobun;

int PrintCancel = 0;
QString Pages[kPageMax + 1];
int PageCount = 0;

void resetOpGlobals()
{
    RegAppName.clear();
    DataPath.clear();
    EditionCode.clear();
    ChoiceCount = 0;
    DbFileName.clear();
    // The sets are released before the connection they were opened on, and rsJobun before cnJobun.
    rsTarget.reset();
    rsTakuitu.reset();
    rsKijutu.reset();
    rsKamoku.reset();
    rsNendo.reset();
    cnQuestions.reset();
    rsJobun.reset();
    cnJobun.reset();
    ixJobun = statutes::ArticleIndex();
    PrintCancel = 0;
    for (QString &page : Pages)
        page.clear();
    PageCount = 0;
}

} // namespace tesserinop
