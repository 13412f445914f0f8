#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format (.clang-format) makes
# of it. Templates (*.h.in) are left out: clang-format breaks their @NAME@.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
echo "format: every C++ source is clang-formatted"
