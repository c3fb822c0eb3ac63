#!/usr/bin/env bash
# Installs what is needed, builds everything in one preset (release by default; also
# debug or asan) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/bootstrap.sh
configure_log=$(mktemp)
# Errors and warnings go to the terminal; the rest of the output only when it fails.
cmake --preset "$preset" >"$configure_log" || { cat "$configure_log" >&2; rm -f "$configure_log"; exit 1; }
rm -f "$configure_log"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
