#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# every test: unit, window (offscreen) and end-to-end (a private Xvfb session), then a
# bounded run of the settings fuzzer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
hv_install_deps test

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DHV_SANITIZE=ON -DHV_WERROR=ON -DHV_TESTS=ON >/dev/null
cmake --build build/test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/test --output-on-failure
fuzz/run.sh 60
