// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/Griglia.h"

#include "ui/Twips.h"
#include "ui/main/GUI.h"
#include "ui/main/ModelloGriglia.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {
constexpr double MargineBordo = 100; // twips

// An empty key, like "-1", ties a row to no item.
bool ChiaveDiItem(const QString& chiave) {
    return !chiave.isEmpty() && chiave != QLatin1String("-1");
}
} // namespace

Griglia::Griglia(QWidget* parent) : QTableView(parent), m_modello(new ModelloGriglia(this)) {
    setModel(m_modello);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control, as in the window's other fields.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The header row is part of the grid for the context menu too.
    horizontalHeader()->viewport()->installEventFilter(this);
}

bool Griglia::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == horizontalHeader()->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::NoButton) {
            emit MenuContestualeRichiesto(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QTableView::eventFilter(oggetto, evento);
}

void Griglia::keyboardSearch(const QString&) {}

int Griglia::Righe() const {
    return m_modello->NumeroRighe() + 1;
}

int Griglia::Colonne() const {
    return m_modello->NumeroColonne();
}

int Griglia::RigaCorrente() const {
    const QModelIndex corrente = currentIndex();
    return corrente.isValid() ? corrente.row() + 1 : 0;
}

int Griglia::FineSelezione() const {
    return m_fineSelezione;
}

void Griglia::ImpostaRigaCorrente(int riga) {
    if (riga < 1 || riga >= Righe()) {
        return;
    }
    const QModelIndex indice = m_modello->index(riga - 1, 0);
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    m_fineSelezione = riga;
    m_ancora = riga;
}

QList<int> Griglia::RigheSelezionate() const {
    QList<int> righe;
    for (const QModelIndex& indice : selectionModel()->selectedRows()) {
        righe.append(indice.row() + 1);
    }
    std::sort(righe.begin(), righe.end());
    return righe;
}

void Griglia::SelezionaRighe(const QList<int>& righe) {
    QItemSelection selezione;
    const int ultima = std::max(0, m_modello->columnCount() - 1);
    for (const int riga : righe) {
        if (riga >= 1 && riga < Righe()) {
            selezione.select(m_modello->index(riga - 1, 0), m_modello->index(riga - 1, ultima));
        }
    }
    if (selezione.isEmpty()) {
        GUI::SelezionaRiga(*this, 1);
        return;
    }
    const int prima = selezione.first().top() + 1;
    const bool visibile = RigaVisibile(prima);
    selectionModel()->setCurrentIndex(m_modello->index(prima - 1, 0),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(selezione, QItemSelectionModel::ClearAndSelect);
    m_fineSelezione = prima;
    m_ancora = prima;
    if (!visibile) {
        ImpostaPrimaRigaVisibile(prima);
    }
}

QString Griglia::TestoCella(int riga, int colonna) const {
    if (riga == 0) {
        return m_modello->Intestazione(colonna);
    }
    return m_modello->Testo(riga - 1, colonna);
}

QString Griglia::ChiaveRiga(int riga) const {
    return TestoCella(riga, Colonne() - 1);
}

bool Griglia::RigaVisibile(int riga) const {
    if (riga < 1 || riga >= Righe()) {
        return false;
    }
    const int y = rowViewportPosition(riga - 1);
    return y + rowHeight(riga - 1) > 0 && y < viewport()->height();
}

int Griglia::PrimaRigaVisibile() const {
    return verticalScrollBar()->value() + 1;
}

void Griglia::ImpostaPrimaRigaVisibile(int riga) {
    // The scroll range follows a rebuild only at the next layout; bring it up to date first.
    updateGeometries();
    verticalScrollBar()->setValue(riga - 1);
}

void Griglia::ImpostaPuntatore(Puntatore puntatore) {
    m_puntatore = puntatore;
    switch (puntatore) {
    case Puntatore::Predefinito:
        viewport()->unsetCursor();
        break;
    case Puntatore::Trascina:
        viewport()->setCursor(Qt::DragMoveCursor);
        break;
    case Puntatore::Vietato:
        viewport()->setCursor(Qt::ForbiddenCursor);
        break;
    }
}

bool Griglia::VicinoAlBordo(const QPoint& posizioneGriglia) const {
    const double x = Twips::DaPixel(posizioneGriglia.x());
    const double y = Twips::DaPixel(posizioneGriglia.y());
    const double intestazione = Twips::DaPixel(horizontalHeader()->height());
    return x < MargineBordo || y < intestazione + MargineBordo ||
           x + MargineBordo > Twips::DaPixel(width()) ||
           y + MargineBordo > Twips::DaPixel(height());
}

int Griglia::RigaSotto(const QPoint& posizioneViewport) const {
    // Beyond the top or bottom the row next to the visible ones is taken, so that a drag
    // scrolls the grid one row at a time.
    if (posizioneViewport.y() < 0) {
        return PrimaRigaVisibile() > 1 ? PrimaRigaVisibile() - 1 : 0;
    }
    if (posizioneViewport.y() >= viewport()->height()) {
        const int ultima = rowAt(viewport()->height() - 1);
        return ultima >= 0 && ultima + 2 < Righe() ? ultima + 2 : 0;
    }
    return rowAt(posizioneViewport.y()) + 1;
}

void Griglia::currentChanged(const QModelIndex& corrente, const QModelIndex& precedente) {
    // QTableView tells screen readers that the new current cell has the focus even when the grid
    // has not, as when a rebuild selects a row while a dialog is open: only with the focus here.
    if (hasFocus()) {
        QTableView::currentChanged(corrente, precedente);
    } else {
        QAbstractItemView::currentChanged(corrente, precedente);
    }
    m_fineSelezione = corrente.isValid() ? corrente.row() + 1 : 0;
}

void Griglia::paintEvent(QPaintEvent* evento) {
    QTableView::paintEvent(evento);
    // The style's focus mark on one cell of a selected row is all but invisible: with the focus
    // here, the current row is framed in the selection's text colour.
    const QModelIndex corrente = currentIndex();
    if (!hasFocus() || !corrente.isValid() || model()->columnCount() == 0) {
        return;
    }
    const int ultima = model()->columnCount() - 1;
    QRect riga = visualRect(model()->index(corrente.row(), 0));
    riga.setRight(columnViewportPosition(ultima) + columnWidth(ultima) - 1);
    QPainter pittore(viewport());
    QPen penna(palette().color(QPalette::HighlightedText));
    penna.setWidth(2);
    penna.setJoinStyle(Qt::MiterJoin);
    pittore.setPen(penna);
    pittore.drawRect(riga.adjusted(1, 1, -1, -1));
}

// The frame of the current row comes and goes with the focus: the whole row is drawn again.
void Griglia::focusInEvent(QFocusEvent* evento) {
    QTableView::focusInEvent(evento);
    viewport()->update();
}

void Griglia::focusOutEvent(QFocusEvent* evento) {
    QTableView::focusOutEvent(evento);
    viewport()->update();
}

void Griglia::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        const int riga = RigaSotto(evento->position().toPoint());
        const Qt::KeyboardModifiers tasti = evento->modifiers();
        if (riga > 0 && tasti.testFlag(Qt::ShiftModifier) && m_ancora > 0) {
            const int ultima = std::max(0, m_modello->columnCount() - 1);
            const QItemSelection intervallo(m_modello->index(std::min(m_ancora, riga) - 1, 0),
                                            m_modello->index(std::max(m_ancora, riga) - 1, ultima));
            selectionModel()->setCurrentIndex(m_modello->index(riga - 1, 0),
                                              QItemSelectionModel::NoUpdate);
            selectionModel()->select(intervallo, tasti.testFlag(Qt::ControlModifier)
                                                     ? QItemSelectionModel::Select
                                                     : QItemSelectionModel::ClearAndSelect);
            m_fineSelezione = riga;
        } else if (riga > 0 && tasti.testFlag(Qt::ControlModifier)) {
            selectionModel()->setCurrentIndex(m_modello->index(riga - 1, 0),
                                              QItemSelectionModel::Toggle |
                                                  QItemSelectionModel::Rows);
            m_fineSelezione = riga;
            m_ancora = riga;
        } else if (riga > 0) {
            ImpostaRigaCorrente(riga);
        }
        // A click that chooses rows is no start of a drag.
        m_sceltaMultipla = tasti.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
    }
    // The right button selects nothing: the context menu acts on the current row.
    evento->accept();
}

void Griglia::mouseMoveEvent(QMouseEvent* evento) {
    evento->accept();
    if (evento->buttons() != Qt::LeftButton || m_sceltaMultipla) {
        return;
    }
    const QPoint posizione = evento->position().toPoint();
    const bool vicino = VicinoAlBordo(viewport()->mapTo(this, posizione));
    const int sotto = RigaSotto(posizione);
    if (sotto > 0) {
        m_fineSelezione = sotto;
    }

    if (m_puntatore == Puntatore::Predefinito) {
        m_tag = ChiaveRiga(RigaCorrente());
        ImpostaPuntatore(ChiaveDiItem(m_tag) ? Puntatore::Trascina : Puntatore::Vietato);
    }
    if (RigaCorrente() != m_fineSelezione || vicino) {
        if (RigaCorrente() != m_fineSelezione) {
            GUI::SelezionaRiga(*this, static_cast<qint16>(m_fineSelezione));
        }
        if (ChiaveDiItem(m_tag)) {
            const bool vietato = !ChiaveDiItem(ChiaveRiga(RigaCorrente())) || vicino;
            ImpostaPuntatore(vietato ? Puntatore::Vietato : Puntatore::Trascina);
        }
    }
}

void Griglia::mouseReleaseEvent(QMouseEvent* evento) {
    evento->accept();
    if (evento->buttons() != Qt::NoButton) {
        return;
    }
    if (evento->button() == Qt::LeftButton) {
        if (!std::exchange(m_sceltaMultipla, false)) {
            RilascioSinistro();
        }
    } else if (evento->button() == Qt::RightButton) {
        emit MenuContestualeRichiesto(evento->globalPosition().toPoint());
    }
}

void Griglia::keyPressEvent(QKeyEvent* evento) {
    const bool menu = evento->key() == Qt::Key_Menu && evento->modifiers() == Qt::NoModifier;
    const bool shiftF10 = evento->key() == Qt::Key_F10 && evento->modifiers() == Qt::ShiftModifier;
    if (menu || shiftF10) {
        evento->accept();
        emit MenuContestualeRichiesto(PosizioneMenuDaTastiera());
        return;
    }
    QTableView::keyPressEvent(evento);
    if (!evento->modifiers().testFlag(Qt::ShiftModifier)) {
        m_ancora = RigaCorrente();
    }
}

void Griglia::contextMenuEvent(QContextMenuEvent* evento) {
    // The desktop also sends the Menu key as a context-menu request at the mouse pointer: the key
    // itself has already opened the menu under the current row.
    if (evento->reason() == QContextMenuEvent::Keyboard) {
        evento->accept();
        return;
    }
    QTableView::contextMenuEvent(evento);
}

QPoint Griglia::PosizioneMenuDaTastiera() {
    const int riga = RigaCorrente();
    if (riga <= 0) {
        return viewport()->mapToGlobal(QPoint(0, 0));
    }
    const QModelIndex indice =
        m_modello->index(riga - 1, currentIndex().isValid() ? currentIndex().column() : 0);
    scrollTo(indice);
    return viewport()->mapToGlobal(visualRect(indice).bottomLeft());
}

void Griglia::RilascioSinistro() {
    const bool rilascioPendente = m_puntatore == Puntatore::Trascina && ChiaveDiItem(m_tag);
    const qint32 sorgente = rilascioPendente ? m_tag.toInt() : 0;
    ImpostaPuntatore(Puntatore::Predefinito);

    const QString chiave = ChiaveRiga(RigaCorrente());
    const qint32 destinazione = ChiaveDiItem(chiave) ? chiave.toInt() : -1;
    if (destinazione != -1) {
        if (rilascioPendente && sorgente != destinazione) {
            emit ItemTrascinato(sorgente, destinazione);
        }
        GUI::SelezionaRiga(*this, static_cast<qint16>(destinazione + 1));
    } else {
        GUI::SelezionaRiga(*this, static_cast<qint16>(RigaCorrente()));
    }
}

void Griglia::mouseDoubleClickEvent(QMouseEvent* evento) {
    evento->accept();
    if (evento->button() == Qt::LeftButton) {
        emit DoppioClic();
    }
}

void Griglia::keyReleaseEvent(QKeyEvent* evento) {
    // Shift and Ctrl with the arrows and the space bar choose several rows: those stay chosen.
    if (selectionModel()->selectedRows().size() <= 1) {
        GUI::SelezionaRiga(*this, static_cast<qint16>(RigaCorrente()));
    }
    QTableView::keyReleaseEvent(evento);
}
