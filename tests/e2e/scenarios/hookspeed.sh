# The keyboard hook under load: long completion lists in the helper window and
# a long typing run with mode changes. Each scenario prints how long the hook's
# calls took (TIVOLEN_HOOK_REPORT: counts and times only) for
# docs/benchmarks.md; the checks are what the user sees.

# A language file whose "v" has a hundred completions of 30 units each (an
# output may hold 32 units at most): the helper's label then holds about
# 3,000 units over many lines.
write_long_completions_language() { # file
  {
    echo "v, 3482"
    local first second i
    for first in a b c d e f g h i j; do
      for second in a b c d e f g h i j; do
        printf 'v%s%s,' "$first" "$second"
        for ((i = 0; i < 15; i++)); do printf ' 3482 3535'; done
        echo
      done
    done
    printf '%s\n' "<end>, <end>" "k, 3482" "<end>, <end>" "a," "<end>, <end>" "<end>, <end>"
  } >"$1"
}

# Starts the program with the hook report asked for, notepad in front.
start_with_hook_report() { # settings fields...
  e2e_settings_write_hex "$(e2e_settings_record "$@")"
  e2e_notepad_start
  TIVOLEN_HOOK_REPORT='C:\tivolen\hook.txt' e2e_app_start
  e2e_app_wait_started
  e2e_notepad_focus
}

# Closes the program and logs its hook report.
log_hook_report() { # what
  e2e_app_close
  local report="$E2E_APP_DIR/hook.txt"
  [[ -s "$report" ]] || e2e_fail "no hook report written"
  e2e_log "hook calls, $1: $(tr -d '\r' <"$report" | xargs)"
}

scenario_helper_long_completions() {
  write_long_completions_language "$E2E_APP_DIR/code_long.txt"
  start_with_hook_report StartSinhala=0 ShowHelper=1 LanguageFile=code_long.txt
  e2e_scroll_lock
  e2e_window_wait TForm2 - visible 10
  local words="v v v v v v v v "
  e2e_type "$words"
  local expected
  expected=$(cd "$E2E_APP_DIR" && "$TIVOLEN_CLI" suggest v -l code_long.txt)
  e2e_poll 60 helper_label_is "$expected" || e2e_fail "helper label after v is not the completion list"
  log_hook_report "eight letters with 3,000-unit completion lists"
  # Not one raw letter may have slipped past the hook.
  e2e_expect_notepad "letters typed with long completion lists" \
    "$(e2e_predict "$words" code_long.txt)"
}

# Words in Sinhala mode with the helper showing, English words, and a mode
# change between them (tray picture, helper shown and hidden), five times over.
scenario_long_typing_run() {
  use_fixture_language
  start_with_hook_report StartSinhala=0 ShowHelper=1 LanguageFile=code_e2e.txt
  local round
  TYPED_SO_FAR=""
  for ((round = 1; round <= 5; round++)); do
    e2e_scroll_lock
    type_in_mode sinhala "mama sinhala liyanawa gedara "
    e2e_scroll_lock
    type_in_mode english "and english "
  done
  log_hook_report "five rounds of Sinhala and English words"
}

# The tray's pictures are read at start-up only: with both icon files gone
# afterwards, Scroll Lock still switches the tray between them.
scenario_tray_pictures_kept() {
  use_fixture_language
  start_for_typing StartSinhala=0 ShowHelper=0 LanguageFile=code_e2e.txt
  local kept="$E2E_SESSION/icons" sinhala english
  mkdir "$kept"
  mv "$E2E_APP_DIR/si" "$E2E_APP_DIR/en" "$kept/"
  TYPED_SO_FAR=""
  e2e_scroll_lock
  type_in_mode sinhala "mama "
  sinhala=$(e2e_tray_capture sinhala)
  e2e_scroll_lock
  type_in_mode english "mama "
  english=$(e2e_tray_capture english)
  mv "$kept/si" "$kept/en" "$E2E_APP_DIR/"
  e2e_tray_expect_picture "tray in Sinhala mode with the icon files gone" "$sinhala" si
  e2e_tray_expect_picture "tray in English mode with the icon files gone" "$english" en
}

# The icon file that the start mode needs is still read at start-up: missing,
# it stops start-up there with its error, before the hook; the splash goes.
scenario_missing_tray_icon() {
  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=0 StartMinimized=0)"
  rm "$E2E_APP_DIR/en"
  e2e_app_start
  local text
  text=$(e2e_msgbox_text - 30)
  [[ $text == *'tivolen\en"'* ]] || e2e_fail "error for the missing icon file: [$text]"
  e2e_log "ok: start-up names the missing icon file"
  e2e_msgbox_dismiss -
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_window_wait TForm2 - hidden 10  # the splash does not stay
}
