#!/usr/bin/env bash
# Installs what is needed, builds rba-gallery (release) and runs it. With a display it
# opens the window; without one it writes every page to gallery-screenshots/<page>.png.
# Extra arguments go to rba-gallery (e.g. --screenshots DIR, --demo).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
configure_log=$(mktemp)
# Errors and warnings go to the terminal; the rest of the output only when it fails.
cmake --preset release >"$configure_log" || { cat "$configure_log" >&2; rm -f "$configure_log"; exit 1; }
rm -f "$configure_log"
cmake --build --preset release --target rba-gallery
exec build/release/bin/rba-gallery "$@"
