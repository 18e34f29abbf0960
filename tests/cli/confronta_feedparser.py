# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads with feedparser the files that `qztessavo --resave` writes and checks that it finds what
`qztessavo --dump` shows of the same file. The written file also carries the elements the editor
does not edit (dc:creator, itunes:image, ...), which feedparser takes for the same fields: the
whole file must read, and the fields are compared on the file without them.

Usage: confronta_feedparser.py PROGRAMMA CARTELLA...
Every *.xml and *.rss below the folders that the program accepts is resaved and compared.
"""

import calendar
import email.utils
import json
import pathlib
import subprocess
import sys
import tempfile
from xml.dom import minidom

import feedparser
from feedparser.html import _cp1252

# feedparser prefers libxml2 where python3-libxml2 is installed, and then lets that parser's
# own exceptions (an undeclared prefix) out of parse(); the comparison reads every file with
# Python's own expat, the same on every machine.
feedparser.api.PREFERRED_XML_PARSERS = ["xml.sax.expatreader"]


def esegui(programma, *argomenti):
    return subprocess.run([programma, *argomenti], capture_output=True, timeout=60)


def testo(valore):
    # The XML parser reads a raw CR LF as LF, and feedparser strips the ends of every text.
    return (valore or "").replace("\r\n", "\n").strip()


def atteso(valore):
    """A text of the dump as feedparser hands it out: it takes UTF-8 read as ISO-8859-1 for a
    mistake and decodes it again, and reads the C1 controls as windows-1252 characters."""
    try:
        valore = valore.encode("iso-8859-1").decode("utf-8")
    except (UnicodeEncodeError, UnicodeDecodeError):
        pass
    return testo(valore.translate(_cp1252))


def istante(data):
    try:
        valore = email.utils.parsedate_to_datetime(data)
    except (TypeError, ValueError, IndexError):
        return None
    if valore is None or valore.tzinfo is None:
        return None
    return int(valore.timestamp())


def confronta(nome, voluto, trovato, differenze):
    if voluto != trovato:
        differenze.append(f"{nome}: atteso {voluto!r}, trovato {trovato!r}")


NOTI_CANALE = {"title", "link", "description", "language", "copyright", "lastBuildDate",
               "webMaster", "image", "item"}
NOTI_ITEM = {"title", "link", "description", "author", "pubDate", "guid"}


def pota(elemento, noti, ultimo):
    """Leaves the known elements only, and of those written more than once the one the editor
    reads: the first in the channel, the last in an item."""
    figli = [f for f in elemento.childNodes if f.nodeType == f.ELEMENT_NODE]
    scelti = {}
    for figlio in reversed(figli) if not ultimo else figli:
        scelti[figlio.tagName] = figlio
    for figlio in figli:
        if figlio.tagName not in noti or (figlio.tagName != "item" and
                                          scelti[figlio.tagName] is not figlio):
            elemento.removeChild(figlio)


def senza_conservati(riscritto, ridotto):
    documento = minidom.parse(str(riscritto))
    for canale in documento.getElementsByTagName("channel"):
        pota(canale, NOTI_CANALE, False)
        for item in canale.childNodes:
            if item.nodeType == item.ELEMENT_NODE and item.tagName == "item":
                pota(item, NOTI_ITEM, True)
    ridotto.write_bytes(documento.toxml(encoding="ISO-8859-1"))


def legge(percorso):
    return feedparser.parse(str(percorso), sanitize_html=False, resolve_relative_uris=False)


def confronta_file(riscritto, dump, originale):
    differenze = []
    # feedparser drops a permanent-link guid that it cannot join to the base address; it reads
    # the original file the same way.
    perduti = {i for i, voce in enumerate(legge(originale).entries)
               if voce.get("guidislink") and not voce.get("id")}
    intero = legge(riscritto)
    if intero.bozo:
        differenze.append(f"feedparser non lo legge: {intero.get('bozo_exception')}")
        return differenze
    ridotto = riscritto.with_name("ridotto.xml")
    senza_conservati(riscritto, ridotto)
    letto = legge(ridotto)
    canale = letto.feed
    confronta("title", atteso(dump["title"]), testo(canale.get("title")), differenze)
    confronta("link", atteso(dump["link"]), testo(canale.get("link")), differenze)
    confronta("description", atteso(dump["description"]), testo(canale.get("description")),
              differenze)

    immagine = dump["image"]
    trovata = canale.get("image")
    if immagine is None:
        confronta("image", None, trovata, differenze)
    elif trovata is None:
        differenze.append("image: manca")
    else:
        confronta("image.title", atteso(immagine["title"]), testo(trovata.get("title")), differenze)
        confronta("image.url", atteso(immagine["url"]), testo(trovata.get("href")), differenze)
        confronta("image.link", atteso(immagine["link"]), testo(trovata.get("link")), differenze)
        confronta("image.width", immagine["width"], trovata.get("width", 0), differenze)
        confronta("image.height", immagine["height"], trovata.get("height", 0), differenze)

    # Enclosures and categories are kept elements: feedparser reads them from the whole file.
    for i, (item, voce) in enumerate(zip(dump["items"], intero.entries)):
        allegati = [(testo(a["url"]), testo(a["length"]), testo(a["type"]))
                    for a in item["enclosures"]]
        trovati = [(testo(e.get("href")), testo(e.get("length")), testo(e.get("type")))
                   for e in voce.get("enclosures", [])]
        confronta(f"items[{i}].enclosures", allegati, trovati[:len(allegati)], differenze)
        termini = [testo(t.get("term")) for t in voce.get("tags", [])]
        for categoria in item["categories"]:
            # feedparser makes no tag of an empty category, and takes a category's own text
            # without what elements inside it hold.
            nome = atteso(categoria["name"]).split("\n")[0].strip()
            if nome and not any(termine.startswith(nome) for termine in termini):
                differenze.append(f"items[{i}].categories: manca {categoria['name']!r}")

    confronta("items", len(dump["items"]), len(letto.entries), differenze)
    for i, (item, voce) in enumerate(zip(dump["items"], letto.entries)):
        confronta(f"items[{i}].title", atteso(item["title"]), testo(voce.get("title")), differenze)
        if i in perduti and voce.get("guidislink") and not voce.get("id"):
            continue
        link = item["link"]
        if not link and voce.get("guidislink"):
            # RSS lets a permanent-link guid stand for a missing link.
            link = item["guid"]
        confronta(f"items[{i}].link", atteso(link), testo(voce.get("link")), differenze)
        confronta(f"items[{i}].description", atteso(item["description"]),
                  testo(voce.get("description")), differenze)
        confronta(f"items[{i}].author", atteso(item["author"]), testo(voce.get("author")),
                  differenze)
        confronta(f"items[{i}].guid", atteso(item["guid"]), testo(voce.get("id")), differenze)
        data = istante(item["pubDate"])
        if data is not None:
            pubblicato = voce.get("published_parsed")
            confronta(f"items[{i}].pubDate", data,
                      calendar.timegm(pubblicato) if pubblicato else None, differenze)
    return differenze


def main():
    programma = sys.argv[1]
    feed = sorted(p for cartella in sys.argv[2:] for p in pathlib.Path(cartella).rglob("*")
                  if p.suffix in (".xml", ".rss") and p.is_file())
    confrontati = 0
    falliti = 0
    with tempfile.TemporaryDirectory() as cartella:
        riscritto = pathlib.Path(cartella) / "riscritto.xml"
        for percorso in feed:
            if esegui(programma, "--resave", str(percorso), str(riscritto)).returncode != 0:
                continue
            dump = esegui(programma, "--dump", str(riscritto))
            if dump.returncode != 0:
                print(f"{percorso}: il file riscritto non si rilegge: {dump.stderr!r}")
                falliti += 1
                continue
            differenze = confronta_file(riscritto, json.loads(dump.stdout), percorso)
            confrontati += 1
            if differenze:
                falliti += 1
                print(f"{percorso}:")
                for differenza in differenze:
                    print(f"  {differenza}")
    print(f"{confrontati - falliti} passed, {falliti} failed")
    return 1 if falliti or not confrontati else 0


if __name__ == "__main__":
    sys.exit(main())
