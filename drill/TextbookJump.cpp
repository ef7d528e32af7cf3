#include "drill/TextbookJump.h"

#include "main/Textbook.h"

bool openTextbookAt(const QString &referenceText)
{
    Q_UNUSED(referenceText);
    return false;
}

void closeTextbook()
{
    removeTextbookLeftovers();
}
