#!/usr/bin/env bash
# Fails when an #include under src/ points up the layers:
#   engine ← platform ← settings ← input ← harness (tests and tools) / app
#   engine ← ibus (the Linux front end: the engine layer only)
# Each folder may include itself and the folders listed for it below.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [engine]="engine"
  [platform]="engine platform"
  [settings]="engine platform settings"
  [input]="engine platform settings input"
  [harness]="engine platform settings input harness"
  [app]="engine platform settings input app"
  [ibus]="engine ibus"
)

status=0
for layer in "${!allowed[@]}"; do
  [[ -d src/$layer ]] || continue
  while IFS=: read -r file line include; do
    target=${include#*\"}
    target=${target%%/*}
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "$file:$line: src/$layer may not include ${include#*#include }" >&2
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include\s+"[^"]+/' "src/$layer" || true)
done
[[ $status -eq 0 ]] && echo "layers: every include under src/ points down"
exit $status
