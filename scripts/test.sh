#!/usr/bin/env bash
# Builds everything and runs every test: the native suite (with the IBus
# engine's scenarios under Xvfb), the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the language-file check, a
# short run of each fuzz target, the Windows program with its setup program
# and portable zip, and the end-to-end suite of tivolen.exe (and of the setup
# program) under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)

cmake --preset native
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs" -LE ibus
# The IBus engine typing into a GTK window under Xvfb: a scenario that fails
# is run once more, as the Wine suite's are.
ctest --preset native -j "$jobs" -L ibus --repeat until-pass:2

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# The fuzz targets of the file readers, a fixed number of inputs each, so
# that they keep building and keep passing.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"

cmake --preset windows
cmake --build --preset windows -j "$jobs"
# A scenario that fails is run once more: Wine on a display without a window
# manager fails now and then for reasons of its own. The failed run's output
# stays in the log above the second run.
ctest --preset windows --repeat until-pass:2
