// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <functional>

class QComboBox;
class QDialog;
class SceltaValori;
class TabellaTag;
class QTabWidget;
class QLineEdit;
class QWidget;

// The fields the dialogs of the other elements are made of.
class CampiElementi {
public:
    static QLineEdit* Riga(QWidget* parent, const char* nome);
    // A list of the usual values that also takes any other value typed or read.
    static QComboBox* Scelta(QWidget* parent, const char* nome, const QStringList& valori);
    // "Sì" and "No", written as si and no.
    static SceltaValori* SiNo(QWidget* parent, const char* nome, const char* si, const char* no);
    // The people of the podcast or of an episode (podcast:person), with a word on the roles.
    static QWidget* Persone(QWidget* parent, TabellaTag*& tabella, const QString& nota);
    // The dialog's pages over its buttons Salva, which runs salva, and Annulla.
    static void Completa(QDialog& dialogo, QTabWidget* schede, const std::function<void()>& salva);
};
