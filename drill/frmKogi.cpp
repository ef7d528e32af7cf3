#include "drill/frmKogi.h"

frmKogi::frmKogi()
{
    setObjectName(QStringLiteral("frmKogi"));
}

void frmKogi::Kogi_play(int Index)
{
    Q_UNUSED(Index);
}
