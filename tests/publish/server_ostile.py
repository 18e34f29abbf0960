#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Servers that misbehave, for the publishing tests, on 127.0.0.1 only.

muto: takes the connection and never says a word.
goccia: WebDAV over TLS; uploads are taken, the answer to MOVE trickles a few bytes a second
        and never ends.
elenco: WebDAV over TLS; the answer to PROPFIND never ends, as fast as it can go.
pieno: WebDAV over TLS; every upload finds the disk full (507).
corto: WebDAV over TLS; uploads are taken, but the server keeps only half of each.
"""
import argparse
import socket
import ssl
import threading
import time

parser = argparse.ArgumentParser()
parser.add_argument("--porta", type=int, required=True)
parser.add_argument("--modo", required=True, choices=["muto", "goccia", "elenco", "pieno", "corto"])
parser.add_argument("--certificato")
args = parser.parse_args()


def leggi_richiesta(canale):
    dati = b""
    while b"\r\n\r\n" not in dati:
        pezzo = canale.recv(65536)
        if not pezzo:
            return None, None, b""
        dati += pezzo
    testa, _, corpo = dati.partition(b"\r\n\r\n")
    righe = testa.decode("latin-1").split("\r\n")
    lunghezza = 0
    for riga in righe[1:]:
        nome, _, valore = riga.partition(":")
        if nome.strip().lower() == "content-length":
            lunghezza = int(valore.strip())
        if nome.strip().lower() == "expect":
            canale.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
    while len(corpo) < lunghezza:
        pezzo = canale.recv(65536)
        if not pezzo:
            return None, None, b""
        corpo += pezzo
    metodo, percorso = righe[0].split(" ")[:2]
    return metodo, percorso, corpo


def rispondi(canale, stato, corpo=b""):
    canale.sendall(b"HTTP/1.1 " + stato + b"\r\nContent-Length: " + str(len(corpo)).encode() +
                   b"\r\n\r\n" + corpo)


# The size of each file uploaded, which HEAD tells.
caricati = {}


def servi(canale):
    try:
        if args.modo == "muto":
            while canale.recv(65536):
                pass
            return
        canale = contesto.wrap_socket(canale, server_side=True)
        while True:
            metodo, percorso, corpo = leggi_richiesta(canale)
            if metodo is None:
                return
            if args.modo == "pieno" and metodo == "PUT":
                rispondi(canale, b"507 Insufficient Storage")
            elif metodo == "PUT":
                caricati[percorso] = len(corpo) // (2 if args.modo == "corto" else 1)
                rispondi(canale, b"201 Created")
            elif metodo == "HEAD":
                canale.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" %
                               caricati.get(percorso, 0))
            elif args.modo == "corto" and metodo == "MOVE":
                raise SystemExit("a file kept in part was put live")
            elif args.modo == "goccia" and metodo == "MOVE":
                canale.sendall(b"HTTP/1.1 201 Created\r\nX-Attesa: ")
                while True:
                    canale.sendall(b"a")
                    time.sleep(0.3)
            elif args.modo == "elenco" and metodo == "PROPFIND":
                canale.sendall(b"HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
                               b"Transfer-Encoding: chunked\r\n\r\n")
                pezzo = b"<d:response><d:href>/sito/x</d:href></d:response>" * 1000
                blocco = b"%x\r\n%s\r\n" % (len(pezzo), pezzo)
                canale.sendall(b"%x\r\n%s\r\n" % (len(b"<d:multistatus xmlns:d='DAV:'>"),
                                                 b"<d:multistatus xmlns:d='DAV:'>"))
                while True:
                    canale.sendall(blocco)
            else:
                rispondi(canale, b"204 No Content")
    except (OSError, ssl.SSLError):
        pass
    finally:
        canale.close()


if args.modo != "muto":
    contesto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contesto.load_cert_chain(args.certificato)
ascolto = socket.socket()
ascolto.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
ascolto.bind(("127.0.0.1", args.porta))
ascolto.listen(16)
while True:
    connessione, _ = ascolto.accept()
    threading.Thread(target=servi, args=(connessione,), daemon=True).start()
