#!/usr/bin/env bash
# Checks the C++ files' format, builds the test configuration (AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs every test: unit, window (offscreen) and end-to-end
# (a private Xvfb session), then a bounded run of the settings fuzzer. One failing part
# does not skip the others: all run, and the script fails at the end, saying which failed.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
hv_install_deps test
failed=()

hv_step "Checking the format of the C++ files (.clang-format)"
tools/check_format.sh || failed+=("the format check (tools/check_format.sh --fix mends it)")

hv_step "Configuring the test build (build/test)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DHV_SANITIZE=ON -DHV_WERROR=ON -DHV_TESTS=ON >/dev/null
hv_step "Building with sanitizers (the first build takes about 15 minutes on two cores)"
cmake --build build/test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
hv_step "Running the tests"
ctest --test-dir build/test --output-on-failure || failed+=("ctest (see the failures above)")
hv_step "Fuzzing the settings loader for a minute"
fuzz/run.sh 60 || failed+=("the settings fuzzer")
if [ ${#failed[@]} -gt 0 ]; then
  printf 'test.sh: failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "test.sh: every test passed"
