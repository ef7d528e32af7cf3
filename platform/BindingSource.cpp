/*
 * Keeps bound widgets showing one field of the record set's current row. setRecordset swaps the
 * single currentChanged connection over to the new set, and refresh runs after every setRecordset
 * and bind, so a widget shows its field at once. Refresh walks the bindings, looks each field up
 * by case-folded name and writes the text according to the widget's kind. Bindings hold guarded
 * pointers, so a destroyed widget is skipped until the next unbind sweeps it out.
 */
#include "platform/BindingSource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

BindingSource::BindingSource(QObject *parent) : QObject(parent) {}

void BindingSource::setRecordset(RecordsetPtr rs)
{
    // Only one record set is listened to: the old connection is dropped before the new one is
    // made, else moves on a replaced set would still refresh these widgets.
    if (m_conn)
        disconnect(m_conn);
    m_rs = std::move(rs);
    if (m_rs)
        m_conn = connect(m_rs.get(), &Recordset::currentChanged, this, &BindingSource::refresh);
    refresh();
}

void BindingSource::bind(QWidget *widget, const QString &field)
{
    // Unbinding first keeps one binding per widget, so binding a widget again changes its field
    // instead of adding a second writer.
    unbind(widget);
    m_bindings.push_back({widget, field});
    refresh();
}

void BindingSource::unbind(QWidget *widget)
{
    // Also sweeps out every binding whose widget has been destroyed.
    m_bindings.erase(std::remove_if(m_bindings.begin(), m_bindings.end(),
                                    [widget](const Binding &b) { return b.widget.isNull() || b.widget == widget; }),
                     m_bindings.end());
}

int BindingSource::boundCount() const
{
    return int(
        std::count_if(m_bindings.begin(), m_bindings.end(), [](const Binding &b) { return !b.widget.isNull(); }));
}

void BindingSource::refresh()
{
    for (const Binding &b : m_bindings) {
        QWidget *w = b.widget.data();
        if (!w)
            continue;
        QString text;
        // No set, no current row (BOF, EOF or empty), an unknown field (idx -1) or a Null value
        // all leave text empty, so the widget is cleared instead of keeping a stale row.
        if (m_rs && m_rs->hasCurrent()) {
            const int idx = m_rs->fieldIndex(b.field);
            if (idx >= 0) {
                const QVariant v = m_rs->value(idx);
                if (!v.isNull() && v.isValid())
                    text = v.toString();
            }
        }
        if (auto *le = qobject_cast<QLineEdit *>(w)) {
            // Comparing first keeps the cursor and the edit state when the row changes but the
            // text does not.
            if (le->text() != text) {
                le->setText(text);
                // Show a text longer than the box from its beginning.
                le->setCursorPosition(0);
            }
        } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
            if (te->toPlainText() != text)
                te->setPlainText(text);
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
            if (pe->toPlainText() != text)
                pe->setPlainText(text);
        } else if (auto *lb = qobject_cast<QLabel *>(w)) {
            lb->setText(text);
        } else {
            // Any other widget gets the text through its Qt property named text; one without such
            // a property gets a dynamic property of that name.
            w->setProperty("text", text);
        }
    }
    emit refreshed();
}
