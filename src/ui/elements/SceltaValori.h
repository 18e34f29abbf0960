// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QString>
#include <initializer_list>
#include <utility>

// The values of a tag offered by their Italian names and written as the tag defines them; any
// other value, typed or read, is taken as it stands. A value read in another letter case is
// shown by its name and written back as it was read while that name stays chosen.
class SceltaValori : public QComboBox {
    Q_OBJECT

public:
    // The name shown and the value written, both UTF-8; an empty choice comes first.
    using Voce = std::pair<const char*, const char*>;

    SceltaValori(QWidget* parent, const char* nome, std::initializer_list<Voce> voci);

    void Imposta(const QString& valore);
    QString Valore() const;

private:
    QString m_letto;
};
