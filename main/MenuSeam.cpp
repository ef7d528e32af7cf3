/*
 * Copies the study menu window's option buttons into a plain MenuOptions value and hands out its
 * data control and its reload-and-show step, so the question windows can work through this header
 * alone.
 */
#include "main/MenuSeam.h"

#include "main/frmMenu.h"

MenuOptions menuOptions()
{
    const frmMenu &menu = form<frmMenu>();
    MenuOptions o;
    o.optGosya = menu.optGosya->isChecked();
    o.optItimon = menu.optItimon->isChecked();
    o.optKijutu = menu.optKijutu->isChecked();
    o.optAll = menu.optAll->isChecked();
    o.optNotKanpeki = menu.optNotKanpeki->isChecked();
    o.optBoro = menu.optBoro->isChecked();
    o.optJunban = menu.optJunban->isChecked();
    o.optRandom = menu.optRandom->isChecked();
    o.optKogiAri = menu.optKogiAri->isChecked();
    o.chkTimeLimit = menu.timeLimitValue();
    return o;
}

BindingSource *menuBinding() { return form<frmMenu>().Adodc1; }

void reloadAndShowMenu()
{
    frmMenu &menu = form<frmMenu>();
    menu.Form_Load();
    menu.Show();
}
