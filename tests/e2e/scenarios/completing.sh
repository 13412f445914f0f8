# Fields that complete what is typed: a one-line edit box with Windows' own
# autocomplete object in append mode (probe autocomplete-window) over a
# history of Sinhala words. After each character it appends the rest of the
# first entry the text begins, selected; Tivolen's erasing must take the
# letters it typed, not that selection. Uses start_for_typing (core.sh),
# click_into (clipboard.sh) and start_everyday, everyday_predict
# (everyday.sh).

# Remembered entries any word with ප or ඒ begins, as such histories hold.
COMPLETING_HISTORY=(ප්‍රවෘත්ති ප්‍රශ්නය "ශ්‍රී ලංකාව" ඒක)

# Opens the completing field over the entries given and clicks into it.
open_completing_field() { # entries...
  printf '%s\n' "$@" >"$WINEPREFIX/drive_c/history.txt"
  e2e_probe autocomplete-window 'C:\history.txt' >"$E2E_SESSION/completing.log" 2>&1 &
  e2e_window_wait ProbeAutoComplete - visible 30
  click_into ProbeAutoComplete
}

completing_field_codepoints() {
  e2e_probe text ProbeAutoComplete - Edit | tr -d '\r' |
    python3 -c 'import sys; print(" ".join("U+%04X" % ord(c) for c in sys.stdin.read().rstrip("\n")))'
}
completing_field_is() { [[ "$(completing_field_codepoints)" == "$1" ]]; }

expect_completing_field() { # what expected_codepoints
  e2e_poll 15 completing_field_is "$2" ||
    e2e_fail "$1: the field holds [$(completing_field_codepoints)], expected [$2]"
  e2e_log "ok: $1"
}

# With ප්‍රවෘත්ති remembered, `pala` typed ප්ල: the a's Backspace took the
# completion the field had appended after ප්, and the virama stayed.
completing_case() { # output_engine
  start_for_typing StartSinhala=1 ShowHelper=0 OutputEngine="$1" LanguageFile=code.txt
  open_completing_field "${COMPLETING_HISTORY[@]}"
  local words='pala palamu '
  e2e_type "$words"
  local options=()
  [[ "$1" == 2 ]] && options=(--clipboard)
  expect_completing_field "\"$words\" with OutputEngine $1" \
    "$(e2e_predict "$words" code.txt "${options[@]}")"
}

scenario_completing_field_keys() { completing_case 1; }

scenario_completing_field_clipboard() { completing_case 2; }

# Everyday spelling, the history holding the sentence's own words: the first
# candidate of `a` is ඒ, which ඒක completes; අගතියකින් then came out as
# ඒඇ... when the next letter's Backspace took the completion.
scenario_completing_field_everyday() {
  start_everyday StartSinhala=1 ShowHelper=0
  local words='agathiyakin ekak kiyala '
  local sentence
  sentence=$(printf '%s\n' "$words" |
    (cd "$E2E_APP_DIR" && "$TIVOLEN_CLI" type -l code.txt --spelling everyday))
  # shellcheck disable=SC2086 # the sentence's words, one entry each
  open_completing_field "${COMPLETING_HISTORY[@]}" $sentence
  e2e_type "$words"
  expect_completing_field "\"$words\" in everyday spelling" "$(everyday_predict "$words")"
}
