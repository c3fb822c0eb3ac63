#!/usr/bin/env bash
# Installs what is needed, builds everything in one preset (release by default; also
# debug or asan) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/bootstrap.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
