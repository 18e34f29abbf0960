#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the benchmark figures beside libxml2's own (xmllint), their ratios and the goals.

uso: rapporto.py BENCH.json XMLLINT.json [PROCESSO.json]

Benchmark names are BM_NAME/SHAPE/N: SHAPE is "feed" (plain items) or "podcast".
"""
import json
import sys

bench = json.load(open(sys.argv[1]))
xmllint = json.load(open(sys.argv[2]))

# Which libxml2 figure each of ours is compared with, and the highest ratio allowed.
RIFERIMENTO = {
    "BM_LeggiDocumentoRSS": ("noout", 1.0),
    "BM_ApriDocumento": ("noout", 1.5),
    "BM_CreaDocumentoRSS": ("output", 1.5),
}
# Figures with a goal of their own at the largest size, in milliseconds.
TEMPO_MASSIMO = {
    "BM_AggiungiItem": 50.0,
    "BM_CercaTasto": 50.0,
    "BM_SalvaFinestra": 500.0,
    "BM_VerificaFinestra": 500.0,
    "BM_EsportaFinestra": 500.0,
}
MEMORIA_MASSIMA = 3.0  # peak above the empty editor, as a multiple of the file's size
PIU_GRANDE = "32767"
# Whole processes: the goals hold from this size up, the window's open at the largest only.
DA_DIMENSIONE = 1000


# The program that only loads QtCore and libxml2 (processo.py's first row).
PAVIMENTO = "floor"


def etichetta(comando):
    return "pavimento" if comando == PAVIMENTO else "--" + comando


def esito(valore, massimo):
    return "ok" if valore <= massimo else "TROPPO"


tempi = {}
print(f"{'misura':<40}{'ms':>10}{'xmllint ms':>12}{'rapporto':>10}{'obiettivo':>11}")
for b in bench["benchmarks"]:
    nome = b["name"]
    if b.get("run_type") == "aggregate":
        # Google Benchmark gives the fit's coefficient in nanoseconds whatever the unit.
        if nome.endswith("_BigO"):
            coefficiente = b.get("real_coefficient", 0.0)
            if b.get("big_o") == "N":
                print(f"{nome:<40}{coefficiente / 1000:>10.2f} µs per item, O(N)")
            else:
                print(f"{nome:<40}{coefficiente / 1e6:>10.2f} ms, O(1)")
        elif nome.endswith("_RMS"):
            print(f"{'  scarto dal modello':<40}{b.get('rms', 0.0) * 100:>9.0f}%")
        continue
    parti = nome.split("/")
    if len(parti) < 3:
        continue
    base, forma, n = parti[0], parti[1], parti[2]
    ms = b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1e6
    tempi[(base, forma, n)] = ms
    riga = f"{base + '/' + forma + '/' + n:<40}{ms:>10.2f}"
    chiave = f"{RIFERIMENTO.get(base, ('', 0))[0]}/{forma}/{n}"
    if base in RIFERIMENTO and chiave in xmllint:
        lint = xmllint[chiave]
        riga += f"{lint:>12.2f}{ms / lint:>10.2f}"
        if n == PIU_GRANDE:
            riga += f"{esito(ms / lint, RIFERIMENTO[base][1]):>11}"
    elif base in TEMPO_MASSIMO and n == PIU_GRANDE:
        riga += f"{'':>22}{esito(ms, TEMPO_MASSIMO[base]):>11}"
    if b.get("error_occurred"):
        riga += "  ERRORE: " + b.get("error_message", "")
    print(riga)
    for k, v in b.items():
        if k.startswith("memoria"):
            riga = f"{'  ' + k:<40}{v:>10.2f}"
            if k == "memoria_multiplo" and n == PIU_GRANDE:
                riga += f"{'':>22}{esito(v, MEMORIA_MASSIMA):>11}"
            print(riga)

# The web page costs at most what saving the same feed costs.
for (base, forma, n), ms in sorted(tempi.items()):
    salva = tempi.get(("BM_CreaDocumentoRSS", forma, n))
    if base == "BM_CreaDocumentoHTML" and salva:
        riga = (f"{'HTML / salvataggio ' + forma + ' ' + n:<40}{ms:>10.2f}{salva:>12.2f}"
                f"{ms / salva:>10.2f}")
        if n == PIU_GRANDE:
            riga += f"{esito(ms / salva, 1.0):>11}"
        print(riga)

# The second table: the commands as whole processes, beside xmllint in the same run.
if len(sys.argv) > 3:
    processo = json.load(open(sys.argv[3]))
    print()
    print(f"{'processo intero':<34}{'ms':>9}{'xmllint':>14}{'ms':>9}{'rapporto':>10}"
          f"{'obiettivo':>11}{'MiB':>8}{'xmllint':>9}{'obiettivo':>11}")
    serie = []
    for chiave, m in processo.items():
        comando, forma, n = chiave.split("/")
        if (comando, forma) not in serie:
            serie.append((comando, forma))
        riga = (f"{etichetta(comando) + ' ' + forma + ' ' + n:<34}{m['ms']:>9.1f}"
                f"{m['xmllint']:>14}{m['xmllint_ms']:>9.1f}{m['rapporto']:>10.2f}")
        # The floor is what no command goes under: a figure to read the others by, no goal.
        conta = (comando != PAVIMENTO and
                 (n == PIU_GRANDE if comando == "open" else int(n) >= DA_DIMENSIONE))
        riga += f"{esito(m['rapporto'], 1.0):>11}" if conta else f"{'':>11}"
        riga += f"{m['mib']:>8.1f}{m['xmllint_mib']:>9.1f}"
        if conta:
            riga += f"{esito(m['mib'], m['xmllint_mib']):>11}"
        print(riga)
    # A fixed cost (the start of the process) and a cost per item, fitted by least squares;
    # the spread is how far the sizes stray from the line.
    print(f"{'adattamento a + b·N':<34}{'a ms':>9}{'b µs/item':>12}{'scarto':>9}")
    for comando, forma in serie:
        punti = [(int(k.split("/")[2]), m["ms"]) for k, m in processo.items()
                 if k.split("/")[:2] == [comando, forma]]
        media_n = sum(n for n, _ in punti) / len(punti)
        media_t = sum(t for _, t in punti) / len(punti)
        b = (sum((n - media_n) * (t - media_t) for n, t in punti) /
             sum((n - media_n) ** 2 for n, _ in punti))
        a = media_t - b * media_n
        scarto = (sum(((a + b * n) - t) ** 2 for n, t in punti) / len(punti)) ** 0.5 / media_t
        print(f"{etichetta(comando) + ' ' + forma:<34}{a:>9.1f}{b * 1000:>12.2f}"
              f"{scarto * 100:>8.0f}%")
