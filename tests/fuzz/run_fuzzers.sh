#!/usr/bin/env bash
# Runs each fuzzer for a bounded time from fresh seeds plus the kept findings; fails on
# any finding, which libFuzzer leaves in FUZZ_BUILD/findings/ for tests/fuzz/regressions/.
#
#   tests/fuzz/run_fuzzers.sh FUZZ_BUILD SECONDS
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings="$build/findings"
mkdir -p "$findings" "$work/extract" "$work/import" "$work/agat" "$work/corpus-extract" \
  "$work/corpus-import" "$work/corpus-agat"
"$build/bin/make_seeds" "$work/extract" "$work/import" "$work/agat"
for target in extract import agat; do
  find "$here/regressions/$target" -type f ! -name '.keep' -exec cp {} "$work/$target/" \;
done
status=0
for target in extract import agat; do
  echo "fuzzing the ${target} run for ${seconds} s"
  if ! "$build/bin/${target}_fuzzer" -max_total_time="$seconds" -max_len=300000 -timeout=20 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/${target}-" \
      "$work/corpus-$target" "$work/$target" > "$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log"
    echo "the ${target} fuzzer found a fault; see $findings"
    status=1
  else
    grep -E '^(Done|stat::number_of_executed_units)' "$work/$target.log" || true
  fi
done
exit $status
