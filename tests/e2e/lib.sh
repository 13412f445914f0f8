# Shared functions for driving tivolen.exe under Wine and Xvfb. Sourced by the
# end-to-end driver (tests/e2e/e2e.sh) and by scripts/run.sh.
#
# A session is one private X display (Xvfb), one private Wine prefix and one
# copy of the program folder; e2e_session_end (run on exit) ends everything of
# the session and removes its files.
#
# Inputs, from the environment:
#   TIVOLEN_DIST     folder with tivolen.exe and the files it reads (required)
#   TIVOLEN_PROBE    probe.exe (required)
#   TIVOLEN_CLI      native tivolen-cli (default <source>/build/native/tivolen-cli)
#   TIVOLEN_E2E_WORK where prefixes and sessions live (default /tmp/tivolen-e2e-$UID)
#   TIVOLEN_DOCUMENTATION_SITE  the address built into the first-run message
#                    (the build's setting; CTest passes it)
#   E2E_KEEP=1       keep the session folder (prefix, logs, screenshot) after the run
#   E2E_CLEAN_WORK=1 remove the whole TIVOLEN_E2E_WORK folder (template included)
#                    when the session ends

E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_SOURCE_DIR=$(cd "$E2E_LIB_DIR/../.." && pwd)
: "${TIVOLEN_CLI:=$E2E_SOURCE_DIR/build/native/tivolen-cli}"
: "${TIVOLEN_E2E_WORK:=/tmp/tivolen-e2e-$(id -u)}"

# Display numbers tried for Xvfb; kept away from the ones people use by hand.
: "${E2E_DISPLAY_FIRST:=70}"
: "${E2E_DISPLAY_LAST:=99}"
E2E_SCREEN_WIDTH=1280
E2E_SCREEN_HEIGHT=800

# Typing speed of xdotool, milliseconds between keys: a fast typist.
: "${E2E_TYPE_DELAY:=60}"

export WINEDEBUG=-all

E2E_SESSION=""
E2E_XVFB_PID=""
E2E_APP_PID=""
E2E_APP_DIR=""

e2e_log() { printf '[%s] %s\n' "$(date +%T)" "$*" >&2; }

e2e_fail() {
  e2e_log "FAIL: $*"
  e2e_diagnose
  exit 1
}

# What the screen held when something went wrong: the window list and a
# screenshot kept in the work folder.
e2e_diagnose() {
  [[ -n "$E2E_SESSION" && -n "${DISPLAY:-}" ]] || return 0
  e2e_log "top-level windows (class, rectangle, state, caption):"
  e2e_probe list 2>/dev/null | grep -v -e '^IME' -e '^Wine' -e '^tooltips' -e '^Shell_TrayWnd' >&2 || true
  local shot
  shot="$TIVOLEN_E2E_WORK/failed-$(basename "$E2E_SESSION").png"
  import -display "$DISPLAY" -window root "$shot" 2>/dev/null && e2e_log "screenshot: $shot"
  return 0
}

e2e_assert_eq() { # what expected actual
  [[ "$2" == "$3" ]] || e2e_fail "$1: expected [$2], got [$3]"
  e2e_log "ok: $1"
}

# Runs a command every 0.1 s until it succeeds or the timeout (seconds) passes.
e2e_poll() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + timeout))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

e2e_require_tools() {
  local tool missing=()
  for tool in wine wineboot wineserver Xvfb xdotool import compare convert od; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  ((${#missing[@]} == 0)) || e2e_fail "missing tools: ${missing[*]} (run scripts/setup.sh)"
  [[ -f "${TIVOLEN_DIST:-}/tivolen.exe" ]] || e2e_fail "no tivolen.exe in TIVOLEN_DIST (${TIVOLEN_DIST:-unset})"
  [[ -f "${TIVOLEN_PROBE:-}" ]] || e2e_fail "no probe.exe at TIVOLEN_PROBE (${TIVOLEN_PROBE:-unset})"
}

# The native converter predicts what the program types. Built from the native
# preset when it is not there yet.
e2e_require_cli() {
  [[ -x "$TIVOLEN_CLI" ]] && return 0
  e2e_log "building tivolen-cli (native preset)"
  (cd "$E2E_SOURCE_DIR" && cmake --preset native >/dev/null &&
    cmake --build --preset native --target tivolen-cli) >&2 ||
    e2e_fail "could not build tivolen-cli"
  [[ -x "$TIVOLEN_CLI" ]] || e2e_fail "no tivolen-cli at $TIVOLEN_CLI"
}

# --- display -----------------------------------------------------------------

# Starts Xvfb on the first free display number and exports DISPLAY.
e2e_display_start() {
  local n log="$E2E_SESSION/xvfb.log"
  for ((n = E2E_DISPLAY_FIRST; n <= E2E_DISPLAY_LAST; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" -nolisten tcp >"$log" 2>&1 &
    E2E_XVFB_PID=$!
    # Another run may take the same number at the same moment: Xvfb then
    # exits, and the next number is tried.
    if e2e_poll 10 e2e_display_ready ":$n"; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
  done
  e2e_fail "no free X display between :$E2E_DISPLAY_FIRST and :$E2E_DISPLAY_LAST"
}

# Ready when our own Xvfb holds the display: its lock file names its pid. A
# server that lost the race may still be alive for a moment while the
# winner already answers on the same number.
e2e_display_ready() {
  kill -0 "$E2E_XVFB_PID" 2>/dev/null || return 1
  [[ "$(tr -d ' \n' <"/tmp/.X${1#:}-lock" 2>/dev/null)" == "$E2E_XVFB_PID" ]] || return 1
  DISPLAY=$1 xdotool getdisplaygeometry >/dev/null 2>&1
}

# --- Wine prefix ---------------------------------------------------------------

# The initialised prefix that sessions copy (TIVOLEN_E2E_WORK may change after
# this file is sourced).
e2e_template() { echo "$TIVOLEN_E2E_WORK/template"; }

# One initialised prefix per suite run; each session copies it, so every
# session still starts from a fresh prefix without paying for wineboot.
e2e_template_create() {
  mkdir -p "$TIVOLEN_E2E_WORK"
  if [[ -f "$(e2e_template)/system.reg" ]]; then
    return 0
  fi
  e2e_log "initialising the Wine prefix template"
  local saved_session=$E2E_SESSION booted=1
  E2E_SESSION=$(mktemp -d "$TIVOLEN_E2E_WORK/template-boot.XXXXXX")
  e2e_display_start
  rm -rf "$(e2e_template).tmp"
  WINEPREFIX="$(e2e_template).tmp" wineboot -i >"$E2E_SESSION/wineboot.log" 2>&1 &&
    WINEPREFIX="$(e2e_template).tmp" wineserver -w || booted=0
  kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  E2E_XVFB_PID=""
  unset DISPLAY
  local log
  log=$(tail -5 "$E2E_SESSION/wineboot.log")
  rm -rf "$E2E_SESSION"
  E2E_SESSION=$saved_session
  ((booted)) || e2e_fail "wineboot failed: $log"
  mv "$(e2e_template).tmp" "$(e2e_template)"
}

e2e_template_remove() { rm -rf "$(e2e_template)" "$(e2e_template).tmp"; }

# --- session -------------------------------------------------------------------

# Starts a session: display, prefix, program folder at C:\tivolen.
e2e_session_begin() { # name
  e2e_require_tools
  trap e2e_session_end EXIT
  trap 'exit 130' INT TERM
  [[ -f "$(e2e_template)/system.reg" ]] || e2e_template_create
  E2E_SESSION=$(mktemp -d "$TIVOLEN_E2E_WORK/$1.XXXXXX")
  e2e_display_start
  export WINEPREFIX="$E2E_SESSION/prefix"
  cp -a "$(e2e_template)" "$WINEPREFIX"
  E2E_APP_DIR="$WINEPREFIX/drive_c/tivolen"
  mkdir -p "$E2E_APP_DIR"
  cp -a "$TIVOLEN_DIST"/. "$E2E_APP_DIR"/
  # An installer would have made the settings folder; the program never does.
  mkdir -p "$(dirname "$(e2e_settings_path)")"
  e2e_log "session $(basename "$E2E_SESSION") on display $DISPLAY"
}

e2e_session_end() {
  local status=$?
  if [[ -n "${WINEPREFIX:-}" && -d "${WINEPREFIX:-}" ]]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  if [[ -n "$E2E_XVFB_PID" ]]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  if [[ -n "$E2E_SESSION" && "${E2E_KEEP:-0}" != 1 ]]; then
    rm -rf "$E2E_SESSION"
  fi
  if [[ "${E2E_CLEAN_WORK:-0}" == 1 ]]; then
    rm -rf "$TIVOLEN_E2E_WORK"
  fi
  return "$status"
}

# --- programs --------------------------------------------------------------------

e2e_probe() { wine "$TIVOLEN_PROBE" "$@"; }

# Starts tivolen.exe from its folder (its working directory) with the given
# arguments; E2E_APP_PID is the process, whose exit status `wait` gives.
# Starts the program in the background: tivolen.exe from the program folder,
# or PROGRAM (a Windows path) in the working folder DIR. It writes the start-up
# report (TIVOLEN_STARTUP_REPORT, on Wine's Z: drive) into the session as the
# last step of start-up, after the hook is in. E2E_APP_PID is a shell that
# lives as long as the program; the file tivolen.pid names the program's own
# process, and tivolen.status receives its exit status.
e2e_app_start() {
  e2e_app_start_in "$E2E_APP_DIR" tivolen.exe "$@"
}

e2e_app_start_in() { # dir program [arguments...]
  local dir=$1 program=$2
  shift 2
  rm -f "$E2E_SESSION/startup.txt" "$E2E_SESSION/everyday.txt" "$E2E_SESSION/tivolen.status" \
    "$E2E_SESSION/tivolen.pid"
  (
    cd "$dir"
    TIVOLEN_STARTUP_REPORT="Z:${E2E_SESSION//\//\\}\\startup.txt" \
      TIVOLEN_EVERYDAY_REPORT="Z:${E2E_SESSION//\//\\}\\everyday.txt" wine "$program" "$@" &
    echo $! >"$E2E_SESSION/tivolen.pid"
    status=0
    wait $! || status=$?
    echo "$status" >"$E2E_SESSION/tivolen.status"
  ) >>"$E2E_SESSION/tivolen.log" 2>&1 &
  E2E_APP_PID=$!
}

# Waits until start-up has run to its end: the splash has been hidden and the
# start-up report written (a hidden helper window alone can also be the splash
# just before it is first shown, with the hook not yet in).
e2e_app_wait_started() {
  e2e_window_wait TForm1 "Tivolen v2.01" present 30
  e2e_window_wait TForm2 - hidden 30
  e2e_poll 30 test -s "$E2E_SESSION/startup.txt" || e2e_fail "start-up did not finish"
}

# Waits until the everyday model has loaded (the program writes the time it
# took, TIVOLEN_EVERYDAY_REPORT); fails when loading failed.
e2e_app_wait_everyday() {
  e2e_poll 30 test -s "$E2E_SESSION/everyday.txt" || e2e_fail "the everyday model did not load"
  local report
  report=$(tr -d '\r' <"$E2E_SESSION/everyday.txt")
  [[ $report =~ ^[0-9]+$ ]] || e2e_fail "the everyday model: $report"
  e2e_log "everyday model loaded in $report ms"
}

# Ends the program the way the user does, by closing its main window, so that
# it saves its settings; waits for the process to end.
e2e_app_close() {
  # Polled like every other look at the windows: a probe started while Wine
  # is busy can fail once without the window being gone.
  e2e_poll 10 e2e_probe close TForm1 "Tivolen v2.01" || e2e_fail "no main window to close"
  e2e_app_wait_exit 20 >/dev/null || e2e_fail "tivolen.exe did not end after its window was closed"
}

# Prints the exit status once the process has ended; fails after the timeout.
e2e_app_wait_exit() { # timeout
  e2e_poll "$1" e2e_pid_gone "$E2E_APP_PID" || return 1
  if [[ -s "$E2E_SESSION/tivolen.status" ]]; then
    cat "$E2E_SESSION/tivolen.status"
    return 0
  fi
  local status=0 # a program started otherwise than by e2e_app_start
  wait "$E2E_APP_PID" || status=$?
  echo "$status"
}

e2e_pid_gone() { ! kill -0 "$1" 2>/dev/null; }

# Notepad's font for the prefix: its default font has no Sinhala letters, and
# Wine's notepad does not fall back to one that has (for people and pictures;
# reading the text back does not need it).
e2e_notepad_font() { # face point_size
  wine reg add 'HKCU\Software\Microsoft\Notepad' /v lfFaceName /t REG_SZ /d "$1" /f >/dev/null 2>&1 &&
    wine reg add 'HKCU\Software\Microsoft\Notepad' /v iPointSize /t REG_DWORD /d $(($2 * 10)) /f >/dev/null 2>&1 ||
    e2e_log "could not set notepad's font"
}

e2e_notepad_start() {
  wine notepad.exe >>"$E2E_SESSION/notepad.log" 2>&1 &
  e2e_window_wait Notepad - visible 30
}

# Clicks into notepad's text so that Wine makes it the foreground window (there
# is no window manager; X focus alone does not move Windows' foreground). The
# pointer stays there: with no window manager X gives the keys to the window
# under the pointer, and Wine hears none over the bare root window. The spot
# is 30, 80 into notepad unless given; the tray's balloon lies over that one.
e2e_notepad_focus() { # [x y] inside notepad
  local window X Y
  window=$(xdotool search --onlyvisible --class notepad.exe | head -1)
  [[ -n "$window" ]] || e2e_fail "notepad has no visible X window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + ${1:-30})) $((Y + ${2:-80})) click 1
  e2e_poll 10 e2e_foreground_is Notepad || e2e_fail "notepad did not become the foreground window"
}

e2e_foreground_is() { # class
  local line
  line=$(e2e_probe foreground) || return 1
  [[ "${line%%$'\t'*}" == "$1" ]]
}

e2e_type() { xdotool type --delay "$E2E_TYPE_DELAY" -- "$1"; }

e2e_key() { xdotool key --delay "$E2E_TYPE_DELAY" "$@"; }

# Scroll Lock as the user presses it. Wine keeps its Scroll Lock toggle in step
# with X's lock modifier, which Xvfb's keymap lacks (and keymap changes did
# not take on Xvfb here): at the next key Wine would send a Scroll Lock press of its own to
# "correct" the toggle, and the program would switch back. An injected press
# and release puts Wine's toggle back first; the program acts on no injected
# key, so it still sees exactly one toggle-key press.
e2e_scroll_lock() {
  xdotool key Scroll_Lock
  e2e_probe inject-key 145 || e2e_fail "could not inject the Scroll Lock reset"
}

# --- windows ---------------------------------------------------------------------

e2e_window_state() { e2e_probe window "$1" "$2" || true; }

e2e_window_wait() { # class caption state timeout_s
  # The probe waits itself; a probe that failed early (Wine busy starting it)
  # is started again while the time lasts.
  local deadline=$((SECONDS + $4))
  until e2e_probe window "$1" "$2" "$3" $(($4 * 1000)) >/dev/null; do
    ((SECONDS < deadline)) ||
      e2e_fail "window $1 \"$2\" not $3 within $4 s (it is $(e2e_window_state "$1" "$2"))"
    sleep 0.2
  done
}

# Checks that a window keeps a state for a while: for "stays hidden" claims
# that a poll for the state alone would accept too early.
e2e_window_stays() { # class caption state seconds
  local deadline=$((SECONDS + $4)) state
  while ((SECONDS < deadline)); do
    state=$(e2e_window_state "$1" "$2")
    [[ "$state" == "$3" ]] || e2e_fail "window $1 \"$2\" became $state, expected it to stay $3"
    sleep 0.2
  done
}

# Text of a message box, waiting for it to appear.
e2e_msgbox_text() { # caption timeout_s
  e2e_probe msgbox "$1" $(($2 * 1000)) || e2e_fail "no message box \"$1\" within $2 s"
}

e2e_msgbox_dismiss() { # caption
  e2e_probe msgbox-ok "$1" 5000 >/dev/null || e2e_fail "no message box \"$1\" to dismiss"
  e2e_window_wait '#32770' "$1" absent 10
}

# Clicks the centre of a child control of a window, found by class and text
# (- for any text).
e2e_control_click() { # window_class window_caption child_class child_text
  local line l t r b
  line=$(e2e_probe children "$1" "$2" | awk -F'\t' -v c="$3" -v t="$4" \
    'tolower($1) == tolower(c) && (t == "-" || $4 == t) { print $2; exit }')
  [[ -n "$line" ]] || e2e_fail "no $3 \"$4\" in $1 \"$2\""
  read -r l t r b <<<"$line"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
}

# --- typing and its prediction ---------------------------------------------------

# What tivolen-cli says the program leaves in a window for romanized input, as
# code points. Run in the program folder so that it reads the same files. The
# converter leaves out the line end that ends its input, so one is added: a
# line end that the input itself ends with is then typed.
e2e_predict() { # input [language_file [type options...]]
  local out
  out=$(cd "$E2E_APP_DIR" && printf '%s\n' "$1" | "$TIVOLEN_CLI" type -l "${2:-code.txt}" --codepoints "${@:3}") ||
    e2e_fail "tivolen-cli type failed for [$1]"
  echo "$out" | xargs
}

# Code points of text typed with the program in English mode (ASCII only).
e2e_ascii_codepoints() {
  printf '%s' "$1" | od -An -tx1 -v | xargs -n1 | awk '{ printf "%sU+00%s", sep, toupper($1); sep = " " }'
  echo
}

e2e_join() { echo "$*" | xargs; }

# Types romanized text one key at a time, waiting after each key until
# notepad holds what tivolen-cli predicts for the keys so far: for checks
# that want to see each step.
e2e_type_checked() { # text language_file
  local i
  for ((i = 1; i <= ${#1}; i++)); do
    e2e_type "${1:i-1:1}"
    e2e_expect_notepad "after \"${1:0:i}\"" "$(e2e_predict "${1:0:i}" "$2")" quiet
  done
  e2e_log "ok: \"${1//$'\n'/\\n}\" typed key by key"
}

# Waits until notepad holds exactly the expected code points (for 15 s, or
# E2E_NOTEPAD_WAIT_MS); fails with both texts otherwise.
e2e_expect_notepad() { # what expected_codepoints [quiet]
  local actual
  if actual=$(e2e_probe notepad-text --codepoints --expect "$2" --timeout "${E2E_NOTEPAD_WAIT_MS:-15000}"); then
    [[ "${3:-}" == quiet ]] || e2e_log "ok: $1"
    return 0
  fi
  e2e_fail "$1: notepad holds [$actual], expected [$2] ($(e2e_probe notepad-text))"
}

# --- settings file ----------------------------------------------------------------

e2e_settings_path() { echo "$WINEPREFIX/drive_c/ProgramData/tivolen/settings.ini"; }

# The 27-byte record as hex, from the defaults with fields changed by
# name=value (numbers in decimal, LanguageFile a name of up to 20 bytes).
e2e_settings_record() {
  local -a b=(00 01 08 63 6f 64 65 2e 74 78 74 00 00 00 00 00 00 00 00 00 00 00 00 01 01 90 00)
  local kv key value i
  for kv in "$@"; do
    key=${kv%%=*} value=${kv#*=}
    case $key in
      StartSinhala) b[0]=$(printf %02x "$value") ;;
      ShowHelper) b[1]=$(printf %02x "$value") ;;
      OutputEngine) b[23]=$(printf %02x "$value") ;;
      StartMinimized) b[24]=$(printf %02x "$value") ;;
      ShifterKey) b[25]=$(printf %02x "$value") ;;
      SmartSwitch) b[26]=$(printf %02x "$value") ;;
      LanguageFile)
        b[2]=$(printf %02x "${#value}")
        for ((i = 0; i < 20; i++)); do
          if ((i < ${#value})); then b[3 + i]=$(printf %02x "'${value:i:1}"); else b[3 + i]=00; fi
        done
        ;;
      *) e2e_fail "unknown settings field $key" ;;
    esac
  done
  echo "${b[*]}"
}

e2e_settings_write_hex() { # "00 01 ..." (any number of bytes; empty for an empty file)
  local hex escaped=""
  for hex in $1; do escaped+="\\x$hex"; done
  printf "$escaped" >"$(e2e_settings_path)"
}

e2e_settings_hex() {
  [[ -f "$(e2e_settings_path)" ]] || { echo "(no settings file)"; return 0; }
  od -An -tx1 -v "$(e2e_settings_path)" | xargs
}

# --- tray icon -------------------------------------------------------------------
# Without a shell, Wine shows notification icons in its own "Wine System Tray"
# window, one child window per icon: a screenshot of that child is the picture
# the program set.

# Screenshot of the program's tray icon; prints the file name. Waits for the
# picture to settle, since a mode change repaints it a moment later.
e2e_tray_capture() { # name
  local rect l t r b tries out="$E2E_SESSION/tray-$1.png" previous="$E2E_SESSION/tray-$1.previous.png"
  rect=$(e2e_probe children __winex11_standalone_tray - | awk -F'\t' 'tolower($1) == "__winex11_tray_icon" { print $2; exit }')
  [[ -n "$rect" ]] || e2e_fail "no tray icon window"
  read -r l t r b <<<"$rect"
  import -display "$DISPLAY" -window root -crop "$((r - l))x$((b - t))+$l+$t" +repage "$out"
  for ((tries = 0; tries < 20; tries++)); do
    sleep 0.2
    cp "$out" "$previous"
    import -display "$DISPLAY" -window root -crop "$((r - l))x$((b - t))+$l+$t" +repage "$out"
    [[ "$(e2e_image_distance "$out" "$previous")" == 0 ]] && break
  done
  rm -f "$previous"
  echo "$out"
}

# Number of pixels that differ between two pictures of the same size.
e2e_image_distance() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Root mean square difference of two pictures of the same size, 0 to 1.
e2e_image_rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true; }

# Root mean square difference (0 to 1) of a capture with an icon file of the
# program drawn on the capture's background at the capture's centre.
e2e_icon_distance() { # capture icon_file
  local background size
  background=$(convert "$1" -format '%[pixel:p{0,0}]' info:)
  size=$(convert "$1" -format '%wx%h' info:)
  convert "ico:$2" -thumbnail 16x16 -background "$background" -flatten \
    -gravity center -extent "$size" "$E2E_SESSION/icon-reference.png"
  e2e_image_rmse "$1" "$E2E_SESSION/icon-reference.png"
}

# The capture shows the icon file `name` rather than the other mode's icon.
e2e_tray_expect_picture() { # what capture si|en
  local other=si
  [[ $3 == si ]] && other=en
  local near far
  near=$(e2e_icon_distance "$2" "$E2E_APP_DIR/$3")
  far=$(e2e_icon_distance "$2" "$E2E_APP_DIR/$other")
  awk -v a="$near" -v b="$far" 'BEGIN { exit !(a < b) }' ||
    e2e_fail "$1: the tray shows \"$other\" rather than \"$3\" (distance $near to $3, $far to $other)"
  e2e_log "ok: $1 (distance $near to $3, $far to $other)"
}

# The first capture looks more like the second than like the third. (Not
# equality: Wine blends the edge of a new tray picture over the old one.)
e2e_tray_expect_closer() { # what capture like unlike
  local near far
  near=$(e2e_image_rmse "$2" "$3")
  far=$(e2e_image_rmse "$2" "$4")
  awk -v a="$near" -v b="$far" 'BEGIN { exit !(a < b) }' ||
    e2e_fail "$1: distance $near to $(basename "$3"), $far to $(basename "$4")"
  e2e_log "ok: $1 (distance $near to $(basename "$3"), $far to $(basename "$4"))"
}
