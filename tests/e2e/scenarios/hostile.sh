# Files a user could write by mistake, or someone could plant.

# A language file whose key k would type a command and Enter into the focused
# window is refused at start: the error names the line, no hook is installed,
# and letters reach notepad untouched.
scenario_refused_language_file() {
  e2e_settings_write_hex "$(e2e_settings_record StartMinimized=0 StartSinhala=1 ShowHelper=0)"
  printf 'a, 3461\nk, 101 99 104 111 13 10\n' >"$E2E_APP_DIR/code.txt"
  e2e_notepad_start
  e2e_app_start
  local text
  text=$(e2e_msgbox_text - 30)
  [[ $text == *'Line 2: the output of "k" holds U+000D, a control character'* ]] ||
    e2e_fail "error for the refused language file: [$text]"
  e2e_log "ok: the error names line 2 and the reason"
  e2e_msgbox_dismiss -
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_notepad_focus
  e2e_type "ka"
  e2e_expect_notepad "letters typed after the refusal" "$(e2e_ascii_codepoints ka)"
}

# A settings record naming a network path is not opened: start-up loads
# code.txt and typing goes on as usual.
scenario_planted_language_file_name() {
  start_for_typing StartSinhala=1 ShowHelper=0 'LanguageFile=\\host\s\c.txt'
  e2e_type "ka "
  e2e_expect_notepad "typed with code.txt" "$(e2e_predict "ka " code.txt)"
}
