#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each briefly on its seed
# corpus (our own asset files included). Fails on any crash, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${QM_FUZZ_SECONDS:-15}
build=build/fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQM_SANITIZE=ON -DQM_FUZZ=ON >/dev/null
cmake --build "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seeds: the corpus folder of the kind, plus the game's own files of that kind.
seed() {
  local kind=$1
  mkdir -p "$work/$kind"
  cp tests/fuzz/corpus/"$kind"/* "$work/$kind/"
  case $kind in
    layout) find assets -path '*ui*' \( -name '*.json' -o -name '*.csb' \) -size -64k -exec cp {} "$work/$kind/" \; ;;
  esac
}

for target in "$build"/tests/fuzz/fuzz_*_loader; do
  kind=$(basename "$target" | sed 's/^fuzz_//; s/_loader$//')
  seed "$kind"
  echo "fuzzing the $kind reader for ${seconds}s on $(ls "$work/$kind" | wc -l) seeds"
  "$target" -max_total_time="$seconds" -max_len=16384 -print_final_stats=0 -artifact_prefix="$work/" \
    "$work/$kind" 2>"$work/$kind.log" || { tail -50 "$work/$kind.log"; exit 1; }
done
