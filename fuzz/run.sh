#!/usr/bin/env bash
# Builds the settings fuzzer with clang and runs it for a bounded time (seconds, default
# 60), one worker per core. Any crash, leak, time-out or broken round trip fails the run
# and leaves the input in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
CXX=clang++ cmake -S . -B ../build/fuzz -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build ../build/fuzz -j"$(nproc)"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
findings=../build/fuzz/findings
mkdir -p "$findings"
# One fuzzer per core on a shared scratch corpus; the seeds stay as committed.
rm -f ../build/fuzz/run-*.log
pids=()
for ((i = 1; i <= $(nproc); i++)); do
  ../build/fuzz/settings_fuzzer -seed="$i" -max_total_time="$seconds" -max_len=20000 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" "$corpus" seeds >"../build/fuzz/run-$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 1; i <= ${#pids[@]}; i++)); do
  if ! wait "${pids[i - 1]}"; then
    tail -n 80 "../build/fuzz/run-$i.log" >&2
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "settings fuzzer: a finding; its input is in build/fuzz/findings" >&2
  exit 1
fi
runs=$(awk '/^Done [0-9]+ runs/ { n += $2 } END { print n }' ../build/fuzz/run-*.log)
echo "settings fuzzer: $runs runs in ${seconds} s on $(nproc) cores, no finding"
