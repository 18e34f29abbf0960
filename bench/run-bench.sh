#!/usr/bin/env bash
# Runs the benchmarks and times libxml2 alone (xmllint) on the same generated files, then prints
# each of our figures as a ratio to libxml2's.
set -euo pipefail
build=${1:-build}
bench_dir=$(cd "$(dirname "$0")" && pwd)
export TESSAVO_BENCH_DIR=${TESSAVO_BENCH_DIR:-/tmp/tessavo-bench}
export QT_QPA_PLATFORM=offscreen
mkdir -p "$TESSAVO_BENCH_DIR"

"$bench_dir/tessavo_bench" --genera

# libxml2 alone: parse into a tree, and parse plus re-serialise; best of 5 runs each.
tempi="$TESSAVO_BENCH_DIR/xmllint.json"
python3 - "$TESSAVO_BENCH_DIR" "$tempi" <<'PY'
import json, subprocess, sys, time
cartella, uscita = sys.argv[1], sys.argv[2]
risultati = {}
for n in (100, 1000, 10000, 32767):
    feed = f"{cartella}/feed-{n}.xml"
    for nome, comando in (("noout", ["xmllint", "--noout", feed]),
                          ("output", ["xmllint", "--output", f"{cartella}/xmllint-{n}.xml", feed])):
        migliore = None
        for _ in range(5):
            inizio = time.perf_counter()
            subprocess.run(comando, check=True)
            durata = (time.perf_counter() - inizio) * 1000.0
            migliore = durata if migliore is None else min(migliore, durata)
        risultati[f"{nome}/{n}"] = migliore
json.dump(risultati, open(uscita, "w"), indent=1)
PY

json="$TESSAVO_BENCH_DIR/bench.json"
# The offscreen platform warns on every window it shows; the warning says nothing here.
"$bench_dir/tessavo_bench" --benchmark_out="$json" --benchmark_out_format=json \
    --benchmark_min_time=0.5 "${@:2}" 2> >(grep -v 'propagateSizeHints' >&2)
python3 "$bench_dir/rapporto.py" "$json" "$tempi"
