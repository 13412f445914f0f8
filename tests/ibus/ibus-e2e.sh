#!/usr/bin/env bash
# One end-to-end scenario of the IBus engine:
#
#   ibus-e2e.sh SCENARIO
#
# Runs in a D-Bus session of its own with private HOME and XDG folders, an
# Xvfb display found with -displayfd and an ibus-daemon that knows only the
# installed engine; a GTK window with GTK_IM_MODULE=ibus gets the keys from
# xdotool, and its text is compared with tivolen-cli. Needs:
#   TIVOLEN_IBUS_PREFIX  the prefix the engine was installed under
#   TIVOLEN_CLI          the native tivolen-cli
#   TIVOLEN_IBUS_WORK    where the run's folders go (removed after a pass)
#
#   ibus-e2e.sh picture OUT.png
#
# takes the README's picture instead: everyday spelling in the GTK window
# with the candidate list that IBus's own panel draws.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The GTK and IBus bindings are Debian's own Python's.
py=/usr/bin/python3

if [[ ${TIVOLEN_IBUS_INNER:-} != 1 ]]; then
  scenario=${1:?usage: ibus-e2e.sh SCENARIO}
  mkdir -p "${TIVOLEN_IBUS_WORK:?}"
  work=$(mktemp -d "$TIVOLEN_IBUS_WORK/$scenario.XXXXXX")
  mkdir -p "$work"/{home,config,data,cache,run}
  chmod 700 "$work/run"
  status=0
  env TIVOLEN_IBUS_INNER=1 TIVOLEN_WORK="$work" HOME="$work/home" \
    XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    XDG_RUNTIME_DIR="$work/run" \
    dbus-run-session -- "$0" "$@" || status=$?
  if ((status == 0)); then
    rm -rf "$work"
  else
    echo "--- ibus-daemon's log:" && cat "$work/daemon.log" 2>/dev/null || true
    echo "--- kept in $work"
  fi
  exit $status
fi

work=$TIVOLEN_WORK
prefix=${TIVOLEN_IBUS_PREFIX:?}
cli=${TIVOLEN_CLI:?}
data=$prefix/share/tivolen
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs "$@" until it succeeds, every 0.1 s for at most $1 seconds.
poll() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

start_display() {
  Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  poll 20 grep -q '[0-9]' "$work/display" || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
}

engine_listed() { ibus list-engine 2>/dev/null | grep -q 'tivolen'; }

start_daemon() {
  IBUS_COMPONENT_PATH="$prefix/share/ibus/component:/usr/share/ibus/component" \
    ibus-daemon --config=disable --cache=none --emoji-extension=disable --panel="$panel" \
    >"$work/daemon.log" 2>&1 &
  daemon=$!
  pids+=("$daemon")
  poll 20 engine_listed || fail "ibus-daemon does not list the engine"
}

# The window's text in $text, and its preedit in $preedit.
read_app() {
  rm -f "$work/out"
  kill -USR1 "$app"
  poll 5 test -e "$work/out" || fail "the test window does not answer"
  preedit=$(cat "$work/out.preedit")
  text=$(cat "$work/out")
}

# Waits until the window's text is $1.
expect_text() {
  local expected=$1 seconds=${2:-10}
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    read_app
    [[ $text == "$expected" ]] && return 0
    sleep 0.1
  done
  echo "expected: $expected" >&2
  echo "got:      $text" >&2
  echo "expected: $(printf %s "$expected" | od -An -tx1 | tr -s ' \n' ' ')" >&2
  echo "got:      $(printf %s "$text" | od -An -tx1 | tr -s ' \n' ' ')" >&2
  fail "the window's text is not what tivolen-cli types"
}

# Starts the GTK window and selects the engine; returns once a letter
# typed there becomes the engine's preedit (the daemon starts the engine's
# process on demand, and keys pass untouched until it answers).
start_app() {
  GTK_IM_MODULE=ibus "$py" "$here/gtk_app.py" "$work/out" 2>"$work/app.log" &
  app=$!
  pids+=("$app")
  local window
  window=$(poll 20 xdotool search --onlyvisible --name tivolen-ibus-test | head -n1) ||
    fail "the test window did not appear"
  xdotool windowfocus --sync "$window"
  ibus engine tivolen
  local tries=100
  while ((tries-- > 0)); do
    xdotool type a
    sleep 0.2
    read_app
    if [[ -n $preedit ]]; then
      # The engine has it: Escape commits the letter as typed.
      xdotool key Escape
      expect_text a
      xdotool key BackSpace
      expect_text ""
      return 0
    fi
    [[ -z $text ]] && continue
    xdotool key BackSpace
    expect_text ""
  done
  fail "the engine never took a key"
}

use_everyday() {
  mkdir -p "$XDG_CONFIG_HOME/tivolen"
  printf 'Spelling=everyday\n' >"$XDG_CONFIG_HOME/tivolen/options.ini"
}

cli_type() { "$cli" type -l "$data/code.txt" "$@" --model "$data"; }

# The engine's process, a child of this run's daemon.
engine_pid() { pgrep -P "$daemon" -f ibus-tivolen; }

scenario_exact_keys() {
  local text="mama sixhala liyanavaa "
  start_app
  xdotool type --delay 20 "$text"
  expect_text "$(cli_type <<<"$text")"
}

scenario_everyday() {
  use_everyday
  local text="mama gedara yanawa "
  start_app
  xdotool type --delay 20 "$text"
  expect_text "$(cli_type --spelling everyday <<<"$text")"
}

# The candidates of letters $1 as tivolen-cli lists them, one a line.
candidates() {
  local letters=$1
  shift
  "$cli" candidates --spelling everyday -l "$data/code.txt" --model "$data" "$@" <<<"$letters" |
    tr '\t' '\n'
}

scenario_digit_picks() {
  use_everyday
  start_app
  xdotool type --delay 20 "mama2 "
  expect_text "$(candidates mama | sed -n 2p) "
}

# Whether learned.txt keeps the pick of $2 for letters $1, chosen $3 times.
learned() {
  grep -q "^pick	$1	$2	$3	" "$XDG_DATA_HOME/tivolen/learned.txt" 2>/dev/null
}

scenario_pick_survives_restart() {
  use_everyday
  local memory=$XDG_DATA_HOME/tivolen
  # A reading the dictionary lacks, picked twice, becomes the writer's own
  # word and comes first: what tivolen-cli types with the memory then
  # differs from what it types without it, so the test proves something.
  local letters=tivolen word round number
  # The second last is the exact keys' reading.
  word=$(candidates $letters | tail -n2 | head -n1)
  start_app
  for round in 1 2; do
    number=$(candidates $letters --user-data "$memory" | grep -nxF "$word" | cut -d: -f1)
    [[ -n $number ]] || fail "$word is not listed"
    xdotool type --delay 20 "$letters$number "
    expect_text "$word "
    poll 15 learned $letters "$word" "$round" || fail "learned.txt does not keep pick $round"
    # Cleared, the caret moved: the next word follows no sentence, as in
    # tivolen-cli's list.
    xdotool key ctrl+a BackSpace
    expect_text ""
  done
  local taught untaught
  taught=$(cli_type --spelling everyday --user-data "$memory" <<<"$letters ")
  untaught=$(cli_type --spelling everyday <<<"$letters ")
  [[ $taught != "$untaught" ]] || fail "two picks change nothing in tivolen-cli"
  local pid
  pid=$(engine_pid) || fail "no engine process"
  kill -KILL "$pid"
  poll 10 bash -c "! kill -0 $pid 2>/dev/null" || fail "the engine did not end"
  xdotool key ctrl+a BackSpace
  expect_text ""
  # The daemon starts the engine again when it is asked for.
  ibus engine tivolen
  local tries=50
  until engine_pid >/dev/null; do
    ((tries-- > 0)) || fail "the engine did not start again"
    sleep 0.2
    ibus engine tivolen
  done
  xdotool type --delay 20 "$letters "
  expect_text "$taught" 20
}

scenario_password_field() {
  use_everyday
  local result
  # The lookup tables are the context's to show: the Python client sees them.
  result=$("$py" "$here/ibus_client.py" tivolen --keys "m a m a space")
  [[ $result == *'"tables": 0'* ]] && fail "no list in an ordinary field: $result"
  rm -rf "$XDG_DATA_HOME/tivolen"
  result=$("$py" "$here/ibus_client.py" --password tivolen --keys "m a m a 2 space g e d a r a space")
  [[ $result == *'"tables": 0'* ]] || fail "a list in a password field: $result"
  # What the memory would write comes a few seconds after a change.
  sleep 5
  [[ ! -e $XDG_DATA_HOME/tivolen/learned.txt ]] || fail "learned.txt written for a password field"
}

scenario_forget_what_it_taught() {
  use_everyday
  local memory=$XDG_DATA_HOME/tivolen word
  word=$(candidates mama | sed -n 2p)
  "$py" "$here/ibus_client.py" tivolen --keys "m a m a 2 space" >/dev/null
  poll 15 learned mama "$word" 1 || fail "learned.txt does not keep the pick"
  "$py" "$here/ibus_client.py" tivolen --keys "space" --activate forget >/dev/null
  poll 10 test ! -e "$memory/learned.txt" || fail "learned.txt is still there"
  # A word typed after it teaches anew; the pick forgotten stays forgotten.
  "$py" "$here/ibus_client.py" tivolen --keys "g e d a r a 2 space" >/dev/null
  poll 15 test -e "$memory/learned.txt" || fail "learned.txt is not written again"
  ! learned mama "$word" 1 || fail "the forgotten pick came back"
}

scenario_damaged_files() {
  # The user's own code.txt refused (an output holding U+0001), learned.txt
  # not ours: each named, and the engine types the installed code.txt, untaught.
  mkdir -p "$XDG_CONFIG_HOME/tivolen" "$XDG_DATA_HOME/tivolen"
  printf 'a,1\n' >"$XDG_CONFIG_HOME/tivolen/code.txt"
  printf 'not what it should be\n' >"$XDG_DATA_HOME/tivolen/learned.txt"
  local result expected
  result=$(echo "mama sixhala " | "$py" "$here/ibus_client.py" tivolen)
  expected=$(cli_type <<<"mama sixhala ")
  [[ $result == *"\"text\": \"$expected\""* ]] || fail "typed: $result, not $expected"
  [[ $result == *code.txt* ]] || fail "code.txt is not named: $result"
  [[ $result == *learned.txt* ]] || fail "learned.txt is not named: $result"
}

scenario_ctrl_a_passes() {
  start_app
  xdotool type --delay 20 "mama "
  expect_text "$(cli_type <<<"mama ")"
  # Ctrl+A selects everything in the view; the next word replaces it.
  xdotool key ctrl+a
  xdotool type --delay 20 "sixhala "
  expect_text "$(cli_type <<<"sixhala ")"
}

scenario_thousand_keys() {
  local words=(mama sixhala liyanavaa. oyaa kohedha yannee? api gedara yamu, ada hari lassanayi!)
  local text="" i=0
  while ((${#text} < 1000)); do
    text+="${words[i % ${#words[@]}]} "
    i=$((i + 1))
  done
  start_app
  xdotool type --delay 0 "$text"
  expect_text "$(cli_type <<<"$text")" 60
}

# The picture: the panel draws the list by the caret.
picture() {
  use_everyday
  start_app
  xdotool type --delay 50 "mama gedara"
  poll 20 test -n "$(xwininfo -root -tree | grep -i candidate)" || sleep 2
  sleep 1
  import -window root -crop 760x600+0+0 "$1"
}

panel=disable
if [[ $1 == picture ]]; then
  panel=/usr/libexec/ibus-ui-gtk3
  # Twice the size, for a readable picture.
  export GDK_SCALE=2
  start_display
  start_daemon
  picture "$2"
  exit 0
fi
start_display
start_daemon
"scenario_${1//-/_}"
echo "PASS: $1"
