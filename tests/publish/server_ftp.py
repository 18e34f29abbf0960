#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""FTP or FTPS (explicit TLS) server for the publishing tests, on 127.0.0.1 only.

The password comes from the environment (QZT_PASSWORD_PROVA), never from the command line.
"""
import argparse
import os
import socket

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--porta", type=int, required=True)
parser.add_argument("--radice", required=True)
parser.add_argument("--utente", required=True)
parser.add_argument("--certificato")
parser.add_argument("--implicito", action="store_true", help="TLS from the first byte (FTPS, 990)")
parser.add_argument("--pieno", type=int, default=0,
                    help="every upload finds the disk full, with this reply code (452, 552)")
parser.add_argument("--infinito", action="store_true", help="a listing that never ends")
parser.add_argument("--limite", type=int, default=0, help="bytes a second read from the client")
args = parser.parse_args()

authorizer = DummyAuthorizer()
authorizer.add_user(args.utente, os.environ["QZT_PASSWORD_PROVA"], args.radice, perm="elradfmwMT")

if args.certificato:
    class CanaleDati(TLS_DTPHandler):
        # libcurl starts TLS on the data connection before it sends the transfer command;
        # pyftpdlib would take that early handshake for a closed connection.
        def readable(self):
            return True if self._ssl_accepting else super().readable()

    class Controllo(TLS_FTPHandler):
        def handle(self):
            if args.implicito:
                self.secure_connection(self.ssl_context)
            super().handle()

    handler = Controllo
    handler.certfile = args.certificato
    handler.tls_control_required = True
    handler.tls_data_required = True
    handler.dtp_handler = CanaleDati
else:
    handler = FTPHandler
    if args.limite:
        class CanaleLento(ThrottledDTPHandler):
            read_limit = args.limite

            def __init__(self, sock, cmd_channel):
                # A small window, so the client's bytes wait for the server instead of filling
                # the buffers of the loopback connection.
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 32768)
                super().__init__(sock, cmd_channel)

        handler.dtp_handler = CanaleLento

if args.pieno:
    class Pieno(handler):
        def ftp_STOR(self, file, mode="w"):
            self.respond("%d Insufficient storage space in system." % args.pieno)

    handler = Pieno

if args.infinito:
    class Infinito(handler):
        def ftp_NLST(self, path):
            class Senzafine:
                def more(self):
                    return b"un-nome-di-file-tra-tanti.xml\r\n" * 4096

            self.push_dtp_data(Senzafine(), isproducer=True, cmd="NLST")
            return path

    handler = Infinito

handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", args.porta), handler)
server.serve_forever()
