#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times the program's commands as whole processes, each beside libxml2's own (xmllint) on the
same file, and writes the figures as JSON.

uso: processo.py QZTESSAVO CARTELLA_FEED USCITA.json [RIPETIZIONI]

The first row of each file, "floor", is no command of ours: the program that only loads QtCore
and libxml2 (pavimento, beside this script), what no command can go under.

Each of our commands runs in turn with its xmllint counterpart, ours then theirs, RIPETIZIONI
times after one warm-up pair; the ratio is taken pair by pair, so that the machine's drift
during the run weighs on both. Each run is started and timed by misura_processo (beside this
script), which gives its wall time and the child's own peak memory (wait4: ru_maxrss): started
from Python, a child's peak would never be less than Python's own resident set. The figures
kept are the medians.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

# The generated feeds of each shape: plain ones and podcasts.
FORME = (("feed", (100, 1000, 10000, 32767)), ("podcast", (1000, 10000, 32767)))


MISURA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "misura_processo")
# The floor: a program linked to QtCore and libxml2 that does nothing (Pavimento.cpp).
PAVIMENTO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pavimento")


def esegui(comando, ambiente):
    """Wall seconds and peak MiB of one run of comando; its output is thrown away."""
    misura = subprocess.run([MISURA] + comando, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=ambiente, check=True)
    secondi, kib, codice = misura.stdout.split()
    codice = int(codice)
    # --check ends with 1 when it finds an error in the feed: that run still counts.
    if codice != 0 and not (codice == 1 and "--check" in comando):
        errori = misura.stderr.decode(errors="replace")
        sys.exit(f"{' '.join(comando)}: codice {codice}\n{errori}")
    return float(secondi), int(kib) / 1024.0


def main():
    programma, cartella, uscita = sys.argv[1], sys.argv[2], sys.argv[3]
    ripetizioni = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    # The window's settings and recent files stay apart from the user's.
    impostazioni = tempfile.TemporaryDirectory()
    ambiente = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=impostazioni.name)
    scritti = tempfile.TemporaryDirectory(dir=cartella)

    def comandi(feed):
        noout = ["xmllint", "--noout", feed]
        output = ["xmllint", "--output", os.path.join(scritti.name, "xmllint.xml"), feed]
        return {
            "floor": ([PAVIMENTO, feed], noout),
            "dump": ([programma, "--dump", feed], noout),
            "check": ([programma, "--check", feed], noout),
            "open": ([programma, "--benchmark-open", feed], noout),
            "resave": ([programma, "--resave", feed, os.path.join(scritti.name, "r.xml")], output),
            "export-html": ([programma, "--export-html", feed,
                             os.path.join(scritti.name, "p.htm")], output),
        }

    misure = {}
    for forma, n in ((forma, n) for forma, dimensioni in FORME for n in dimensioni):
        for nome, (nostro, loro) in comandi(os.path.join(cartella, f"{forma}-{n}.xml")).items():
            esegui(nostro, ambiente)
            esegui(loro, ambiente)
            coppie = [(esegui(nostro, ambiente), esegui(loro, ambiente))
                      for _ in range(ripetizioni)]
            misure[f"{nome}/{forma}/{n}"] = {
                "ms": statistics.median(a[0] for a, _ in coppie) * 1000.0,
                "mib": statistics.median(a[1] for a, _ in coppie),
                "xmllint": loro[1],
                "xmllint_ms": statistics.median(b[0] for _, b in coppie) * 1000.0,
                "xmllint_mib": statistics.median(b[1] for _, b in coppie),
                "rapporto": statistics.median(a[0] / b[0] for a, b in coppie),
            }
    with open(uscita, "w") as f:
        json.dump(misure, f, indent=1)


if __name__ == "__main__":
    main()
