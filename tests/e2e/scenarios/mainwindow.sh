# The main window and the first run as a user meets them with keyboard and
# mouse: the shifter-key box, Enter on buttons, Hide and the tray icon, Turn
# Off/Turn On, the language file list, Credits and the first-run balloon.
# Uses MAIN_CLASS, MAIN_CAPTION and the small helpers of core.sh.
#
# With TIVOLEN_E2E_SHOTS naming a folder, the scenarios leave pictures of the
# credits window and the first-run balloon there (for docs/); scaling.sh those
# of the main window.

APP_CLASS=TivolenApplication
APP_CAPTION=tivolen

# Class and text of the control that has the keyboard focus.
focused() { e2e_probe focus || true; }
focus_is() { [[ "$(focused)" == "$1"$'\t'"$2" ]]; }
expect_focus() { # what class text
  e2e_poll 5 focus_is "$2" "$3" || e2e_fail "$1: focus on [$(focused)], expected $2 \"$3\""
  e2e_log "ok: $1"
}

main_text() { e2e_probe text "$MAIN_CLASS" "$MAIN_CAPTION" "$1"; }
expect_key_box() { # what number
  e2e_poll 5 main_control_text_is Edit "$2" ||
    e2e_fail "$1: the shifter-key box shows [$(main_text Edit)], expected $2"
  e2e_log "ok: $1"
}

# Colour of a pixel of the screen, as #RRGGBB.
screen_pixel() { # x y
  import -display "$DISPLAY" -window root -crop "1x1+$1+$2" +repage txt:- |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -1
}

# The shifter-key box's background: a pixel right of its number.
key_box_colour() {
  local l t r b
  read -r l t r b <<<"$(e2e_probe children "$MAIN_CLASS" "$MAIN_CAPTION" |
    awk -F'\t' 'tolower($1) == "edit" { print $2; exit }')"
  screen_pixel $((r - 6)) $(((t + b) / 2))
}
key_box_colour_is() { [[ "$(key_box_colour)" == "$1" ]]; }
key_box_colour_is_not() { [[ "$(key_box_colour)" != "$1" ]]; }

main_has_button() { e2e_probe children "$MAIN_CLASS" "$MAIN_CAPTION" | grep -q "^Button"$'\t'".*"$'\t'"$1\$"; }

# A click (left unless a button number is given) on the program's icon in
# Wine's tray window.
tray_click() { # [button]
  local rect l t r b
  rect=$(e2e_probe children __winex11_standalone_tray - |
    awk -F'\t' 'tolower($1) == "__winex11_tray_icon" { print $2; exit }')
  [[ -n "$rect" ]] || e2e_fail "no tray icon window"
  read -r l t r b <<<"$rect"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click "${1:-1}"
}

# A picture of a top-level window for docs/, when TIVOLEN_E2E_SHOTS is set.
window_shot() { # class caption name
  [[ -n "${TIVOLEN_E2E_SHOTS:-}" ]] || return 0
  local l t r b
  read -r l t r b <<<"$(e2e_probe rect "$1" "$2")"
  mkdir -p "$TIVOLEN_E2E_SHOTS"
  sleep 0.5 # the last paint
  import -display "$DISPLAY" -window root -crop "$((r - l))x$((b - t))+$l+$t" +repage \
    "$TIVOLEN_E2E_SHOTS/$3.png"
}

# Notepad small in the top left corner, clear of the centred main window, so
# that a click into one never lands on the other.
notepad_beside_main_window() {
  local name value
  for name in iWindowPosX=0 iWindowPosY=0 iWindowPosDX=420 iWindowPosDY=300; do
    value=${name#*=}
    wine reg add 'HKCU\Software\Microsoft\Notepad' /v "${name%=*}" /t REG_DWORD /d "$value" /f \
      >/dev/null 2>&1 || e2e_fail "could not place notepad"
  done
}

# Clicks into notepad, then puts the caret after its text: the click may have
# put it anywhere in what was typed before.
notepad_focus_at_end() {
  e2e_notepad_focus
  e2e_key ctrl+End
}

start_shown() { # settings fields...
  e2e_settings_write_hex "$(e2e_settings_record StartMinimized=0 "$@")"
  e2e_app_start
  e2e_app_wait_started
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
}

# Every key shows its number and nothing closes; Tab and Shift+Tab move on
# without leaving their own numbers behind; Enter presses the focused Set.
scenario_shifter_key_box() {
  start_shown
  local idle
  idle=$(key_box_colour)
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Edit -
  expect_focus "a click puts the focus into the box" Edit 144
  e2e_poll 5 key_box_colour_is_not "$idle" || e2e_fail "the box looks the same while capturing ($idle)"
  e2e_log "ok: the box shows that it captures ($idle, then $(key_box_colour))"

  e2e_key Escape
  expect_key_box "Escape shows its number" 27
  e2e_window_stays "$MAIN_CLASS" "$MAIN_CAPTION" visible 1
  kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "Escape ended the program"
  e2e_key Return a
  expect_key_box "Enter and a letter show their numbers" 65

  e2e_key Tab
  expect_focus "Tab moves on to Set" Button Set
  e2e_assert_eq "the box after Tab" 65 "$(main_text Edit)"
  e2e_poll 5 key_box_colour_is "$idle" || e2e_fail "the box still looks captured after Tab"
  e2e_key Return
  local expected
  expected=$(e2e_settings_record StartMinimized=0 ShifterKey=65)
  e2e_poll 5 settings_are "$expected" ||
    e2e_fail "Enter on Set: settings [$(e2e_settings_hex)], expected [$expected]"
  e2e_log "ok: Enter on the focused Set saved the captured key"

  e2e_key shift+Tab
  expect_focus "Shift+Tab back into the box" Edit 65
  e2e_key F9 shift+Tab
  expect_focus "Shift+Tab on to Hide, before the box in the tab order" Button Hide
  e2e_assert_eq "the box after Shift+Tab" 120 "$(main_text Edit)"
  e2e_app_close
}

# Hidden at start and by Hide: no window and no task-bar button; a click on
# the tray icon brings both back.
scenario_hide_and_tray() {
  e2e_settings_write_hex "$(e2e_settings_record StartMinimized=1)"
  e2e_app_start
  e2e_app_wait_started
  local round
  for round in "hidden start" "Hide"; do
    if [[ $round == Hide ]]; then
      e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button Hide
    fi
    e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" hidden 10
    e2e_window_wait "$APP_CLASS" "$APP_CAPTION" hidden 10
    e2e_log "ok: after the $round only the tray icon is left"
    tray_click
    e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
    e2e_window_wait "$APP_CLASS" "$APP_CAPTION" visible 10
    e2e_log "ok: after the $round the tray click shows the window and its task-bar button"
  done
  e2e_app_close
}

# A right click on the tray icon opens its menu (a picture of it for docs/
# with TIVOLEN_E2E_SHOTS); its last item, Exit, ends the program as closing
# the main window does: by itself, with exit status 0.
scenario_tray_menu_exit() {
  e2e_settings_write_hex "$(e2e_settings_record StartMinimized=1)"
  e2e_app_start
  e2e_app_wait_started
  tray_click 3
  e2e_window_wait "#32768" - visible 10
  window_shot "#32768" - tray-menu
  local l t r b
  read -r l t r b <<<"$(e2e_probe rect "#32768" -)"
  xdotool mousemove $(((l + r) / 2)) $((b - 10)) click 1
  local status
  status=$(e2e_app_wait_exit 20) || e2e_fail "tivolen.exe did not end after Exit in the tray menu"
  e2e_assert_eq "exit status after Exit in the tray menu" 0 "$status"
}

# While the hook is off, keys reach notepad untouched; Turn On brings
# Sinhala typing back in the same mode.
scenario_turn_off_on() {
  use_fixture_language
  notepad_beside_main_window
  start_for_typing StartSinhala=1 ShowHelper=0 LanguageFile=code_e2e.txt StartMinimized=0
  type_in_mode sinhala "mama "
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button "Turn Off"
  e2e_poll 5 main_has_button "Turn On" || e2e_fail "the button does not read Turn On"
  notepad_focus_at_end
  type_in_mode english "mama "
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button "Turn On"
  e2e_poll 5 main_has_button "Turn Off" || e2e_fail "the button does not read Turn Off"
  notepad_focus_at_end
  type_in_mode sinhala "mama "
}

# A language file chosen in the list is stored, and used from the next start.
scenario_language_file_list() {
  # The fixture with m typed as h: the two files give different text for "mama".
  sed 's/^m, 3512$/m, 3524/' "$E2E_FIXTURES/code_e2e.txt" >"$E2E_APP_DIR/code_zz.txt"
  grep -q '^m, 3524$' "$E2E_APP_DIR/code_zz.txt" || e2e_fail "fixture code_zz.txt not made"
  notepad_beside_main_window
  start_for_typing StartSinhala=1 ShowHelper=0 StartMinimized=0
  local l t r b
  read -r l t r b <<<"$(e2e_probe children "$MAIN_CLASS" "$MAIN_CAPTION" |
    awk -F'\t' 'tolower($1) == "listbox" { print $2; exit }')"
  [[ -n "$b" ]] || e2e_fail "no file list in the main window"
  # Rows of 16 pixels (at 96 DPI) under a 2-pixel border: code.txt, code_zz.txt.
  xdotool mousemove $((l + 40)) $((t + 2 + 16 + 8)) click 1
  local expected
  expected=$(e2e_settings_record StartSinhala=1 ShowHelper=0 StartMinimized=0 LanguageFile=code_zz.txt)

  e2e_notepad_focus
  e2e_type "mama "
  e2e_expect_notepad "typed before a restart, still with code.txt" "$(e2e_predict "mama " code.txt)"
  e2e_app_close
  e2e_assert_eq "settings after the choice" "$expected" "$(e2e_settings_hex)"

  e2e_app_start
  e2e_app_wait_started
  notepad_focus_at_end
  e2e_type "mama "
  e2e_expect_notepad "typed after the restart, with code_zz.txt" \
    "$(e2e_join "$(e2e_predict "mama " code.txt)" "$(e2e_predict "mama " code_zz.txt)")"
}

# Each click on Credits opens one more credits window; closing one hides it.
scenario_credits() {
  # For pictures: without a window manager only Wine's own drawing of
  # unmanaged windows gives them caption bars (such windows get no keys, and
  # this scenario types none).
  if [[ -n "${TIVOLEN_E2E_SHOTS:-}" ]]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
      e2e_log "could not ask Wine to draw the caption bars"
  fi
  start_shown
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button Credits
  e2e_window_wait TForm3 Credits visible 10
  local text
  text=$(e2e_probe text TForm3 Credits Edit)
  e2e_assert_eq "lines of the credits text" 30 "$(printf '%s\n' "$text" | wc -l)"
  # Sinhala letters are U+0D80 to U+0DFF: E0 B6 or E0 B7 in UTF-8.
  printf '%s' "$text" | LC_ALL=C grep -q $'\xe0[\xb6\xb7]' || e2e_fail "no Sinhala line in the credits text"
  window_shot TForm3 Credits credits-window
  e2e_probe close TForm3 Credits >/dev/null
  e2e_window_wait TForm3 Credits hidden 10
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button Credits
  e2e_window_wait TForm3 Credits visible 10
  e2e_assert_eq "credits windows after two clicks" 2 \
    "$(e2e_probe list | grep -c "^TForm3"$'\t')"
  e2e_app_close
}

# The run that creates the settings file says from the tray where the program
# went, until the user switches the language; later runs do not.
scenario_first_run_balloon() {
  rm -rf "$(dirname "$(e2e_settings_path)")"
  e2e_app_start
  e2e_msgbox_text Info 30 >/dev/null
  e2e_msgbox_dismiss Info
  e2e_app_wait_started
  e2e_window_wait tooltips_class32 - visible 15
  e2e_log "ok: a balloon shows on the first run"
  if [[ -n "${TIVOLEN_E2E_SHOTS:-}" ]]; then
    mkdir -p "$TIVOLEN_E2E_SHOTS"
    import -display "$DISPLAY" -window root "$TIVOLEN_E2E_SHOTS/first-run-balloon.png"
  fi
  # Keys reach Wine only over one of its windows (docs/wine-tests.md).
  e2e_notepad_start
  e2e_notepad_focus 400 300
  e2e_scroll_lock
  e2e_poll 5 balloon_not_visible || e2e_fail "the balloon stays after Scroll Lock"
  balloon_stays_away 3 "the balloon came back after Scroll Lock"
  e2e_log "ok: Scroll Lock takes the balloon away"
  e2e_app_close

  e2e_app_start
  e2e_app_wait_started
  balloon_stays_away 3 "a balloon showed on the second run"
  e2e_log "ok: no balloon on the second run"
  e2e_app_close
}
