#!/usr/bin/env bash
# rba-monkey over every gallery page with the fixed seeds of CI, in one preset's build
# (asan by default: AddressSanitizer and UndefinedBehaviorSanitizer). About a minute in all.
# Build first (scripts/test.sh does). A failing run prints its replay command.
#
# MONKEY_BIN, MONKEY_SEEDS and MONKEY_STEPS override the program, the seeds and the steps
# of each run (the test suite runs one short seed this way); MONKEY_SKIP and MONKEY_WITHOUT
# leave checks and kinds of action out, for a run that hunts one fault.
# MONKEY_STORE names a document store (rba-pdm's) that the document pages open, so that the
# choosers, selectors and previews hold real documents; each run opens a copy of its own.
# By default the store that the preset's tests made (build/<preset>/gallery-store), when
# there is one; MONKEY_STORE= (empty) runs without a store.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
monkey="${MONKEY_BIN:-build/$preset/bin/rba-monkey}"
seeds="${MONKEY_SEEDS:-1 2 4}"
steps="${MONKEY_STEPS:-450}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Every check and every kind of action; MONKEY_SKIP and MONKEY_WITHOUT leave some out
# (rba-monkey --list names them).
skip="${MONKEY_SKIP:-}"
without="${MONKEY_WITHOUT:-}"
store="${MONKEY_STORE-build/$preset/gallery-store}"
[ -d "$store" ] || store=
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seed in $seeds; do
  if [ -n "$store" ]; then
    rm -rf "$work/store" && cp -R "$store" "$work/store"
    export ZELPLMStore="$work/store"
  fi
  "$monkey" --seed "$seed" --steps "$steps" ${skip:+--skip "$skip"} ${without:+--without "$without"}
done
