#pragma once
// What the memo window shows of the history of the statement or question it
// is open on: the number of evaluations, then the last three marks, newest
// first (a blank where there is none); empty while it is not loaded.
#include "drill/frmMemo.h"
#include "platform/Forms.h"

#include <QLineEdit>
#include <QStringList>

inline QStringList memoHistoryShown()
{
    const frmMemo *memo = Forms::loaded<frmMemo>();
    if (!memo)
        return {};
    return {memo->txtKaisuu->text(), memo->txtSeiseki1[0]->text(), memo->txtSeiseki1[1]->text(),
            memo->txtSeiseki1[2]->text()};
}
