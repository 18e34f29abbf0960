#!/usr/bin/env python3
"""Prints the benchmark figures beside libxml2's own (xmllint) and their ratios."""
import json
import sys

bench = json.load(open(sys.argv[1]))
xmllint = json.load(open(sys.argv[2]))

# Which libxml2 figure each of ours is compared with.
RIFERIMENTO = {
    "BM_LeggiDocumentoRSS": "noout",
    "BM_ApriDocumento": "noout",
    "BM_CreaDocumentoRSS": "output",
    "BM_CreaDocumentoHTML": "output",
}

print(f"{'misura':<32}{'ms':>10}{'xmllint ms':>12}{'rapporto':>10}")
for b in bench["benchmarks"]:
    nome = b["name"]
    if b.get("run_type") == "aggregate":
        if nome.endswith("_BigO") or nome.endswith("_RMS"):
            print(f"{nome:<32}{b.get('big_o', b.get('rms', '')):>10}")
        continue
    base, _, n = nome.partition("/")
    n = n.split("/")[0]
    ms = b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1e6
    rif = RIFERIMENTO.get(base)
    if rif and f"{rif}/{n}" in xmllint:
        lint = xmllint[f"{rif}/{n}"]
        print(f"{nome:<32}{ms:>10.2f}{lint:>12.2f}{ms / lint:>10.2f}")
    else:
        print(f"{nome:<32}{ms:>10.2f}")
    extra = {k: v for k, v in b.items() if k.startswith("memoria")}
    for k, v in extra.items():
        print(f"{'  ' + k:<32}{v:>10.2f}")
