// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QTableView>

class ModelloGriglia;

// The items grid. Rows are counted as the user sees them: row 0 is the header, rows 1 and on
// are the rows of the model. The grid follows a left-button drag with its selection and its
// pointer, and tells on release which item was dropped onto which; the move itself is done by
// whoever owns the items.
class Griglia : public QTableView {
    Q_OBJECT

public:
    // The grid's mouse pointer, which also tells the state of a drag.
    enum class Puntatore { Predefinito, Trascina, Vietato };

    explicit Griglia(QWidget* parent = nullptr);

    ModelloGriglia& Modello() const { return *m_modello; }

    // Typing does not search the rows: the cells are made when shown, and a search over
    // 32767 items would make them all at every key.
    void keyboardSearch(const QString& ricerca) override;

    // Rows including the header.
    int Righe() const;
    int Colonne() const;
    // The current row, and the end row of the selection; 0 when no row below the header is
    // current.
    int RigaCorrente() const;
    int FineSelezione() const;
    // Makes a row current and the end row of the selection, without scrolling.
    void ImpostaRigaCorrente(int riga);
    // The selected rows, ascending.
    QList<int> RigheSelezionate() const;
    // Selects these rows (none: row 1), the first current and scrolled into sight.
    void SelezionaRighe(const QList<int>& righe);
    // Text of a cell; row 0 gives the headers.
    QString TestoCella(int riga, int colonna) const;
    QString ChiaveRiga(int riga) const;
    bool RigaVisibile(int riga) const;
    int PrimaRigaVisibile() const;
    void ImpostaPrimaRigaVisibile(int riga);

    // Key of the row on which the last drag started; "-1" when it started on a filler row.
    const QString& Tag() const { return m_tag; }
    Puntatore PuntatoreMouse() const { return m_puntatore; }

signals:
    void DoppioClic();
    // Left-button release that drops the item of row da of the table onto row a.
    void ItemTrascinato(qint32 da, qint32 a);
    // Right-button release, Shift+F10 or the Menu key: the owner opens its context menu at this
    // screen position (for the keys, under the current row).
    void MenuContestualeRichiesto(const QPoint& posizioneGlobale);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void currentChanged(const QModelIndex& corrente, const QModelIndex& precedente) override;
    void paintEvent(QPaintEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void ImpostaPuntatore(Puntatore puntatore);
    bool VicinoAlBordo(const QPoint& posizioneGriglia) const;
    // The row under a point of the viewport, in grid numbering; 0 when there is none.
    int RigaSotto(const QPoint& posizioneViewport) const;
    void RilascioSinistro();
    // The screen position of the current row's bottom-left corner, the row scrolled into view;
    // the grid's top-left corner when no row is current.
    QPoint PosizioneMenuDaTastiera();

    ModelloGriglia* m_modello;
    QString m_tag;
    Puntatore m_puntatore = Puntatore::Predefinito;
    int m_fineSelezione = 0;
    // Where a selection with Shift starts from.
    int m_ancora = 0;
    // The left button went down with Shift or Ctrl: its release drops nothing.
    bool m_sceltaMultipla = false;
};
