#include "drill/QuestionWindowParts.h"

#include "main/MenuSeam.h"

namespace questionwindow {

void returnToMenuOnce(bool &returned)
{
    if (returned)
        return;
    returned = true;
    reloadAndShowMenu();
}

} // namespace questionwindow
