#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the benchmarks and times libxml2 alone (xmllint) on the same generated files, then prints
# each of our figures as a ratio to libxml2's.
set -euo pipefail
build=${1:-build}
bench_dir=$(cd "$(dirname "$0")" && pwd)
export TESSAVO_BENCH_DIR=${TESSAVO_BENCH_DIR:-/tmp/tessavo-bench}
export QT_QPA_PLATFORM=offscreen
mkdir -p "$TESSAVO_BENCH_DIR"

"$bench_dir/tessavo_bench" --genera

# libxml2 alone: parse into a tree, and parse plus re-serialise; best of 5 runs each, merged
# into the file given as the best ever seen, so that timing it before and after the benchmarks
# compares them with libxml2 at its fastest whatever else the machine was doing.
tempi="$TESSAVO_BENCH_DIR/xmllint.json"
rm -f "$tempi"
xmllint_da_solo() {
    python3 - "$TESSAVO_BENCH_DIR" "$tempi" <<'PY'
import json, os, subprocess, sys, time
cartella, uscita = sys.argv[1], sys.argv[2]
risultati = json.load(open(uscita)) if os.path.exists(uscita) else {}
for forma, dimensioni in (("feed", (100, 1000, 10000, 32767)), ("podcast", (1000, 10000, 32767))):
    for n in dimensioni:
        feed = f"{cartella}/{forma}-{n}.xml"
        for nome, comando in (("noout", ["xmllint", "--noout", feed]),
                              ("output", ["xmllint", "--output",
                                          f"{cartella}/xmllint-{forma}-{n}.xml", feed])):
            for _ in range(5):
                inizio = time.perf_counter()
                subprocess.run(comando, check=True)
                durata = (time.perf_counter() - inizio) * 1000.0
                chiave = f"{nome}/{forma}/{n}"
                risultati[chiave] = min(durata, risultati.get(chiave, durata))
json.dump(risultati, open(uscita, "w"), indent=1)
PY
}

echo "carico all'inizio: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) core"
xmllint_da_solo
json="$TESSAVO_BENCH_DIR/bench.json"
# The offscreen platform warns on every window it shows; the warning says nothing here.
"$bench_dir/tessavo_bench" --benchmark_out="$json" --benchmark_out_format=json \
    --benchmark_min_time=2 "${@:2}" 2> >(grep -v 'propagateSizeHints' >&2)
xmllint_da_solo
# The commands as a user or a script runs them, each process timed from outside beside xmllint.
processo="$TESSAVO_BENCH_DIR/processo.json"
python3 "$bench_dir/processo.py" "$build/bin/qztessavo" "$TESSAVO_BENCH_DIR" "$processo"
echo "carico alla fine: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$bench_dir/rapporto.py" "$json" "$tempi" "$processo"
