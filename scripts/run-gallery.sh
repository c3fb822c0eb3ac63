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
cmake --build --preset release --target rba-gallery rba-pdm
# Without a store of the user's (ZELPLMStore), the document pages open a demonstration
# store made once by rba-pdm, as the gallery's tests make theirs: the repository's light
# profiles, pictures of every format, DDS textures, an SVG drawing, a shader and an
# application picture, with one document whose file was removed.
if [ -z "${ZELPLMStore:-}" ]; then
  store=build/release/gallery-demo-store
  pdm=build/release/bin/rba-pdm
  if [ ! -f "$store/.complete" ]; then
    rm -rf "$store"
    "$pdm" init "$store" >/dev/null
    "$pdm" import "$store" tests/data/ies tests/data/pictures resources/I_RmaReset.png tests/data/shaders >/dev/null
    cp tests/data/pictures/brick.bmp "$store/files/removed-brick.bmp"
    "$pdm" import "$store" "$store/files/removed-brick.bmp" >/dev/null
    rm "$store/files/removed-brick.bmp"
    touch "$store/.complete"
  fi
  export ZELPLMStore="$PWD/$store"
fi
exec build/release/bin/rba-gallery "$@"
