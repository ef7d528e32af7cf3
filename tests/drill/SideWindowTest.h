#pragma once
// Fixture of the tests of the windows beside the question windows (the
// explanation, memo, enlarged-text and figure windows): an edition on disk,
// the study menu loaded with rsTarget on the multiple-choice set, and a way
// to keep pictures of the windows for a look.
#include "main/Globals.h"
#include "main/frmMenu.h"
#include "platform/BindingSource.h"
#include "platform/WindowGeometry.h"
#include "support/EditionFixture.h"
#include "support/Utf8.h"

#include <QDir>
#include <QRadioButton>
#include <QWidget>

namespace sidewindows {

using fixtures::keepShot;

// Twips rounded to whole pixels, as the windows place them: geometry is
// compared in pixels, so designed values that are no multiple of 15 compare
// as they are shown.
inline QRect pixels(const QRect &twips)
{
    return QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                 twipsToPixels(twips.height()));
}
inline QSize pixels(const QSize &twips) { return QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height())); }

class SideWindowTest : public fixtures::EditionTest {
protected:
    // Writes the edition, loads the menu and puts rsTarget on the first row
    // of the multiple-choice set (or of the written set).
    void open(const std::vector<QuestionRecord> &questions, bool written = false)
    {
        useEdition(questions, 5);
        frmMenu &m = menu();
        if (written) {
            m.optKijutu->setChecked(true);
            tesserin::rsTarget = tesserin::rsKijutu;
        } else {
            m.optGosya->setChecked(true);
            tesserin::rsTarget = tesserin::rsTakuitu;
        }
        m.Adodc1->setRecordset(tesserin::rsTarget);
        tesserin::rsTarget->MoveFirst();
    }

    qlonglong currentId() const { return tesserin::rsTarget->value(QStringLiteral("ID")).toLongLong(); }
};

} // namespace sidewindows
