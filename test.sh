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

# Nothing the tests start may touch the user's home (each test has one of its own): what it
# holds, but for this tree and its builds, is listed before and after, and any difference
# fails the run.
home_listing() { find "$HOME" -xdev -path "$PWD" -prune -o -printf '%y %m %U %s %T@ %p\n' 2>/dev/null | LC_ALL=C sort; }
home_before=
if [ -n "${HOME:-}" ] && [ "$HOME" != / ] && [ -d "$HOME" ]; then
  home_before=$(mktemp)
  home_listing >"$home_before"
fi

hv_step "Checking the format of the C++ files (.clang-format)"
tools/check_format.sh || failed+=("the format check (tools/check_format.sh --fix mends it)")
hv_step "Checking that every text is translated (translations/)"
tools/check_translations.sh || failed+=("the translations (tools/check_translations.sh --update, then translate)")

hv_step "Configuring the test build (build/test)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DHV_SANITIZE=ON -DHV_WERROR=ON -DHV_TESTS=ON >/dev/null
hv_step "Building with sanitizers (the first build takes about 15 minutes on two cores)"
cmake --build build/test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
hv_step "Running the tests"
ctest --test-dir build/test --output-on-failure || failed+=("ctest (see the failures above)")
skipped=$(tools/skipped_tests.sh build/test)
if [ -n "$skipped" ]; then
  echo "Skipped, each with its reason (docs/testing.md says which tests need root):"
  printf '%s\n' "$skipped"
fi
hv_step "Fuzzing the settings loader for a minute"
fuzz/run.sh 60 || failed+=("the settings fuzzer")
if [ -n "$home_before" ]; then
  hv_step "Checking that the tests left $HOME as it was"
  if ! changes=$(home_listing | diff "$home_before" - | grep '^[<>]'); then
    echo "nothing in $HOME changed"
  else
    printf '%s\n' "$changes" | head -n 40 >&2
    failed+=("the home check: the tests changed $HOME (above: < before, > after)")
  fi
  rm -f "$home_before"
fi
if [ ${#failed[@]} -gt 0 ]; then
  printf 'test.sh: failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "test.sh: every test passed"
