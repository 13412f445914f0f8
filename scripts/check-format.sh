#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format (.clang-format) makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.cpp' '*.h' '*.h.in' | xargs clang-format --dry-run -Werror
echo "format: every C++ source is clang-formatted"
