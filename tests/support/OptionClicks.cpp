/*
 * Clicks every option of every group twice and records a GoogleTest failure when the clicked
 * option is not the only one checked in its group, or when another group no longer holds what it
 * held before that option's first click; selectedOf and nameOf turn a group's checked button into
 * a name that can be compared and printed.
 */
#include "support/OptionClicks.h"

#include <QTest>
#include <gtest/gtest.h>

namespace fixtures {

namespace {

QAbstractButton *selectedOf(const std::vector<QAbstractButton *> &group)
{
    for (QAbstractButton *option : group)
        if (option->isChecked())
            return option;
    return nullptr;
}

QString nameOf(const QAbstractButton *option) { return option ? option->objectName() : QStringLiteral("(none)"); }

} // namespace

void expectClicksKeepEveryOptionGroup(const OptionGroupTable &groups)
{
    for (size_t g = 0; g < groups.size(); ++g) {
        for (QAbstractButton *option : groups[g]) {
            std::vector<QAbstractButton *> before;
            for (const auto &group : groups)
                before.push_back(selectedOf(group));
            for (int click = 1; click <= 2; ++click) {
                SCOPED_TRACE(QStringLiteral("%1, click %2").arg(option->objectName()).arg(click).toStdString());
                // Clicks 8 pixels in from the left edge, half way down, where the option's circle
                // is drawn.
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
                for (QAbstractButton *member : groups[g])
                    EXPECT_EQ(member->isChecked(), member == option) << member->objectName().toStdString();
                for (size_t other = 0; other < groups.size(); ++other) {
                    if (other != g) {
                        EXPECT_EQ(nameOf(selectedOf(groups[other])), nameOf(before[other]));
                    }
                }
            }
        }
    }
}

} // namespace fixtures
