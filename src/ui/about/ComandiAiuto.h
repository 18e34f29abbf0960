// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class qzUtilita;

// The commands of the "?" menu and of the toolbar keys "email" and "info", named after their
// menu items. The addresses go to the user's programs through the utility class.
class ComandiAiuto {
public:
    explicit ComandiAiuto(qzUtilita& utilita);

    void mnGuida_Click();
    void mnvandrel_Click();
    void mnguidaonline_Click();
    void mnautore_Click();
    void mnVerificaUpgrade_Click();
    void mnBug_Click();
    void mninfo_Click();

    // The local help file: the executable's name with ".hlp" beside it, else with ".htm".
    static QString FileGuida();
    // The bug-report page, with the program and its version.
    static QString IndirizzoBug();
    // The upgrade page, with the version and the number of the machine whose volume serial
    // number is given; without a number when the serial is empty.
    static QString IndirizzoUpgrade(const QString& seriale);

private:
    qzUtilita& m_utilita;
};
