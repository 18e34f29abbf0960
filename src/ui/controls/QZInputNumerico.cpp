// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/QZInputNumerico.h"

#include "platform/qzUtilita.h"
#include "ui/controls/AccessibileInputNumerico.h"
#include "ui/controls/ArchivioProprieta.h"
#include "ui/controls/ColoreOle.h"
#include "ui/controls/PulsantiScorrimento.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cmath>

namespace {
// Keys of the form's store and their defaults, in the order saving writes them.
const QString ChiaveMassimo = QStringLiteral("Massimo");
const QString ChiaveValore = QStringLiteral("Valore");
const QString ChiaveIncremento = QStringLiteral("Incremento");
const QString ChiaveMinimo = QStringLiteral("Minimo");
const QString ChiaveFont = QStringLiteral("Font");
const QString ChiaveVisualizzaZero = QStringLiteral("VisualizzaZero");
const QString ChiaveForeColor = QStringLiteral("ForeColor");
const QString ChiaveEnabled = QStringLiteral("Enabled");
const QString ChiaveLocked = QStringLiteral("Locked");
const QString ChiaveCifreDecimali = QStringLiteral("CifreDecimali");

constexpr double MassimoPredefinito = 100;
constexpr double ValorePredefinito = 0;
constexpr double IncrementoPredefinito = 1;
constexpr double MinimoPredefinito = 0;
constexpr bool VisualizzaZeroPredefinito = true;
constexpr bool EnabledPredefinito = true;
constexpr bool LockedPredefinito = false;
constexpr qint16 CifreDecimaliPredefinite = 2;

constexpr char16_t Backspace = u'\b';
constexpr char16_t Invio = u'\r';
constexpr char16_t Meno = u'-';
// Page Up and Page Down step as many times as a spin box does.
constexpr int PassiPagina = 10;

} // namespace

QZInputNumerico::QZInputNumerico(QWidget* parent)
    : QWidget(parent), txtnumero(new QLineEdit(this)), UPNum(new PulsantiScorrimento(this)) {
    txtnumero->setObjectName(QStringLiteral("txtnumero"));
    UPNum->setObjectName(QStringLiteral("UPNum"));
    AccessibileInputNumerico::Registra();
    // A click in the field gives the focus to the control, which passes keys on to the field.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    txtnumero->setFocusProxy(this);
    // The text box's own limit on what the user types or pastes; texts the control sets are
    // not held to it.
    txtnumero->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(".{0,%1}").arg(LunghezzaMassima),
                           QRegularExpression::DotMatchesEverythingOption),
        txtnumero));
    txtnumero->installEventFilter(this);
    connect(txtnumero, &QLineEdit::textChanged, this, [this](const QString& testo) {
        AnnunciaValore();
        emit CambioValore(ValoreDaTesto(testo));
    });
    connect(UPNum, &PulsantiScorrimento::Su, this, [this] { Passo(1); });
    connect(UPNum, &PulsantiScorrimento::Giu, this, [this] { Passo(-1); });

    UPNum->resize(UPNum->sizeHint());
    txtnumero->resize(txtnumero->sizeHint());
    resize(sizeHint());
    Disponi();
    ImpostaValore(ValorePredefinito);
}

QZInputNumerico::~QZInputNumerico() = default;

double QZInputNumerico::Valore() const {
    return ValoreDaTesto(txtnumero->text());
}

void QZInputNumerico::ImpostaValore(double v) {
    if (!std::isfinite(v) || v > m_massimo || v < m_minimo) {
        throw QzErrore(TabellaErrori::ValoreProprietaNonValido);
    }
    txtnumero->setText(TestoDiValore(v));
    emit ProprietaCambiata(ChiaveValore);
}

void QZInputNumerico::ImpostaMassimo(double v) {
    if (v <= m_minimo) {
        throw QzErrore(TabellaErrori::ValoreProprietaNonValido);
    }
    m_massimo = v;
    RiapplicaLimiti();
    emit ProprietaCambiata(ChiaveMassimo);
}

void QZInputNumerico::ImpostaIncremento(double v) {
    m_incremento = v;
    emit ProprietaCambiata(ChiaveIncremento);
}

void QZInputNumerico::ImpostaMinimo(double v) {
    if (v >= m_massimo) {
        throw QzErrore(TabellaErrori::ValoreProprietaNonValido);
    }
    m_minimo = v;
    RiapplicaLimiti();
    emit ProprietaCambiata(ChiaveMinimo);
}

QFont QZInputNumerico::Font() const {
    return txtnumero->font();
}

void QZInputNumerico::ImpostaFont(const QFont& font) {
    txtnumero->setFont(font);
    emit ProprietaCambiata(ChiaveFont);
}

void QZInputNumerico::ImpostaVisualizzaZero(bool visualizza) {
    m_visualizzaZero = visualizza;
    ImpostaValore(Valore());
    emit ProprietaCambiata(ChiaveVisualizzaZero);
}

QString QZInputNumerico::Text() const {
    return txtnumero->text();
}

void QZInputNumerico::ImpostaText(const QString& testo) {
    Q_UNUSED(testo);
    txtnumero->clear();
}

void QZInputNumerico::ImpostaForeColor(quint32 colore) {
    ApplicaForeColor(colore);
    emit ProprietaCambiata(ChiaveForeColor);
}

bool QZInputNumerico::Enabled() const {
    return txtnumero->isEnabledTo(this);
}

void QZInputNumerico::ImpostaEnabled(bool abilitato) {
    txtnumero->setEnabled(abilitato);
    const bool stato = txtnumero->isEnabledTo(this);
    UPNum->setEnabled(stato);
    QPalette tavolozza = txtnumero->palette();
    tavolozza.setColor(QPalette::Base,
                       ColoreOle::Colore(stato ? ColoreFinestra : ColoreSfondoPulsante,
                                         QApplication::palette(txtnumero)));
    txtnumero->setPalette(tavolozza);
    emit ProprietaCambiata(ChiaveEnabled);
}

bool QZInputNumerico::Locked() const {
    return txtnumero->isReadOnly();
}

void QZInputNumerico::ImpostaLocked(bool bloccato) {
    txtnumero->setReadOnly(bloccato);
    emit ProprietaCambiata(ChiaveLocked);
}

void QZInputNumerico::ImpostaCifreDecimali(qint16 cifre) {
    m_cifreDecimali = cifre;
    ImpostaValore(Valore());
    emit ProprietaCambiata(ChiaveCifreDecimali);
}

double QZInputNumerico::ValoreDaTesto(const QString& testo) {
    bool ok = false;
    const double v = QLocale().toDouble(testo.trimmed(), &ok);
    // Adding 0 turns a "-0" into 0.
    return ok && std::isfinite(v) ? v + 0.0 : 0.0;
}

void QZInputNumerico::SalvaProprieta(ArchivioProprieta& archivio) const {
    archivio.Scrivi(ChiaveMassimo, m_massimo, MassimoPredefinito);
    archivio.Scrivi(ChiaveValore, Valore(), ValorePredefinito);
    archivio.Scrivi(ChiaveIncremento, m_incremento, IncrementoPredefinito);
    archivio.Scrivi(ChiaveMinimo, m_minimo, MinimoPredefinito);
    archivio.Scrivi(ChiaveFont, QVariant::fromValue(txtnumero->font()),
                    QVariant::fromValue(FontAmbiente()));
    archivio.Scrivi(ChiaveVisualizzaZero, m_visualizzaZero, VisualizzaZeroPredefinito);
    archivio.Scrivi(ChiaveForeColor, QVariant::fromValue(m_foreColor),
                    QVariant::fromValue(ColoreTestoFinestra));
    archivio.Scrivi(ChiaveEnabled, Enabled(), EnabledPredefinito);
    archivio.Scrivi(ChiaveLocked, Locked(), LockedPredefinito);
    archivio.Scrivi(ChiaveCifreDecimali, QVariant::fromValue(m_cifreDecimali),
                    QVariant::fromValue(CifreDecimaliPredefinite));
}

void QZInputNumerico::CaricaProprieta(const ArchivioProprieta& archivio) {
    m_cifreDecimali =
        archivio.Leggi(ChiaveCifreDecimali, QVariant::fromValue(CifreDecimaliPredefinite))
            .value<qint16>();
    m_visualizzaZero = archivio.Leggi(ChiaveVisualizzaZero, VisualizzaZeroPredefinito).toBool();
    m_massimo = archivio.Leggi(ChiaveMassimo, MassimoPredefinito).toDouble();
    m_incremento = archivio.Leggi(ChiaveIncremento, IncrementoPredefinito).toDouble();
    m_minimo = archivio.Leggi(ChiaveMinimo, MinimoPredefinito).toDouble();
    txtnumero->setFont(
        archivio.Leggi(ChiaveFont, QVariant::fromValue(FontAmbiente())).value<QFont>());
    ImpostaValore(archivio.Leggi(ChiaveValore, ValorePredefinito).toDouble());
    ApplicaForeColor(
        archivio.Leggi(ChiaveForeColor, QVariant::fromValue(ColoreTestoFinestra)).toUInt());
    ImpostaEnabled(archivio.Leggi(ChiaveEnabled, EnabledPredefinito).toBool());
    txtnumero->setReadOnly(archivio.Leggi(ChiaveLocked, LockedPredefinito).toBool());
}

QSize QZInputNumerico::sizeHint() const {
    const QSize campo = txtnumero->sizeHint();
    return {campo.width() + UPNum->sizeHint().width(), campo.height()};
}

QVariant QZInputNumerico::inputMethodQuery(Qt::InputMethodQuery domanda) const {
    return txtnumero->inputMethodQuery(domanda);
}

bool QZInputNumerico::event(QEvent* evento) {
    // The step keys are the control's, and the keys the field claims before the window's
    // shortcuts (Home, End) stay the field's, as they were while it had the focus.
    if (evento->type() == QEvent::ShortcutOverride) {
        if (TastoDiPasso(static_cast<QKeyEvent*>(evento))) {
            evento->accept();
            return true;
        }
        if (static_cast<QObject*>(txtnumero)->event(evento) && evento->isAccepted()) {
            return true;
        }
    }
    return QWidget::event(evento);
}

void QZInputNumerico::keyPressEvent(QKeyEvent* evento) {
    // Straight to the field: sent through the application, a key the field leaves would come
    // back here from the field's parent.
    if (FiltraTasto(evento)) {
        evento->accept();
        return;
    }
    static_cast<QObject*>(txtnumero)->event(evento);
    if (!evento->isAccepted()) {
        QWidget::keyPressEvent(evento);
    }
}

void QZInputNumerico::keyReleaseEvent(QKeyEvent* evento) {
    static_cast<QObject*>(txtnumero)->event(evento);
    if (!evento->isAccepted()) {
        QWidget::keyReleaseEvent(evento);
    }
}

void QZInputNumerico::focusInEvent(QFocusEvent* evento) {
    QCoreApplication::sendEvent(txtnumero, evento);
    QWidget::focusInEvent(evento);
}

void QZInputNumerico::focusOutEvent(QFocusEvent* evento) {
    QCoreApplication::sendEvent(txtnumero, evento);
    QWidget::focusOutEvent(evento);
}

void QZInputNumerico::inputMethodEvent(QInputMethodEvent* evento) {
    static_cast<QObject*>(txtnumero)->event(evento);
}

bool QZInputNumerico::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == txtnumero) {
        switch (evento->type()) {
        case QEvent::KeyPress:
            return FiltraTasto(static_cast<QKeyEvent*>(evento));
        case QEvent::FocusIn:
            txtnumero->selectAll();
            break;
        case QEvent::FocusOut:
            PerdeFuoco();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void QZInputNumerico::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Disponi();
}

bool QZInputNumerico::TastoDiPasso(const QKeyEvent* tasto) {
    const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~Qt::KeypadModifier;
    if (modificatori != Qt::NoModifier) {
        return false;
    }
    switch (tasto->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool QZInputNumerico::FiltraTasto(QKeyEvent* tasto) {
    if (TastoDiPasso(tasto)) {
        const int key = tasto->key();
        const int passi = key == Qt::Key_PageUp || key == Qt::Key_PageDown ? PassiPagina : 1;
        Passo(key == Qt::Key_Up || key == Qt::Key_PageUp ? passi : -passi);
        return true;
    }
    QChar c;
    switch (tasto->key()) {
    case Qt::Key_Backspace:
        c = Backspace;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        c = Invio;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
        return false;
    default:
        // Keys that type no character (arrows, Home, End) move the caret unfiltered.
        if (tasto->text().isEmpty()) {
            return false;
        }
        c = tasto->text().at(0);
        break;
    }

    const QString testo = txtnumero->text();
    if (!testo.trimmed().isEmpty() && !txtnumero->hasSelectedText()) {
        const double v = ValoreDaTesto(testo);
        if (c != Backspace && (v >= m_massimo || v < m_minimo) && c != Meno) {
            return true;
        }
    }

    const qzUtilita utilita;
    const QChar decimale(char16_t{utilita.GetSeparatoreDecimale()});
    const QChar migliaia(char16_t{utilita.GetSeparatoreMigliaia()});
    const bool scambiato = !migliaia.isNull() && c == migliaia;
    if (scambiato) {
        c = decimale;
    }
    bool cifra = false;
    QLocale().toDouble(QString(c), &cifra);
    const bool accettato =
        c == Meno || cifra || c == Backspace || (!decimale.isNull() && c == decimale);
    if (!accettato) {
        return true;
    }
    if (scambiato) {
        if (!txtnumero->isReadOnly()) {
            txtnumero->insert(QString(c));
        }
        return true;
    }
    return false;
}

void QZInputNumerico::PerdeFuoco() {
    const QString testo = txtnumero->text();
    if (testo.isEmpty()) {
        return;
    }
    double v = ValoreDaTesto(testo);
    if (v > m_massimo) {
        v = m_massimo;
        emit MassimoSuperato(m_massimo);
    }
    if (v < m_minimo) {
        v = m_minimo;
        emit MinimoSuperato(m_minimo);
    }
    ScriviValoreDaEvento(v);
}

void QZInputNumerico::Passo(int passi) {
    Scorri(m_incremento * passi);
}

void QZInputNumerico::AnnunciaValore() {
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent cambio(this, Valore());
        QAccessible::updateAccessibility(&cambio);
    }
}

void QZInputNumerico::Scorri(double passo) {
    if (txtnumero->isReadOnly()) {
        return;
    }
    ScriviValoreDaEvento(Limitato(ValoreDaTesto(txtnumero->text()) + passo));
    txtnumero->setFocus(Qt::OtherFocusReason);
    txtnumero->selectAll();
}

void QZInputNumerico::RiapplicaLimiti() {
    if (txtnumero->text().isEmpty()) {
        return;
    }
    ImpostaValore(Limitato(ValoreDaTesto(txtnumero->text())));
}

double QZInputNumerico::Limitato(double v) const {
    if (v > m_massimo) {
        v = m_massimo;
    }
    if (v < m_minimo) {
        v = m_minimo;
    }
    return v;
}

QString QZInputNumerico::TestoDiValore(double v) const {
    if (v == 0 && !m_visualizzaZero) {
        return {};
    }
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(v + 0.0, 'f', std::max<int>(0, m_cifreDecimali));
}

void QZInputNumerico::ScriviValoreDaEvento(double v) {
    try {
        ImpostaValore(v);
    } catch (const QzErrore&) {
        // Bounds from a store that failed to load can leave Minimo above Massimo, so that no
        // value fits: the field keeps its text rather than the error leaving the event.
    }
}

void QZInputNumerico::ApplicaForeColor(quint32 colore) {
    m_foreColor = colore;
    const QColor testo = ColoreOle::Colore(colore, QApplication::palette(txtnumero));
    QPalette tavolozza = txtnumero->palette();
    tavolozza.setColor(QPalette::Active, QPalette::Text, testo);
    tavolozza.setColor(QPalette::Inactive, QPalette::Text, testo);
    txtnumero->setPalette(tavolozza);
}

QFont QZInputNumerico::FontAmbiente() const {
    return parentWidget() != nullptr ? parentWidget()->font() : QApplication::font();
}

void QZInputNumerico::Disponi() {
    const int altezza = height();
    txtnumero->setGeometry(0, 0, txtnumero->width(), altezza);
    UPNum->setGeometry(UPNum->x(), 0, UPNum->width(), altezza);
    const int larghezza = width() - UPNum->width();
    if (larghezza > 0) {
        txtnumero->resize(larghezza, altezza);
    }
    UPNum->move(txtnumero->x() + txtnumero->width(), 0);
}
