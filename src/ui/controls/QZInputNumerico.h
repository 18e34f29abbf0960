// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QWidget>

class ArchivioProprieta;
class PulsantiScorrimento;
class QLineEdit;

// A bounded number typed into a field with spin buttons at its right. The field "txtnumero"
// holds the value as text in the locale's form (QLocale(), see qzUtilita); "UPNum" steps it by
// Incremento. Leaving the field clamps the value and says so with MassimoSuperato or
// MinimoSuperato; every change of the text raises CambioValore.
//
// The control itself takes the focus and hands keys and focus to the field, as a spin box does,
// so that it is one spin box for screen readers (AccessibileInputNumerico); Up and Down step the
// value by Incremento, Page Up and Page Down by ten times as much.
//
// Writers that refuse a value throw QzErrore 380 and change nothing.
class QZInputNumerico : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("NomeArchiviato", "Tessavo.QZInputNumerico")
    Q_CLASSINFO("DefaultProperty", "Valore")
    Q_CLASSINFO("Categoria.Valore", "Dati")
    Q_CLASSINFO("Descrizione.Valore",
                "Proprietà che restituisce o imposta il valore contenuto nel controllo.")
    Q_CLASSINFO("Categoria.Massimo", "Dati")
    Q_CLASSINFO("Descrizione.Massimo",
                "Imposta il valore massimo che il controllo può contenere. Se l'utente inserisce "
                "un valore superiore  a tale limite verrà generato l'evento MassimoSuperato e il "
                "valore sarà automaticamente impostato al valore massimo.")
    Q_CLASSINFO("Categoria.Incremento", "Azioni")
    Q_CLASSINFO("Descrizione.Incremento",
                "Imposta o restituisce l'unità di incremento/decremento usata quando vengono "
                "premuti i pulsanti di scorrimento a lato del controllo.")
    Q_CLASSINFO("Categoria.Minimo", "Dati")
    Q_CLASSINFO("Descrizione.Minimo",
                "Restituisce o imposta il valore minimo che il controllo può contenere. Se "
                "l'utente tenta di immettere un valore inferiore a tale limite verrà generato "
                "l'evento MinimoSuperato e il valore sarà automaticamente impostato al valore "
                "minimo.")
    Q_CLASSINFO("Categoria.Font", "Carattere")
    Q_CLASSINFO("Descrizione.Font",
                "Imposta o restituisce il font utilizzato dal controllo per visualizzare il testo.")
    Q_CLASSINFO("Categoria.VisualizzaZero", "Aspetto")
    Q_CLASSINFO("Descrizione.VisualizzaZero",
                "Proprietà booleana che consente di indicare se il controllo debba visualizzare o "
                "meno il valore zero.")
    Q_CLASSINFO("Descrizione.Text",
                "Proprietà che restituisce o imposta il testo contenuto nel controllo.")
    Q_CLASSINFO("Categoria.ForeColor", "Carattere")
    Q_CLASSINFO("Descrizione.ForeColor",
                "Restituisce o imposta il colore  utilizzato per la visualizzazione del testo.")
    Q_CLASSINFO("Categoria.Enabled", "Azioni")
    Q_CLASSINFO("Descrizione.Enabled",
                "Restituisce o imposta un valore che determina se un oggetto è in grado di "
                "rispondere agli eventi generati dall'utente.")
    Q_CLASSINFO("Categoria.Locked", "Azioni")
    Q_CLASSINFO("Descrizione.Locked", "Determina se un controllo può essere modificato.")

    Q_PROPERTY(double Valore READ Valore WRITE ImpostaValore NOTIFY CambioValore USER true)
    Q_PROPERTY(double Massimo READ Massimo WRITE ImpostaMassimo)
    Q_PROPERTY(double Incremento READ Incremento WRITE ImpostaIncremento)
    Q_PROPERTY(double Minimo READ Minimo WRITE ImpostaMinimo)
    Q_PROPERTY(QFont Font READ Font WRITE ImpostaFont)
    Q_PROPERTY(bool VisualizzaZero READ VisualizzaZero WRITE ImpostaVisualizzaZero)
    Q_PROPERTY(QString Text READ Text WRITE ImpostaText)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE ImpostaForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE ImpostaEnabled)
    Q_PROPERTY(bool Locked READ Locked WRITE ImpostaLocked)
    Q_PROPERTY(qint16 CifreDecimali READ CifreDecimali WRITE ImpostaCifreDecimali)

public:
    // System colours are 0x80000000 plus the index of the colour.
    static constexpr quint32 ColoreTestoFinestra = 0x80000008;
    static constexpr quint32 ColoreFinestra = 0x80000005;
    static constexpr quint32 ColoreSfondoPulsante = 0x8000000F;
    static constexpr int LunghezzaMassima = 12;

    // A new control with the default settings, showing 0 with two decimals.
    explicit QZInputNumerico(QWidget* parent = nullptr);
    ~QZInputNumerico() override;

    double Valore() const;
    void ImpostaValore(double v);
    double Massimo() const { return m_massimo; }
    void ImpostaMassimo(double v);
    double Incremento() const { return m_incremento; }
    void ImpostaIncremento(double v);
    double Minimo() const { return m_minimo; }
    void ImpostaMinimo(double v);
    QFont Font() const;
    void ImpostaFont(const QFont& font);
    bool VisualizzaZero() const { return m_visualizzaZero; }
    void ImpostaVisualizzaZero(bool visualizza);
    // The raw text of the field; writing any text empties the field.
    QString Text() const;
    void ImpostaText(const QString& testo);
    quint32 ForeColor() const { return m_foreColor; }
    void ImpostaForeColor(quint32 colore);
    bool Enabled() const;
    void ImpostaEnabled(bool abilitato);
    bool Locked() const;
    void ImpostaLocked(bool bloccato);
    qint16 CifreDecimali() const { return m_cifreDecimali; }
    void ImpostaCifreDecimali(qint16 cifre);

    // Steps the value as the spin buttons do, passi times Incremento (down when negative).
    void Passo(int passi);

    // The number a text stands for in the locale; 0 when it is none. Never clamps.
    static double ValoreDaTesto(const QString& testo);

    // The form's property store: saving leaves out the values at their default; loading puts
    // the decimals, zero display and bounds in place before the value, which is range-checked.
    void SalvaProprieta(ArchivioProprieta& archivio) const;
    void CaricaProprieta(const ArchivioProprieta& archivio);

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery domanda) const override;

signals:
    void MassimoSuperato(double vmassimo);
    void MinimoSuperato(double vminimo);
    void CambioValore(double v);
    // A setting changed, for whoever keeps the form's store.
    void ProprietaCambiata(const QString& nome);

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;

private:
    friend class AccessibileInputNumerico;

    bool FiltraTasto(QKeyEvent* tasto);
    // True when the key was a step key, and the value stepped.
    bool TastoDiPasso(const QKeyEvent* tasto);
    void PerdeFuoco();
    void Scorri(double passo);
    void AnnunciaValore();
    void RiapplicaLimiti();
    double Limitato(double v) const;
    QString TestoDiValore(double v) const;
    void ScriviValoreDaEvento(double v);
    void ApplicaForeColor(quint32 colore);
    QFont FontAmbiente() const;
    void Disponi();

    QLineEdit* txtnumero;
    PulsantiScorrimento* UPNum;
    double m_massimo = 100;
    double m_minimo = 0;
    double m_incremento = 1;
    bool m_visualizzaZero = true;
    qint16 m_cifreDecimali = 2;
    // A line edit keeps colours, not which system colour was asked for.
    quint32 m_foreColor = ColoreTestoFinestra;
};
