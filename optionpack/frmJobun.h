#pragma once
// The statute search window: pick a statute from the pack's list, type an
// article and branch number and read the article. Shown (not modal) by the
// option menu's 条文検索 button: Forms::show<frmJobun>(). It uses nothing of
// the option menu or the question database.
#include "platform/Forms.h"
#include "platform/Database.h"
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class frmJobun : public Form {
    Q_OBJECT
public:
    frmJobun();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Resize() override;

    void cmbHourei_Click();
    void cmdSearch_Click();

    // The list file and the statute databases live in this folder
    // (TesserinOp's own; AppPath() by default, tests point it elsewhere).
    static QString packFolder();

    QComboBox *cmbHourei = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QPushButton *cmdSearch = nullptr;
    QTextEdit *RichTextBox1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openStatute(const QString &name);
};
