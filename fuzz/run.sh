#!/usr/bin/env bash
# Builds the number conversion fuzzer and runs it.
# Usage: fuzz/run.sh [seconds, default 60] [build dir, default build/fuzz]
# Prints a one-line summary; exits non-zero when the fuzzer finds a mismatch or a
# crash, after printing its whole log; the input that caused it is left in the
# build dir as crash-* (or timeout-*, oom-*).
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

# New inputs go to a working corpus in the build dir; the seeds stay as they are. libFuzzer's
# progress lines go to fuzz.log there; the log is shown in full only when something was found.
mkdir -p "$build/corpus"
log="$build/fuzz.log"
cd "$build"
status=0
"$build/number_fuzz" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$root/fuzz/number.dict" -artifact_prefix="$build/" \
  "$build/corpus" "$root/fuzz/corpus" >"$log" 2>&1 || status=$?

# libFuzzer ends a clean run with "Done <runs> runs in <seconds> second(s)".
done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n1 || true)
corpus=$(find "$build/corpus" -type f | wc -l)
if [ "$status" -eq 0 ] && [ -n "$done_line" ]; then
  read -r _ runs _ _ secs _ <<<"$done_line"
  echo "fuzz: $runs inputs in $secs s, nothing found ($corpus inputs in the working corpus;" \
    "log: $log)"
  exit 0
fi
cat "$log"
echo "fuzz: FOUND SOMETHING (exit status $status); the input is in $build (crash-*, timeout-*," \
  "oom-*); log: $log" >&2
[ "$status" -ne 0 ] || status=1  # no summary line: something went wrong all the same
exit "$status"
