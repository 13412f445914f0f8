# The end-to-end scenarios, one function each, run by e2e.sh in a fresh
# session (display, Wine prefix and program folder of their own).

E2E_FIXTURES="$E2E_LIB_DIR/fixtures"

# Words typed into notepad: vowels, consonants with vowel signs, an upper-case
# key (Shift path), an emoticon (always pasted through the clipboard) and an
# Enter, which resets the buffer like Space.
E2E_WORDS=$'mama sinhala liyanawa\nLamayi gedara :) '

MAIN_CLASS=TForm1
MAIN_CAPTION="Tivolen v2.01"
HELPER_DESIGN_TEXT="කුමක් හෝ යතුරු ලියනය කරන්න"

e2e_scenarios() {
  declare -F | awk '{ print $3 }' | sed -n 's/^scenario_//p' | tr _ -
}

# Puts the test language file beside the program under its own name.
use_fixture_language() {
  cp "$E2E_FIXTURES/code_e2e.txt" "$E2E_APP_DIR/code_e2e.txt"
}

# Settings written, notepad started, the program started and ready, notepad in
# front: the usual beginning of a typing scenario.
start_for_typing() { # settings fields...
  e2e_settings_write_hex "$(e2e_settings_record "$@")"
  e2e_notepad_start
  e2e_app_start
  e2e_app_wait_started
  e2e_notepad_focus
}

# Types the words in Sinhala mode and compares notepad with tivolen-cli.
typing_case() { # output_engine language_file
  start_for_typing StartSinhala=1 ShowHelper=0 OutputEngine="$1" LanguageFile="$2"
  e2e_type "$E2E_WORDS"
  e2e_expect_notepad "words typed with OutputEngine $1 and $2" "$(e2e_predict "$E2E_WORDS" "$2")"
}

scenario_typing_keys() {
  use_fixture_language
  typing_case 1 code_e2e.txt
}

scenario_typing_clipboard() {
  use_fixture_language
  typing_case 2 code_e2e.txt
}

# The shipped language file, as a user gets it.
scenario_typing_shipped() {
  typing_case 1 code.txt
}

# Scroll Lock switches between Sinhala and English; the tray picture follows.
scenario_scroll_lock() {
  use_fixture_language
  start_for_typing StartSinhala=0 ShowHelper=0 LanguageFile=code_e2e.txt
  local english sinhala
  english=$(e2e_tray_capture english)
  type_in_mode english "mama "
  e2e_scroll_lock
  type_in_mode sinhala "mama "
  sinhala=$(e2e_tray_capture sinhala)
  e2e_scroll_lock
  type_in_mode english "english "
  e2e_tray_expect_closer "tray picture back in English mode" \
    "$(e2e_tray_capture english-again)" "$english" "$sinhala"
  e2e_scroll_lock
  type_in_mode sinhala "gedara"

  e2e_tray_expect_picture "tray picture in English mode" "$english" en
  e2e_tray_expect_picture "tray picture in Sinhala mode" "$sinhala" si
}

# Types text in the given mode and waits until notepad holds everything typed
# so far in this scenario (TYPED_SO_FAR, code points).
TYPED_SO_FAR=""
type_in_mode() { # english|sinhala text
  local added
  if [[ $1 == sinhala ]]; then
    added=$(e2e_predict "$2" code_e2e.txt)
  else
    added=$(e2e_ascii_codepoints "$2")
  fi
  TYPED_SO_FAR=$(e2e_join "$TYPED_SO_FAR" "$added")
  e2e_type "$2"
  e2e_expect_notepad "\"$2\" typed in $1 mode" "$TYPED_SO_FAR"
}

# The helper window comes with Sinhala mode, lists completions, and never takes
# the keyboard from the application the user types in.
scenario_helper() {
  use_fixture_language
  start_for_typing StartSinhala=0 ShowHelper=1 LanguageFile=code_e2e.txt
  e2e_scroll_lock
  e2e_window_wait TForm2 - visible 10
  e2e_assert_eq "helper label before typing" "$HELPER_DESIGN_TEXT" "$(helper_label)"
  e2e_assert_eq "helper docked to the bottom, full width" \
    "0 $E2E_SCREEN_WIDTH $E2E_SCREEN_HEIGHT" "$(e2e_probe rect TForm2 - | awk '{ print $1, $3, $4 }')"
  e2e_assert_eq "foreground after the helper opened" "Notepad" "$(foreground_class)"

  e2e_type "k"
  local expected
  expected=$(cd "$E2E_APP_DIR" && "$TIVOLEN_CLI" suggest k -l code_e2e.txt)
  e2e_poll 10 helper_label_is "$expected" ||
    e2e_fail "helper label after k: expected [$expected], got [$(helper_label)]"
  e2e_log "ok: helper lists the completions of k"
  e2e_type "ama "
  e2e_expect_notepad "text typed while the helper shows" "$(e2e_predict "kama " code_e2e.txt)"
  e2e_assert_eq "foreground after typing" "Notepad" "$(foreground_class)"

  e2e_scroll_lock
  e2e_poll 10 helper_not_visible || e2e_fail "helper still visible after switching to English"
  e2e_log "ok: helper closed with English mode"
}

helper_label() { e2e_probe text TForm2 - Static; }
helper_label_is() { [[ "$(helper_label)" == "$1" ]]; }
helper_not_visible() { [[ "$(e2e_window_state TForm2 -)" != visible ]]; }
foreground_class() { e2e_probe foreground | cut -f1; }

# First run: the "Info" box, then the defaults on disk; Set saves what the
# window changed, a captured shifter key included, which then switches the mode.
scenario_first_run() {
  # A fresh machine: not even the program's folder under ProgramData.
  rm -rf "$(dirname "$(e2e_settings_path)")"
  e2e_app_start conf
  local message="Seems like you are running tivolen for the first time, use SCROLL LOCK key to activate Sinhala mode."
  message+=$'\r\n\r\n'"If you are using a laptop that doesn't have a seperate SCROLL lock key refer to"
  message+=" the Documentation(at ${TIVOLEN_DOCUMENTATION_SITE:?not set}) on how to change language shifting key."
  e2e_assert_eq "first-run message" "$message" "$(e2e_msgbox_text Info 30)"
  e2e_msgbox_dismiss Info
  e2e_app_wait_started
  e2e_assert_eq "settings file after the first run" "$(e2e_settings_record)" "$(e2e_settings_hex)"

  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button "Start with සිංහල on"
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button "Clipboard"
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Edit -
  e2e_key F9
  e2e_poll 5 main_control_text_is Edit 120 || e2e_fail "shifter-key box does not show F9's number 120"
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button "Set"
  local expected
  expected=$(e2e_settings_record StartSinhala=1 OutputEngine=2 ShifterKey=120)
  e2e_poll 5 settings_are "$expected" ||
    e2e_fail "settings file after Set: expected [$expected], got [$(e2e_settings_hex)]"
  e2e_log "ok: Set saved the changed record"

  # The captured key now switches to Sinhala mode, without a restart, and
  # takes the first-run balloon away for good. The click into notepad keeps
  # clear of where the balloon shows.
  e2e_notepad_start
  e2e_notepad_focus 400 300
  e2e_key F9
  e2e_poll 5 balloon_not_visible || e2e_fail "the balloon stays after F9 switched the language"
  balloon_stays_away 3 "the balloon came back after F9 switched the language"
  e2e_type_checked "mama " code.txt

  e2e_app_close
  e2e_assert_eq "settings file after the program ended" "$expected" "$(e2e_settings_hex)"
}

# The tray's balloon is a tooltip window of Wine's tray (it has others).
balloon_not_visible() { ! e2e_probe list | grep -q $'^tooltips_class32\t.*\tvisible\t'; }
balloon_stays_away() { # seconds failure
  local deadline=$((SECONDS + $1))
  while ((SECONDS < deadline)); do
    balloon_not_visible || e2e_fail "$2"
    sleep 0.3
  done
}
main_control_text_is() { [[ "$(e2e_probe text "$MAIN_CLASS" "$MAIN_CAPTION" "$1")" == "$2" ]]; }
settings_are() { [[ "$(e2e_settings_hex)" == "$1" ]]; }

# One Tivolen per session: a second start ends at once, with no message, and
# brings the first copy's main window forward out of the tray; the first copy
# goes on untouched.
scenario_second_instance() {
  e2e_settings_write_hex "$(e2e_settings_record StartMinimized=1)"
  e2e_app_start
  e2e_app_wait_started
  local first=$E2E_APP_PID before
  e2e_window_stays "$MAIN_CLASS" "$MAIN_CAPTION" hidden 1
  before=$(stat -c '%Y %s' "$(e2e_settings_path)")

  e2e_app_start
  e2e_assert_eq "exit status of the second instance" 0 "$(e2e_app_wait_exit 20 || echo "still running")"
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_poll 10 e2e_foreground_is "$MAIN_CLASS" || e2e_fail "the first copy's window is not in front"
  e2e_assert_eq "message boxes" 0 "$(e2e_probe list | grep -c $'^#32770\t' || true)"

  kill -0 "$first" 2>/dev/null || e2e_fail "the first instance ended"
  e2e_assert_eq "main windows" 1 "$(e2e_probe list | grep -c "^$MAIN_CLASS"$'\t')"
  e2e_assert_eq "settings file untouched" "$before" "$(stat -c '%Y %s' "$(e2e_settings_path)")"
}

# The "conf" argument inverts the start-minimized option for one start.
scenario_conf() {
  local row argument minimized expected
  for row in "- 1 hidden" "- 0 visible" "conf 1 visible" "conf 0 hidden" "CONF 1 hidden"; do
    read -r argument minimized expected <<<"$row"
    e2e_settings_write_hex "$(e2e_settings_record StartMinimized="$minimized")"
    if [[ $argument == - ]]; then e2e_app_start; else e2e_app_start "$argument"; fi
    e2e_app_wait_started
    if [[ $expected == visible ]]; then
      e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
    fi
    e2e_window_stays "$MAIN_CLASS" "$MAIN_CAPTION" "$expected" 1
    e2e_log "ok: argument $argument with StartMinimized $minimized starts $expected"
    e2e_app_close
  done
}

# A missing language file is reported by name, and the program keeps running
# with what start-up had set up before it; the splash does not stay. (Not
# minimized: a hidden start would hide the splash with the program's other
# windows.)
scenario_missing_language_file() {
  e2e_settings_write_hex "$(e2e_settings_record StartMinimized=0)"
  rm "$E2E_APP_DIR/code.txt"
  e2e_app_start
  e2e_assert_eq "error for the missing language file" "File not found: code.txt" \
    "$(e2e_msgbox_text - 30)"
  e2e_msgbox_dismiss -
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_window_wait TForm2 - hidden 10

  e2e_scroll_lock
  e2e_app_start
  e2e_app_wait_exit 20 >/dev/null || e2e_fail "the second instance did not end"
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" present 1
  e2e_log "ok: the program keeps running"
}

# A settings file shorter than the record is reported and rewritten: the bytes
# it had over the defaults.
scenario_damaged_settings() {
  e2e_settings_write_hex ""
  damaged_settings_case "empty settings file" "$(e2e_settings_record)"

  # 01 00 03 41 42: StartSinhala 1, ShowHelper 0, a name of length 3 made of
  # A, B and the third letter of the default name. No such language file.
  e2e_settings_write_hex "01 00 03 41 42"
  damaged_settings_case "five-byte settings file" \
    "01 00 03 41 42 64 65 2e 74 78 74 00 00 00 00 00 00 00 00 00 00 00 00 01 01 90 00" \
    "File not found: ABd"
}

damaged_settings_case() { # what expected_hex [later_error_text]
  e2e_app_start
  e2e_assert_eq "$1: message" \
    "The settings file doesn't match with the type structure, it will be replaced." \
    "$(e2e_msgbox_text Error 30)"
  e2e_msgbox_dismiss Error
  if [[ -n "${3:-}" ]]; then
    e2e_assert_eq "$1: error after it" "$3" "$(e2e_msgbox_text - 30)"
    e2e_msgbox_dismiss -
    e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" present 10
  else
    e2e_app_wait_started
  fi
  e2e_assert_eq "$1: rewritten" "$2" "$(e2e_settings_hex)"
  e2e_app_close
}

# User and system time of a process in milliseconds (Wine runs a Windows
# process as a Linux process; the loader keeps the pid that wine started with).
process_cpu_ms() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print int(($12 + $13) * 1000 / hz) }' "/proc/$1/stat"
}

# Not a test: start-up times, printed. The program writes the time from the
# creation of its process to the installed hook when TIVOLEN_STARTUP_REPORT
# names a file, at the end of start-up; the file's time, seen from the launch
# of `wine tivolen.exe`, adds Wine's process start and the rest of start-up
# with the 500 ms splash. The processor time that the process has used by then
# depends less on what else the machine is doing.
measure_startup() { # runs
  local run report="$E2E_SESSION/startup.txt" launched
  e2e_settings_write_hex "$(e2e_settings_record)"
  for ((run = 1; run <= $1; run++)); do
    launched=$(date +%s%N)
    e2e_app_start
    e2e_app_wait_started
    printf 'start %d: process created to hook installed %s ms; launch to end of start-up %d ms;' \
      "$run" "$(tr -d '\r\n' <"$report")" $((($(date -r "$report" +%s%N) - launched) / 1000000))
    printf ' processor time of the process so far %d ms\n' "$(process_cpu_ms "$(cat "$E2E_SESSION/tivolen.pid")")"
    e2e_app_close
  done
}
