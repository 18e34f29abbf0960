// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class EtichettaCollegamento;
class QFrame;
class QLabel;
class QPushButton;

// The about box: the program's title, version and year, its author, the maker's site as a link
// and the button that starts the system's own information tool.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Starts this system's information tool; says so when there is none.
    void StartSysInfo();

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void lblSito_Click();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblProdotto;
    QLabel* lblAutore;
    EtichettaCollegamento* lblSito;
    QFrame* Image1;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};
