#pragma once
// The start-up splash: the program and data version while the study menu
// loads. A window of its own without a title; the start-up shows it and
// unloads it.
#include "platform/Forms.h"

#include <QString>

class QLabel;

// The data version as the windows show it: the number with the program's
// number-to-text rule, blanks trimmed (2.1 -> "2.1", 0.5 -> ".5").
QString dataVersionText(double dataVersion);
// The program's own version, "major.minor.revision" without blanks.
QString programVersionText();
// "Version " & program version & " (" & data version & ")".
QString splashVersionLine(double dataVersion);

class frmSplash : public Form {
    Q_OBJECT
public:
    frmSplash();

    void Form_Load() override;

    // Controls, named as designed.
    QLabel *imgLogo = nullptr;
    QLabel *lblCompanyProduct = nullptr; // "資格取得のための電子問題集"
    QLabel *lblProductName[2] = {};      // 0: edition title, 1: series title
    QLabel *lblPlatform = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblWarning = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};
