#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A self-signed certificate for localhost, valid only in the past or only in the future.

certificato_datato.py FILE scaduto|futuro writes the key and the certificate into FILE (PEM).
"""
import datetime
import sys

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID

percorso, quando = sys.argv[1], sys.argv[2]
oggi = datetime.datetime.now(datetime.timezone.utc)
inizio = oggi + datetime.timedelta(days=-30 if quando == "scaduto" else 30)
chiave = ec.generate_private_key(ec.SECP256R1())
nome = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "localhost")])
certificato = (x509.CertificateBuilder().subject_name(nome).issuer_name(nome)
               .public_key(chiave.public_key()).serial_number(x509.random_serial_number())
               .not_valid_before(inizio).not_valid_after(inizio + datetime.timedelta(days=2))
               .sign(chiave, hashes.SHA256()))
with open(percorso, "wb") as file:
    file.write(chiave.private_bytes(serialization.Encoding.PEM,
                                    serialization.PrivateFormat.PKCS8,
                                    serialization.NoEncryption()))
    file.write(certificato.public_bytes(serialization.Encoding.PEM))
