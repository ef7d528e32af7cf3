#pragma once
// The menu's data control: widgets bound to a field of its record set show
// that field of the current row (Null as empty) and are refreshed whenever the
// current row changes or the record set is replaced. Binding only displays.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>
#include "platform/Database.h"

class QWidget;

class BindingSource : public QObject {
    Q_OBJECT
public:
    explicit BindingSource(QObject *parent = nullptr);
    void setRecordset(RecordsetPtr rs);
    RecordsetPtr recordset() const { return m_rs; }
    // Binds a QLineEdit, QTextEdit, QPlainTextEdit or QLabel to a field.
    void bind(QWidget *widget, const QString &field);
    void unbind(QWidget *widget);
    void refresh();
    int boundCount() const;

signals:
    void refreshed();

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
    };
    RecordsetPtr m_rs;
    QMetaObject::Connection m_conn;
    std::vector<Binding> m_bindings;
};
