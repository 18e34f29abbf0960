// SPDX-License-Identifier: GPL-3.0-or-later
// A feed through the editor's own path: opened into the main window, every grid cell made,
// saved under a new name, opened into a second window and saved again. The window may refuse
// the file with its error box; a file it opened with items saves without a box, opens again
// without one to the same header, image and items, and saves to the same bytes: a round trip
// through the window changes nothing.

#include "format/XmlConservato.h"
#include "platform/Dialoghi.h"
#include "ui/controls/OrtografiaTesto.h"
#include "ui/main/FrmMain.h"
#include "ui/main/Griglia.h"
#include "ui/main/ModelloGriglia.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

void Verifica(bool condizione) {
    if (!condizione) {
        std::abort();
    }
}

// Every box is answered as the user would close it; the save dialog names the next file.
class DialoghiFuzz : public Dialoghi {
public:
    DialoghiFuzz() { Dialoghi::Imposta(this); }
    ~DialoghiFuzz() override { Dialoghi::Imposta(nullptr); }
    DialoghiFuzz(const DialoghiFuzz&) = delete;
    DialoghiFuzz& operator=(const DialoghiFuzz&) = delete;

    RispostaMessaggio MessaggioDettagliato(const QString&, PulsantiMessaggio pulsanti,
                                           IconaMessaggio, const QString&,
                                           const QString&) override {
        ++box;
        return pulsanti == PulsantiMessaggio::Ok ? RispostaMessaggio::Ok
                                                 : RispostaMessaggio::Annulla;
    }
    std::optional<QString> ApriFile(const RichiestaFile&) override { return std::nullopt; }
    std::optional<QString> SalvaFile(const RichiestaFile&) override { return salva; }

    int box = 0;
    QString salva;
};

// A window reads its spelling dictionary on a thread and takes it in from the event loop, which
// a user's window always runs: run here until it is in, so that the feed's words are checked
// with it and no finished reading waits, unseen, in the queue of the next inputs.
void AttendiDizionario() {
    while (OrtografiaTesto::InCarica()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

QApplication& Applicazione() {
    static int argc = 1;
    static char nome[] = "fuzz_finestra";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The recent-files list that each save updates stays in the run's own folder.
        static const QTemporaryDir configurazione;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurazione.path()));
        auto* applicazione = new QApplication(argc, argv);
        // Fonts and styles that Qt loads once for the process (fontconfig's among them, which
        // it never frees) are loaded before the first input, not counted as its leaks.
        const FrmMain prima;
        AttendiDizionario();
        return applicazione;
    }();
    return *app;
}

QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    Verifica(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// As in leggidocumento: the kept elements are the same when their line ends are.
QString FineRigaXml(QString testo) {
    return testo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// Kept nodes with their CDATA sections as text, one text where several follow each other: a
// section that the file's encoding cannot carry is saved in pieces.
NodoConservato SenzaSezioni(NodoConservato nodo) {
    ListaCompatta<NodoConservato> figli;
    for (NodoConservato& figlio : nodo.figli) {
        if (figlio.tipo == NodoConservato::Tipo::Cdata) {
            figlio.tipo = NodoConservato::Tipo::Testo;
        }
        if (figlio.tipo == NodoConservato::Tipo::Testo && !figli.empty() &&
            figli.back().tipo == NodoConservato::Tipo::Testo) {
            figli.back().testo += figlio.testo;
        } else {
            figli.push_back(SenzaSezioni(std::move(figlio)));
        }
    }
    nodo.figli = std::move(figli);
    return nodo;
}

QString Conservati(const NodoConservato& nodo) {
    return FineRigaXml(XmlConservato::Testo(SenzaSezioni(nodo)));
}

bool Uguali(const ChannelHeader& a, const ChannelHeader& b) {
    return a.title == b.title && a.link == b.link && a.description == b.description &&
           a.language == b.language && a.copyright == b.copyright &&
           a.lastBuildDate == b.lastBuildDate && a.webMaster == b.webMaster &&
           Conservati(a.conservati) == Conservati(b.conservati);
}

bool Uguali(const clsImgRss& a, const clsImgRss& b) {
    return a.Modificato() == b.Modificato() && a.sTitle() == b.sTitle() && a.sUrl() == b.sUrl() &&
           a.sLink() == b.sLink() && a.nWidth() == b.nWidth() && a.nHeight() == b.nHeight();
}

bool Uguali(const ItemTable& a, const ItemTable& b) {
    if (a.Conteggio() != b.Conteggio() || a.NumeroRighe() != b.NumeroRighe()) {
        return false;
    }
    for (int riga = 0; riga < a.NumeroRighe(); ++riga) {
        if (a.RigaAt(riga).campi != b.RigaAt(riga).campi ||
            Conservati(a.RigaAt(riga).conservati) != Conservati(b.RigaAt(riga).conservati)) {
            return false;
        }
    }
    return true;
}

// Every cell of the grid, as scrolling through all of it would make them: an item's row shows
// a date exactly when the item has one (its text when unreadable) and holds the item's number
// as its key.
void FaiCelle(const FrmMain& finestra) {
    const ModelloGriglia& modello =
        finestra.findChild<Griglia*>(QStringLiteral("Griglia"))->Modello();
    const int item = finestra.Items().Conteggio();
    Verifica(modello.NumeroRighe() >= item && modello.NumeroColonne() == 3);
    for (int riga = 0; riga < item; ++riga) {
        Verifica(modello.Testo(riga, 0).isEmpty() ==
                 finestra.Items().Valore(ItemTable::ColData, riga).isEmpty());
        modello.Testo(riga, 1);
        Verifica(modello.Testo(riga, 2) == QString::number(riga));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    Applicazione();
    static const QTemporaryDir cartella;
    const QString ingresso = cartella.filePath(QStringLiteral("ingresso.xml"));
    const QString primo = cartella.filePath(QStringLiteral("primo.xml"));
    const QString secondo = cartella.filePath(QStringLiteral("secondo.xml"));
    {
        QFile file(ingresso);
        Verifica(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Verifica(file.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(dimensione)) ==
                 static_cast<qint64>(dimensione));
    }
    DialoghiFuzz dialoghi;

    FrmMain finestra;
    const bool aperto = finestra.ApriDocumento(ingresso);
    AttendiDizionario();
    if (!aperto) {
        // Refused with its error box; the window holds the empty document.
        Verifica(dialoghi.box == 1 && finestra.Items().Conteggio() == 0);
        return 0;
    }
    FaiCelle(finestra);
    if (finestra.Items().Conteggio() == 0) {
        // A feed without items is never saved.
        return 0;
    }
    const int boxApertura = dialoghi.box;
    dialoghi.salva = primo;
    Verifica(finestra.SalvaDocumento(true));
    Verifica(dialoghi.box == boxApertura && !finestra.DocumentoModificato());

    FrmMain riaperta;
    Verifica(riaperta.ApriDocumento(primo));
    AttendiDizionario();
    Verifica(dialoghi.box == boxApertura);
    FaiCelle(riaperta);
    Verifica(Uguali(finestra.RaccogliIntestazione(), riaperta.RaccogliIntestazione()));
    Verifica(Uguali(finestra.RaccogliImmagine(), riaperta.RaccogliImmagine()));
    Verifica(Uguali(finestra.Items(), riaperta.Items()));
    dialoghi.salva = secondo;
    Verifica(riaperta.SalvaDocumento(true));
    Verifica(dialoghi.box == boxApertura);
    Verifica(Contenuto(primo) == Contenuto(secondo));
    return 0;
}
