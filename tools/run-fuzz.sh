#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each briefly on its seed corpus (our
# own asset files included). Fails on any crash, leak, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${QM_FUZZ_SECONDS:-10}
build=build/fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQM_SANITIZE=ON -DQM_FUZZ=ON >/dev/null
cmake --build "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nesting a little deeper than any reader accepts: `nested OPEN CLOSE` (the
# readers stop at 512 levels of JSON and 256 of plist).
nested() {
  python3 -c 'import sys; o, c, n = sys.argv[1], sys.argv[2], int(sys.argv[3]); print(o * n + c * n)' "$@"
}

# Seeds: the corpus folder of the kind, plus the game's own files of that kind.
seed() {
  local kind=$1
  mkdir -p "$work/$kind"
  if [ -d tests/fuzz/corpus/"$kind" ]; then
    cp tests/fuzz/corpus/"$kind"/* "$work/$kind/"
  fi
  case $kind in
    layout | layoutdraw)
      cp tests/fuzz/corpus/layout/* "$work/$kind/"
      find assets -path '*ui*' \( -name '*.json' -o -name '*.csb' \) -size -64k -exec cp {} "$work/$kind/" \;
      nested '{"root":{"children":[' ']}}' 300 >"$work/$kind/deep.json" ;;
    config)
      cp assets/config/*.json "$work/$kind/"
      nested '[' ']' 520 >"$work/$kind/deep.json" ;;
    particle)
      nested '<array>' '</array>' 260 >"$work/$kind/deep.plist" ;;
    png) "$build"/tests/fuzz/fuzz_seeds "$work/$kind" "$work/unused" 2>/dev/null || true ;;
    jpeg) mkdir -p "$work/unused" && "$build"/tests/fuzz/fuzz_seeds "$work/unused" "$work/$kind" ;;
  esac
}

mkdir -p "$work/unused"
for target in "$build"/tests/fuzz/fuzz_*_loader; do
  kind=$(basename "$target" | sed 's/^fuzz_//; s/_loader$//')
  seed "$kind"
  echo "fuzzing the $kind reader for ${seconds}s on $(ls "$work/$kind" | wc -l) seeds"
  "$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 -print_final_stats=0 \
    -artifact_prefix="$work/" "$work/$kind" 2>"$work/$kind.log" || { tail -50 "$work/$kind.log"; exit 1; }
done
