#!/usr/bin/env bash
# End-to-end tests of tivolen.exe under Wine and Xvfb.
#
#   e2e.sh prepare     make what the scenarios share: tivolen-cli (built from the
#                      native preset if missing) and the initialised Wine prefix
#   e2e.sh run NAME    run one scenario in a session of its own
#   e2e.sh list        names of the scenarios
#   e2e.sh clean       remove the shared Wine prefix
#   e2e.sh startup-time [RUNS]
#                      start the program RUNS times (default 5) in one session and
#                      print how long each start took (measured, not a test)
#
# CTest runs prepare, every scenario and clean (tests/e2e/CMakeLists.txt); the
# environment that lib.sh describes says where the program and the probe are.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
# One file of scenarios per area, each defining scenario_* functions.
for scenarios in "$here"/scenarios/*.sh; do
  source "$scenarios"
done

case "${1:-}" in
  prepare)
    e2e_require_tools
    e2e_require_cli
    e2e_template_create
    ;;
  run)
    name=${2:?scenario name}
    declare -F "scenario_${name//-/_}" >/dev/null || e2e_fail "no scenario $name"
    e2e_require_cli
    e2e_session_begin "$name"
    "scenario_${name//-/_}"
    e2e_log "PASS: $name"
    ;;
  list) e2e_scenarios ;;
  startup-time)
    e2e_require_tools
    e2e_session_begin startup-time
    measure_startup "${2:-5}"
    ;;
  clean) e2e_template_remove ;;
  *)
    sed -n '2,15p' "$0" >&2
    exit 2
    ;;
esac
