#!/usr/bin/env bash
# Sets up, builds tivolen.exe and runs it under Wine with notepad to type into.
#
# On a Linux desktop (DISPLAY set): notepad and tivolen.exe start in a Wine
# prefix kept in ~/.local/share/tivolen-wine (TIVOLEN_WINEPREFIX overrides).
# Type romanized Sinhala into notepad; Scroll Lock switches Sinhala on and off;
# closing the Tivolen window ends the program.
#
# Without a display: a virtual display, notepad and tivolen.exe in Sinhala
# mode in a throw-away prefix; a demo phrase (TIVOLEN_DEMO_TEXT overrides) is
# typed, and the romanized input and the Sinhala text that notepad then holds
# are printed. A screenshot is left beside the program folder (build/windows/demo.png).
#
# With TIVOLEN_DIST and TIVOLEN_PROBE set (a build of your own), nothing is
# built. On Windows, run tivolen.exe from build/windows/dist (or a copy of it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
if [[ -z "${TIVOLEN_DIST:-}" || -z "${TIVOLEN_PROBE:-}" ]]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows
  export TIVOLEN_DIST="$PWD/build/windows/dist"
  export TIVOLEN_PROBE="$PWD/build/windows/tests/e2e/probe.exe"
fi
source tests/e2e/lib.sh

run_on_desktop() {
  export WINEPREFIX="${TIVOLEN_WINEPREFIX:-$HOME/.local/share/tivolen-wine}"
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    e2e_log "preparing the Wine prefix $WINEPREFIX (once)"
    wineboot -i >/dev/null 2>&1
  fi
  local app_dir="$WINEPREFIX/drive_c/tivolen"
  mkdir -p "$app_dir" "$WINEPREFIX/drive_c/ProgramData/tivolen"
  cp -a "$TIVOLEN_DIST"/. "$app_dir"/
  e2e_notepad_font LKLUG 16
  wine notepad.exe >/dev/null 2>&1 &
  e2e_log "Tivolen is starting. Type romanized Sinhala into notepad; Scroll Lock"
  e2e_log "switches Sinhala on and off. Close the Tivolen window to end."
  # Wine keeps its Scroll Lock toggle in step with X's lock modifier and sends
  # a correcting press when they differ, which switches the mode back.
  e2e_log "If Sinhala switches off again at the next key, Wine is putting Scroll"
  e2e_log "Lock back in step with your X keymap: choose another language shifter"
  e2e_log "key in the Tivolen window (click the box, press the key, Set)."
  # "conf" shows the main window even while "Start minimized" is ticked.
  (cd "$app_dir" && wine tivolen.exe conf) >/dev/null 2>&1 || true
  wineserver -k || true
}

# Prints notepad's text once it has stopped changing.
settled_notepad_text() {
  local previous="" current
  for _ in $(seq 50); do
    sleep 0.3
    current=$(e2e_probe notepad-text)
    [[ -n "$current" && "$current" == "$previous" ]] && break
    previous=$current
  done
  printf '%s\n' "$current"
}

run_demo() {
  local text="${TIVOLEN_DEMO_TEXT:-mama sixhala liyanavaa}"
  export TIVOLEN_E2E_WORK
  TIVOLEN_E2E_WORK=$(mktemp -d /tmp/tivolen-demo.XXXXXX)
  export E2E_CLEAN_WORK=1
  e2e_log "no display: running a demo on a virtual display (the first Wine start takes a while)"
  e2e_session_begin demo
  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=1)"
  e2e_notepad_font LKLUG 16
  e2e_notepad_start
  e2e_app_start
  e2e_app_wait_started
  e2e_notepad_focus
  e2e_type "$text"
  local result
  result=$(settled_notepad_text)
  local shot
  shot="$(dirname "$TIVOLEN_DIST")/demo.png"
  import -display "$DISPLAY" -window root "$shot"
  printf 'Typed (romanized): %s\n' "$text"
  printf 'Notepad now holds: %s\n' "$result"
  printf 'Screenshot:        %s\n' "$shot"
}

if [[ -n "${DISPLAY:-}" ]]; then
  run_on_desktop
else
  run_demo
fi
