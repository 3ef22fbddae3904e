#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each briefly on its seed
# corpus (our own layouts included). Fails on any crash, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${QM_FUZZ_SECONDS:-20}
build=build/fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQM_SANITIZE=ON -DQM_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_layout_loader
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/layout"
cp tests/fuzz/corpus/layout/* "$work/layout/"
find assets -path '*ui*' -name '*.json' -size -64k -exec cp {} "$work/layout/" \; 2>/dev/null || true
find assets -name '*.csb' -size -64k -exec cp {} "$work/layout/" \; 2>/dev/null || true
echo "fuzzing the layout loader for ${seconds}s on $(ls "$work/layout" | wc -l) seeds"
"$build/tests/fuzz/fuzz_layout_loader" -max_total_time="$seconds" -max_len=16384 -print_final_stats=0 \
  -artifact_prefix="$work/" "$work/layout" 2>"$work/log" || { tail -50 "$work/log"; exit 1; }
tail -2 "$work/log"
