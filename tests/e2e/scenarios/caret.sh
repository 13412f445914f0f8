# The word being typed follows the caret: keys that are not letters, clicks
# and other windows end it, so a letter never erases text that is not the
# word's. Uses the shipped code.txt, as a user does.

# The rectangle (left top right bottom, screen pixels) of the Edit control of
# the notepad window with the given caption.
caret_notepad_edit_rect() { # caption
  e2e_probe children Notepad "$1" | awk -F'\t' 'tolower($1) == "edit" { print $2; exit }'
}

# Clicks inside a notepad's text, at the end of its first line.
caret_click_end_of_first_line() { # caption
  local rect l t r b
  rect=$(caret_notepad_edit_rect "$1")
  [[ -n "$rect" ]] || e2e_fail "no Edit control in notepad \"$1\""
  read -r l t r b <<<"$rect"
  xdotool mousemove $((r - 30)) $((t + 8)) click 1
}

# The text of the notepad window with the given caption, as code points.
caret_notepad_codepoints() { # caption
  local text hex out=""
  text=$(e2e_probe text Notepad "$1" Edit) || return 1
  for hex in $(printf '%s' "${text//$'\r'/}" | iconv -f UTF-8 -t UTF-32LE | od -An -tx4 -v); do
    out+=$(printf ' U+%04X' "0x$hex")
  done
  echo "${out# }"
}

caret_notepad_is() { [[ "$(caret_notepad_codepoints "$1")" == "$2" ]]; }

caret_expect_window() { # what caption expected_codepoints
  e2e_poll 15 caret_notepad_is "$2" "$3" ||
    e2e_fail "$1: notepad \"$2\" holds [$(caret_notepad_codepoints "$2")], expected [$3]"
  e2e_log "ok: $1"
}

scenario_digits_and_hyphen_in_a_word() {
  start_for_typing StartSinhala=1 ShowHelper=0
  local words=$'ka1a ekata-ekata\tka.'
  local expected
  expected=$(e2e_predict "$words")
  # ක1අ එකට-එකට<Tab>ක.
  e2e_assert_eq "tivolen-cli's prediction" \
    "U+0D9A U+0031 U+0D85 U+0020 U+0D91 U+0D9A U+0DA7 U+002D U+0D91 U+0D9A U+0DA7 U+0009 U+0D9A U+002E" \
    "$expected"
  e2e_type "$words"
  e2e_expect_notepad "digits, a hyphen, Tab and a full stop between letters" "$expected"
}

# ka on one line, mama on the next; a click at the end of the first line, then
# a: the new letter starts a word of its own there, and "ka" stays whole.
scenario_click_mid_word() {
  start_for_typing StartSinhala=1 ShowHelper=0
  e2e_type $'mama\nka'
  e2e_expect_notepad "two lines typed" "$(e2e_predict $'mama\nka')"
  caret_click_end_of_first_line -
  e2e_type "a"
  # මමඅ on the first line (not මක: nothing erased there), ක on the second.
  e2e_expect_notepad "a after a click at the end of the first line" \
    "U+0DB8 U+0DB8 U+0D85 U+000A U+0D9A"
}

# k in one notepad; a second notepad comes to the front by itself (no key, no
# click); a there starts a new word, and the first notepad keeps its ක්.
scenario_second_window_mid_word() {
  local first="first.txt - Notepad" second="second.txt - Notepad"
  : >"$WINEPREFIX/drive_c/first.txt"
  : >"$WINEPREFIX/drive_c/second.txt"
  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=1 ShowHelper=0)"
  wine notepad.exe 'C:\first.txt' >>"$E2E_SESSION/notepad.log" 2>&1 &
  e2e_window_wait Notepad "$first" visible 30
  e2e_app_start
  e2e_app_wait_started
  caret_click_end_of_first_line "$first"
  e2e_poll 10 e2e_foreground_is Notepad || e2e_fail "the first notepad is not in front"
  e2e_type "k"
  caret_expect_window "k in the first notepad" "$first" "U+0D9A U+0DCA"

  wine notepad.exe 'C:\second.txt' >>"$E2E_SESSION/notepad.log" 2>&1 &
  e2e_window_wait Notepad "$second" visible 30
  e2e_poll 10 caret_foreground_caption_is "$second" ||
    e2e_fail "the second notepad did not come to the front by itself"
  e2e_type "a"
  caret_expect_window "a in the second notepad starts a new word" "$second" "U+0D85"
  caret_expect_window "the first notepad keeps its text" "$first" "U+0D9A U+0DCA"
}

caret_foreground_caption_is() { [[ "$(e2e_probe foreground | cut -f2)" == "$1" ]]; }

# With the default settings the shifter key is Num Lock: it switches Sinhala
# mode on and off like Scroll Lock.
scenario_num_lock_toggles() {
  start_for_typing
  e2e_type "mama "
  e2e_key Num_Lock
  e2e_type "mama "
  e2e_key Num_Lock
  e2e_type "mama"
  e2e_expect_notepad "English, Num Lock, Sinhala, Num Lock, English" \
    "$(e2e_join "$(e2e_ascii_codepoints "mama ")" "$(e2e_predict "mama ")" \
      "$(e2e_ascii_codepoints "mama")")"
}
