#!/usr/bin/env bash
# Builds the number conversion fuzzer and runs it.
# Usage: fuzz/run.sh [seconds, default 60] [build dir, default build/fuzz]
# Exits non-zero when the fuzzer finds a mismatch or a crash; the input that
# caused it is left in the build dir as crash-* (or timeout-*, oom-*).
set -euo pipefail

seconds="${1:-60}"
build="${2:-build/fuzz}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root/src" -I"$root/tests/unit" \
  "$root/fuzz/number_fuzz.cpp" \
  "$root/tests/unit/number_reference.cpp" \
  "$root"/src/support/number*.cpp \
  -o "$build/number_fuzz"

# New inputs go to a working corpus in the build dir; the seeds stay as they are.
mkdir -p "$build/corpus"
cd "$build"
"$build/number_fuzz" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$root/fuzz/number.dict" -artifact_prefix="$build/" \
  "$build/corpus" "$root/fuzz/corpus"
