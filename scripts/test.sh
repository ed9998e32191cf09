#!/usr/bin/env bash
# The README's test command, which CI runs too. Fails when any step fails:
#  1. builds everything into ./build with warnings as errors and runs every test, among them
#     a replay of every fuzz target's saved corpus (fuzz/corpus/) through a plain driver;
#  2. runs the window and command-line tests again under a decimal-comma locale (de_DE.UTF-8):
#     every number text must stay as on an English desktop;
#  3. builds the tests that need no window into ./build-sanitize with the address and
#     undefined-behaviour sanitizers and runs them;
#  4. builds the solutions library's tests into ./build-tsan with the thread sanitizer and runs
#     them: the many-group comparison and the chance test after rotation run on threads; and
#     the bootstrap's test of one thread against two;
#  5. builds the Debian package and runs it from a scratch root;
#  6. builds the web page into ./build-web (WebAssembly, warnings as errors) and runs its
#     tests under Node: the module against tandelo-calc of step 1, and the page in Debian's
#     Chromium, headless, driven by playwright-core (npm; it fetches no browser of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# Each step's heading says how long the run has taken so far, to see where CI spends its time.
step() { printf '\n== %s (%d:%02d so far)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }

scripts/setup.sh

# The three native builds below are what takes the time, on two cores; so each is a unity build
# (a target's sources compiled in batches of 16, which reads the headers and makes the matrix
# templates once per batch, not once per file), and carries debug information as line tables
# only (-g1): enough for a backtrace and for the sanitizers' reports to name file and line, at
# two thirds of the compile time of full debug information. The web page's build still
# compiles each file of the libraries on its own. Configure ./build with
# -DCMAKE_UNITY_BUILD=OFF to compile each file of it alone, as while editing one.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
step "Build with warnings as errors, and every test"
scripts/build.sh -DTANDELO_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "${unity[@]}"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$jobs"

# The programs never read or write a number by the locale; a German desktop, whose decimal
# mark is a comma, shows whether anything does. Only the tests of what a user runs, which the
# locale could reach; they take seconds.
step "Window and command-line tests on a decimal-comma desktop (de_DE.UTF-8)"
if [ "$(LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" != "," ]; then
  echo "The locale de_DE.UTF-8 is missing; scripts/setup.sh makes it." >&2
  exit 1
fi
LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build --output-on-failure --parallel "$jobs" --label-regex '^(window|command-line)$'

# Without the windows, tests/ holds exactly the tests of the libraries and the command line.
# Lightly optimised (-O1, as the sanitizers' makers advise): unoptimised, the matrix code runs
# some twenty times slower, and the solutions library's tests took 8 minutes instead of 23
# seconds. The sanitizers stop at the first error they find.
step "Tests without windows, with address and undefined-behaviour sanitizers"
if [ ! -f build-sanitize/CMakeCache.txt ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DTANDELO_SANITIZE=ON -DTANDELO_BUILD_GUI=OFF -DTANDELO_BUILD_BENCH=OFF -DTANDELO_WARNINGS_AS_ERRORS=ON \
    -DTANDELO_WHOLE_TEST_PROGRAMS=ON "${unity[@]}"
fi
cmake --build build-sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

# Only the libraries that start threads, and their tests: about a minute to build on two
# cores, seconds to run.
step "Solutions library and bootstrap tests with the thread sanitizer"
if [ ! -f build-tsan/CMakeCache.txt ]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
    -DTANDELO_BUILD_GUI=OFF -DTANDELO_BUILD_BENCH=OFF -DTANDELO_WARNINGS_AS_ERRORS=ON "${unity[@]}"
fi
cmake --build build-tsan --parallel "$jobs" --target tandelo_solutions_tests tandelo_bootstrap_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/tests/solutions/tandelo_solutions_tests
# The bootstrap's replicates on threads: its test of one thread against two, which is small.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/tests/factoring/tandelo_bootstrap_tests \
  --gtest_filter='Bootstrap.SameFiguresOnOneThreadAndTwo'

step "Debian package"
scripts/check_package.sh build

step "Web page: the WebAssembly module against tandelo-calc, and the page in headless Chromium"
scripts/web.sh --build-only -DTANDELO_WARNINGS_AS_ERRORS=ON
scripts/setup.sh --no-recommends chromium
(cd web && npm ci --no-audit --no-fund --loglevel=error)
TANDELO_CALC=build/cli/tandelo-calc node --test web/tests/

step "All passed"
