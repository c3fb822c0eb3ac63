#!/usr/bin/env bash
# Builds the benchmarks (release) and runs each one; figures go to standard output and
# to build/release/bench-results/<name>.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release
mkdir -p build/release/bench-results
for b in build/release/bin/bench_*; do
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
       --benchmark_out="build/release/bench-results/$name.json" --benchmark_out_format=json
done
