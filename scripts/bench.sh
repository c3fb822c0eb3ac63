#!/usr/bin/env bash
# Builds the benchmarks (release) and runs each one; figures go to standard output and
# to build/release/bench-results/<name>.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
configure_log=$(mktemp)
# Errors and warnings go to the terminal; the rest of the output only when it fails.
cmake --preset release >"$configure_log" || { cat "$configure_log" >&2; rm -f "$configure_log"; exit 1; }
rm -f "$configure_log"
cmake --build --preset release
mkdir -p build/release/bench-results
for b in build/release/bin/bench_*; do
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
       --benchmark_out="build/release/bench-results/$name.json" --benchmark_out_format=json
done
