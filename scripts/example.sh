#!/usr/bin/env bash
# The library as a user's project gets it: installs a build (default build/release) into
# a temporary prefix, builds examples/material-panel against that prefix alone, once
# with the CMake package and once with the pkg-config file, and runs both headless. The
# resources must come from the prefix, not from this tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
export QT_QPA_PLATFORM=offscreen
unset ZELResourcePath

cmake --install "$build" --prefix "$prefix" >/dev/null

cmake -S examples/material-panel -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" >/dev/null
cmake --build "$work/cmake"
"$work/cmake/material-panel" --headless "$work/material-panel.png" | tee "$work/cmake.log"
grep -qx "resources: $prefix/share/ZELRbaDlgComponent" "$work/cmake.log" \
  || { echo "example: the resources were not found in the prefix" >&2; exit 1; }

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# Every installed header compiles from the installed folder alone (none of them reaches
# for a header that stayed in the source tree).
for header in "$prefix"/include/ZELRbaDlgComponent/*.h; do
  echo "#include \"$(basename "$header")\""
done > "$work/all-headers.cpp"
# shellcheck disable=SC2046
c++ -fsyntax-only -Wall -Wextra -Werror "$work/all-headers.cpp" $(pkg-config --cflags ZELRbaDlgComponent)
# shellcheck disable=SC2046
c++ -O1 -Wall -Wextra -Werror examples/material-panel/*.cpp -o "$work/material-panel-pc" \
    $(pkg-config --cflags --libs ZELRbaDlgComponent) -Wl,-rpath,"$prefix/lib"
"$work/material-panel-pc" --headless >/dev/null
echo "example: built and ran against $prefix (CMake package and pkg-config)"
