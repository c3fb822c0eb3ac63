#!/usr/bin/env bash
# Installs what is needed, builds rba-gallery (release) and runs it. With a display it
# opens the window; without one it writes every page to gallery-screenshots/<page>.png.
# Extra arguments go to rba-gallery (e.g. --screenshots DIR, --demo).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target rba-gallery
exec build/release/bin/rba-gallery "$@"
