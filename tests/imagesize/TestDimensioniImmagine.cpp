// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "platform/ImmaginiLocali.h"
#include "platform/qzUtilita.h"
#include "ui/controls/QZInputNumerico.h"
#include "ui/main/ClsSizerImg.h"
#include "ui/main/ComandoDimensioniImmagine.h"
#include "ui/main/FrmMain.h"
#include "util/QzErrore.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A GIF of the given size in one colour. Qt reads GIF but cannot write it, so the file is
// built here: every pair of pixels follows a clear code, which keeps the codes 3 bits wide.
QByteArray GifUniforme(quint16 larghezza, quint16 altezza) {
    QByteArray gif("GIF89a");
    auto parola = [&gif](quint16 v) {
        gif.append(char(v & 0xFF));
        gif.append(char(v >> 8));
    };
    parola(larghezza);
    parola(altezza);
    gif.append(char(0x80)); // a global table of two colours
    gif.append(char(0));
    gif.append(char(0));
    gif.append(QByteArray::fromHex("ffffff000000"));
    gif.append(',');
    parola(0);
    parola(0);
    parola(larghezza);
    parola(altezza);
    gif.append(char(0));
    gif.append(char(2)); // LZW minimum code size

    QByteArray dati;
    quint32 accumulo = 0;
    int bit = 0;
    auto codice = [&](quint32 c) {
        accumulo |= c << bit;
        bit += 3;
        while (bit >= 8) {
            dati.append(char(accumulo & 0xFF));
            accumulo >>= 8;
            bit -= 8;
        }
    };
    constexpr quint32 Azzera = 4;
    constexpr quint32 Fine = 5;
    const int pixel = larghezza * altezza;
    for (int i = 0; i < pixel; ++i) {
        if (i % 2 == 0) {
            codice(Azzera);
        }
        codice(0);
    }
    codice(Fine);
    if (bit > 0) {
        dati.append(char(accumulo & 0xFF));
    }
    for (qsizetype i = 0; i < dati.size(); i += 255) {
        const QByteArray blocco = dati.mid(i, 255);
        gif.append(char(blocco.size()));
        gif.append(blocco);
    }
    gif.append(char(0));
    gif.append(';');
    return gif;
}

void ScriviFile(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contenuto), contenuto.size());
}

void ImpostaCampoDimensione(QZInputNumerico& campo, double valore) {
    campo.ImpostaCifreDecimali(0);
    campo.ImpostaMassimo(10000);
    campo.ImpostaValore(valore);
}

} // namespace

class TestDimensioniImmagine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void LeggiImgMisura_data();
    void LeggiImgMisura();
    void LeggiImgErrori_data();
    void LeggiImgErrori();
    void LeggiImgChiedeIlFile();
    void FormatiDelDialogo_data();
    void FormatiDelDialogo();
    void Pulsante_data();
    void Pulsante();
    void PulsanteDellaFinestra();
    void CopiaPerLaVerifica();

private:
    QString Percorso(const QString& nome) const { return m_cartella.filePath(nome); }

    QTemporaryDir m_cartella;
};

void TestDimensioniImmagine::initTestCase() {
    QVERIFY(m_cartella.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(Percorso(QStringLiteral("cache"))));
    ScriviFile(Percorso(QStringLiteral("logo.gif")), GifUniforme(88, 31));
    // The hand-made GIF must be a real picture, not just a header.
    const QImage gif(Percorso(QStringLiteral("logo.gif")));
    QCOMPARE(gif.size(), QSize(88, 31));

    QVERIFY(
        QImage(120, 45, QImage::Format_RGB32).save(Percorso(QStringLiteral("foto.jpg")), "JPEG"));
    QVERIFY(QImage(17, 9, QImage::Format_RGB32).save(Percorso(QStringLiteral("icona.bmp")), "BMP"));
    QImage larga(12000, 1, QImage::Format_Mono);
    larga.fill(0);
    QVERIFY(larga.save(Percorso(QStringLiteral("larga.png")), "PNG"));
    QImage alta(40, 10001, QImage::Format_Mono);
    alta.fill(0);
    QVERIFY(alta.save(Percorso(QStringLiteral("alta.png")), "PNG"));
    ScriviFile(Percorso(QStringLiteral("testo.gif")), "Questo non e' un'immagine.\r\n");
    ScriviFile(Percorso(QStringLiteral("vuoto.png")), QByteArray());
    // Only the signature of a GIF, without its sizes.
    ScriviFile(Percorso(QStringLiteral("troncato.gif")), GifUniforme(88, 31).left(6));
}

void TestDimensioniImmagine::LeggiImgMisura_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<int>("altezza");
    QTest::newRow("gif") << "logo.gif" << 88 << 31;
    QTest::newRow("jpeg") << "foto.jpg" << 120 << 45;
    QTest::newRow("bmp") << "icona.bmp" << 17 << 9;
    QTest::newRow("png oltre i limiti dei campi") << "larga.png" << 12000 << 1;
}

void TestDimensioniImmagine::LeggiImgMisura() {
    QFETCH(QString, nome);
    QFETCH(int, larghezza);
    QFETCH(int, altezza);
    DialoghiScriptati dialoghi;
    QImageReader lettore;
    ClsSizerImg sizer;
    sizer.setObjDlg(&dialoghi);
    sizer.setObjImg(&lettore);
    QCOMPARE(sizer.nLarghezza(), 0);
    QCOMPARE(sizer.nAltezza(), 0);

    sizer.LeggiImg(Percorso(nome));

    QCOMPARE(sizer.nLarghezza(), larghezza);
    QCOMPARE(sizer.nAltezza(), altezza);
    QVERIFY(dialoghi.DialoghiFile().isEmpty());
    QVERIFY(lettore.fileName().isEmpty());
}

void TestDimensioniImmagine::LeggiImgErrori_data() {
    // nome: the name given to LeggiImg, empty to ask; scelto: the dialog's answer, empty to
    // cancel; the dialog and the reader are set unless said otherwise.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("scelto");
    QTest::addColumn<bool>("conDialogo");
    QTest::addColumn<bool>("conLettore");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("descrizione");
    const QString nonValida = QStringLiteral("Immagine non valida.");
    const QString mancante = Percorso(QStringLiteral("Manca.gif"));
    QTest::newRow("testo con nome .gif") << "testo.gif"
                                         << "" << true << true << 481 << nonValida;
    QTest::newRow("file vuoto") << "vuoto.png"
                                << "" << true << true << 481 << nonValida;
    QTest::newRow("solo la firma gif") << "troncato.gif"
                                       << "" << true << true << 481 << nonValida;
    QTest::newRow("testo scelto nel dialogo") << ""
                                              << "testo.gif" << true << true << 481 << nonValida;
    QTest::newRow("file mancante") << mancante << "" << true << true << 8876
                                   << mancante + QStringLiteral(": file non trovato.");
    QTest::newRow("dialogo annullato")
        << ""
        << "" << true << true << 32755 << "Operazione annullata dall'utente.";
    QTest::newRow("senza dialogo")
        << ""
        << "" << false << true << 8875 << "E' necessario valorizzare la proprietà objDlg.";
    // Without the reader, the file is still asked for first.
    QTest::newRow("senza lettore, nome dato")
        << "logo.gif"
        << "" << true << false << 8874 << "E' necessario valorizzare la proprietà objImg.";
    QTest::newRow("senza lettore, nome scelto")
        << ""
        << "logo.gif" << true << false << 8874 << "E' necessario valorizzare la proprietà objImg.";
}

void TestDimensioniImmagine::LeggiImgErrori() {
    QFETCH(QString, nome);
    QFETCH(QString, scelto);
    QFETCH(bool, conDialogo);
    QFETCH(bool, conLettore);
    QFETCH(int, numero);
    QFETCH(QString, descrizione);
    DialoghiScriptati dialoghi;
    const bool chiede = nome.isEmpty() && conDialogo;
    if (chiede) {
        dialoghi.AccodaFile(scelto.isEmpty() ? std::nullopt : std::optional(Percorso(scelto)));
    }
    QImageReader lettore;
    ClsSizerImg sizer;
    sizer.setObjDlg(conDialogo ? &dialoghi : nullptr);
    sizer.setObjImg(&lettore);
    sizer.LeggiImg(Percorso(QStringLiteral("logo.gif")));
    if (!conLettore) {
        sizer.setObjImg(nullptr);
    }
    try {
        sizer.LeggiImg(nome.isEmpty() || QFileInfo(nome).isAbsolute() ? nome : Percorso(nome));
        QFAIL("nessun errore");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), numero);
        QCOMPARE(errore.Descrizione(), descrizione);
    }
    // A failed measure leaves the last one standing.
    QCOMPARE(sizer.nLarghezza(), 88);
    QCOMPARE(sizer.nAltezza(), 31);
    QCOMPARE(dialoghi.DialoghiFile().size(), chiede ? 1 : 0);
}

void TestDimensioniImmagine::LeggiImgChiedeIlFile() {
    DialoghiScriptati dialoghi;
    dialoghi.AccodaFile(Percorso(QStringLiteral("foto.jpg")));
    QImageReader lettore;
    ClsSizerImg sizer;
    sizer.setObjDlg(&dialoghi);
    sizer.setObjImg(&lettore);

    sizer.LeggiImg(QString());

    QCOMPARE(sizer.nLarghezza(), 120);
    QCOMPARE(sizer.nAltezza(), 45);
    QCOMPARE(dialoghi.DialoghiFile().size(), 1);
    const DialoghiScriptati::DialogoFile& dialogo = dialoghi.DialoghiFile().constFirst();
    QVERIFY(!dialogo.salva);
    const QStringList filtro = dialogo.richiesta.filtro.split(u'|');
    QCOMPARE(filtro.size(), 4);
    QCOMPARE(filtro.at(0), QStringLiteral("File immagine (") + filtro.at(1) + u')');
    for (const char* modello : {"*.jpg", "*.jpeg", "*.gif", "*.png", "*.bmp"}) {
        QVERIFY2(filtro.at(1).split(u';').contains(QLatin1String(modello)), modello);
    }
    QCOMPARE(filtro.at(2), QStringLiteral("Tutti i file (*.*)"));
    QCOMPARE(filtro.at(3), QStringLiteral("*.*"));
    QVERIFY(dialogo.richiesta.fileDeveEsistere);
    QVERIFY(dialogo.richiesta.nascondiSolaLettura);
}

void TestDimensioniImmagine::FormatiDelDialogo_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<int>("altezza");
    // A sample of every format the reader knows and that can be made here.
    for (const QByteArray& formato : QImageReader::supportedImageFormats()) {
        const QString nome = QStringLiteral("campione.") + QString::fromLatin1(formato);
        if (formato == "gif") {
            ScriviFile(Percorso(nome), GifUniforme(7, 5));
        } else if (formato == "svg") {
            ScriviFile(Percorso(nome),
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"7\" height=\"5\"/>");
        } else if (!QImage(7, 5, QImage::Format_RGB32).save(Percorso(nome), formato)) {
            continue;
        }
        QTest::newRow(formato.constData()) << nome << 7 << 5;
    }
}

// Each picture the reader measures is offered by the dialog's picture filter.
void TestDimensioniImmagine::FormatiDelDialogo() {
    QFETCH(QString, nome);
    QFETCH(int, larghezza);
    QFETCH(int, altezza);
    DialoghiScriptati dialoghi;
    dialoghi.AccodaFile(Percorso(nome));
    QImageReader lettore;
    ClsSizerImg sizer;
    sizer.setObjDlg(&dialoghi);
    sizer.setObjImg(&lettore);

    sizer.LeggiImg(QString());

    QCOMPARE(sizer.nLarghezza(), larghezza);
    QCOMPARE(sizer.nAltezza(), altezza);
    const QStringList filtro = dialoghi.DialoghiFile().constFirst().richiesta.filtro.split(u'|');
    QVERIFY2(QDir::match(filtro.at(1).split(u';'), nome), qPrintable(filtro.at(1)));
}

void TestDimensioniImmagine::Pulsante_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<double>("larghezzaDopo");
    QTest::addColumn<double>("altezzaDopo");
    QTest::newRow("gif 88 per 31") << "logo.gif" << 0 << "" << 88.0 << 31.0;
    QTest::newRow("dialogo annullato") << "" << 0 << "" << 5.0 << 6.0;
    QTest::newRow("testo scelto tra tutti i file")
        << "testo.gif" << 481 << "Immagine non valida." << 5.0 << 6.0;
    QTest::newRow("larga 12000 pixel")
        << "larga.png" << 380 << "Valore della proprietà non valido." << 5.0 << 6.0;
    // The width is written before the height is refused.
    QTest::newRow("alta 10001 pixel")
        << "alta.png" << 380 << "Valore della proprietà non valido." << 40.0 << 6.0;
}

void TestDimensioniImmagine::Pulsante() {
    QFETCH(QString, nome);
    QFETCH(int, numero);
    QFETCH(QString, descrizione);
    QFETCH(double, larghezzaDopo);
    QFETCH(double, altezzaDopo);
    DialoghiScriptati dialoghi;
    dialoghi.AccodaFile(nome.isEmpty() ? std::nullopt : std::optional(Percorso(nome)));
    if (numero != 0) {
        dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    }
    QZInputNumerico txtLarghezza;
    QZInputNumerico txtAltezza;
    ImpostaCampoDimensione(txtLarghezza, 5);
    ImpostaCampoDimensione(txtAltezza, 6);
    qzUtilita utilita;

    ComandoDimensioniImmagine(txtLarghezza, txtAltezza, utilita).cmdGetSize_Click();

    QCOMPARE(dialoghi.DialoghiFile().size(), 1);
    if (numero == 0) {
        QVERIFY(dialoghi.Box_().isEmpty());
    } else {
        QCOMPARE(dialoghi.Box_().size(), 1);
        const DialoghiScriptati::Box& box = dialoghi.Box_().constFirst();
        QCOMPARE(box.titolo, QStringLiteral("Errore ") + QString::number(numero));
        QCOMPARE(box.testo, descrizione);
        QCOMPARE(box.icona, IconaMessaggio::Informazione);
        QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
    }
    QCOMPARE(txtLarghezza.Valore(), larghezzaDopo);
    QCOMPARE(txtAltezza.Valore(), altezzaDopo);
}

void TestDimensioniImmagine::PulsanteDellaFinestra() {
    DialoghiScriptati dialoghi;
    dialoghi.AccodaFile(Percorso(QStringLiteral("logo.gif")));
    FrmMain finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    QVERIFY(!finestra.DocumentoModificato());

    finestra.findChild<QPushButton*>(QStringLiteral("cmdGetSize"))->click();

    QCOMPARE(finestra.findChild<QZInputNumerico*>(QStringLiteral("txtLarghezza"))->Valore(), 88.0);
    QCOMPARE(finestra.findChild<QZInputNumerico*>(QStringLiteral("txtAltezza"))->Valore(), 31.0);
    // The picture's name goes nowhere: the image address stays as it was.
    QCOMPARE(finestra.findChild<QLineEdit*>(QStringLiteral("txtUrl"))->text(), QString());
    QVERIFY(finestra.DocumentoModificato());
    QVERIFY(dialoghi.Box_().isEmpty());

    // Both sizes of one picture are one step back.
    finestra.findChild<QAction*>(QStringLiteral("mnAnnulla"))->trigger();
    QCOMPARE(finestra.findChild<QZInputNumerico*>(QStringLiteral("txtLarghezza"))->Valore(), 0.0);
    QCOMPARE(finestra.findChild<QZInputNumerico*>(QStringLiteral("txtAltezza"))->Valore(), 0.0);
    QVERIFY(!finestra.findChild<QAction*>(QStringLiteral("mnAnnulla"))->isEnabled());
    finestra.findChild<QAction*>(QStringLiteral("mnRipeti"))->trigger();
    QCOMPARE(finestra.findChild<QZInputNumerico*>(QStringLiteral("txtAltezza"))->Valore(), 31.0);
}

// The picture measured for an image address is kept as its local copy for the feed check.
void TestDimensioniImmagine::CopiaPerLaVerifica() {
    const QString indirizzo = QStringLiteral("https://onde.example/logo.gif");
    QVERIFY(ImmaginiLocali::File(indirizzo).isEmpty());
    DialoghiScriptati dialoghi;
    dialoghi.AccodaFile(Percorso(QStringLiteral("logo.gif")));
    FrmMain finestra;
    finestra.findChild<QLineEdit*>(QStringLiteral("txtUrl"))->setText(indirizzo);
    finestra.findChild<QPushButton*>(QStringLiteral("cmdGetSize"))->click();

    const QString copia = ImmaginiLocali::File(indirizzo);
    QVERIFY(!copia.isEmpty());
    QVERIFY(copia.startsWith(Percorso(QStringLiteral("cache/"))));
    QFile letta(copia);
    QVERIFY(letta.open(QIODevice::ReadOnly));
    QCOMPARE(letta.readAll(), GifUniforme(88, 31));
}

QTEST_MAIN(TestDimensioniImmagine)
#include "TestDimensioniImmagine.moc"
