/*
 * Creates exclusive button groups for option buttons and sets an option's value from code,
 * including clearing a checked option, which the group's exclusivity would otherwise refuse.
 */
#include "platform/OptionGroups.h"

QButtonGroup *optionGroup(QObject *owner, std::initializer_list<QAbstractButton *> options)
{
    auto *group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QAbstractButton *option : options)
        group->addButton(option);
    return group;
}

void setOptionValue(QAbstractButton *option, bool value)
{
    if (value) {
        option->setChecked(true);
        return;
    }
    if (!option->isChecked())
        return;
    // An exclusive group never lets its selected button go by itself.
    QButtonGroup *group = option->group();
    // Lacking a group, the button's own auto-exclusive flag blocks the uncheck; its earlier value
    // is saved so it can be put back afterwards.
    const bool autoExclusive = option->autoExclusive();
    if (group)
        group->setExclusive(false);
    else
        option->setAutoExclusive(false);
    option->setChecked(false);
    if (group)
        group->setExclusive(true);
    else
        option->setAutoExclusive(autoExclusive);
}
