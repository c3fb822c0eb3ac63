#!/usr/bin/env bash
# Makes the gallery's headless pages the new references in tests/apps/golden/: runs the
# test gallery_golden_pages (release build) with ZEL_GOLDEN_REFRESH=1, so the references
# are rendered in the test's own surroundings (offscreen, shipped resources, no user or
# site configuration, the test document store). Run it after an intended change of a
# page, look at the pictures (git status and git diff show which changed), commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
configure_log=$(mktemp)
# Errors and warnings go to the terminal; the rest of the output only when it fails.
cmake --preset release >"$configure_log" || { cat "$configure_log" >&2; rm -f "$configure_log"; exit 1; }
rm -f "$configure_log"
cmake --build --preset release
ZEL_GOLDEN_REFRESH=1 ctest --preset release -R '^gallery_golden_pages$' --output-on-failure
git status --short -- tests/apps/golden
