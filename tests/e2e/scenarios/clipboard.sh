# What the program does with the user's clipboard: a paste leaves it as it
# was, switching Sinhala mode off never overwrites a newer copy, held Shift
# keys survive a paste, the clipboard route keeps up with fast typing, a slow
# clipboard owner holds up no hook call, and a paste the window never takes
# counts for nothing.

# The test language file with an upper-case key: K gives U+0DAB.
use_shift_language() {
  sed 's/^k, 3482$/k, 3482\nK, 3499/' "$E2E_FIXTURES/code_e2e.txt" >"$E2E_APP_DIR/code_shift.txt"
}

clipboard_formats() { e2e_probe clipboard-formats | tr -d '\r'; }

# The program on the clipboard route with the test language file, no notepad.
start_on_clipboard_route() {
  use_fixture_language
  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=1 ShowHelper=0 OutputEngine=2 \
    LanguageFile=code_e2e.txt)"
  e2e_app_start
  e2e_app_wait_started
}

# Another program owns the clipboard and takes MS to render each format.
own_clipboard_slowly() { # ms text
  e2e_probe clipboard-own-slow "$1" "$2" >"$E2E_SESSION/slow-owner.txt" 2>&1 &
  e2e_poll 20 grep -q owning "$E2E_SESSION/slow-owner.txt" ||
    e2e_fail "the slow owner did not take the clipboard"
}
clipboard_text_is() { [[ "$(e2e_probe clipboard-text | tr -d '\r')" == "$1" ]]; }
# The line of one format in clipboard_formats: name or number, tab, bytes.
clipboard_format_line() { clipboard_formats | awk -F'\t' -v f="$1" '$1 == f'; }
clipboard_format_is() { [[ "$(clipboard_format_line "$1")" == "$2" ]]; }

# A picture the user copied is still there after an emoticon, which the key
# route pastes; the program's write is marked to stay out of clipboard history.
scenario_clipboard_picture_survives_emoticon() {
  use_fixture_language
  start_for_typing StartSinhala=1 ShowHelper=0 OutputEngine=1 LanguageFile=code_e2e.txt
  e2e_probe clipboard-put-picture || e2e_fail "could not put a picture on the clipboard"
  local picture
  picture=$(clipboard_format_line 8)
  [[ -n "$picture" ]] || e2e_fail "no DIB on the clipboard after copying one"
  e2e_type "mama :p"
  e2e_expect_notepad "emoticon typed" "$(e2e_predict "mama :p" code_e2e.txt)"
  e2e_poll 10 clipboard_format_is 8 "$picture" ||
    e2e_fail "picture after the emoticon: expected [$picture], clipboard holds [$(clipboard_formats | cut -c1-80)]"
  e2e_log "ok: the picture is back on the clipboard"
  local marker
  for marker in ExcludeClipboardContentFromMonitorProcessing "CanIncludeInClipboardHistory	00000000" \
    "CanUploadToCloudClipboard	00000000"; do
    clipboard_formats | grep -qF "$marker" || e2e_fail "clipboard lacks the marker $marker"
  done
  e2e_log "ok: the program's writes carry the clipboard-history markers"
}

# A drawing (an enhanced metafile) and a palette, GDI objects rather than
# memory, are back on the clipboard after an emoticon, record for record.
scenario_clipboard_drawing_survives_emoticon() {
  use_fixture_language
  start_for_typing StartSinhala=1 ShowHelper=0 OutputEngine=1 LanguageFile=code_e2e.txt
  e2e_probe clipboard-put-drawing || e2e_fail "could not copy a drawing"
  local drawing
  drawing=$(e2e_probe clipboard-drawing | tr -d '\r')
  [[ "$drawing" == *drawing*palette* ]] || e2e_fail "no drawing and palette after copying them: [$drawing]"
  e2e_type "mama :p"
  e2e_expect_notepad "emoticon typed" "$(e2e_predict "mama :p" code_e2e.txt)"
  e2e_poll 10 drawing_is "$drawing" ||
    e2e_fail "after the emoticon: expected [$drawing], clipboard holds [$(e2e_probe clipboard-drawing)]"
  e2e_log "ok: the drawing and the palette are back"
}

drawing_is() { [[ "$(e2e_probe clipboard-drawing | tr -d '\r')" == "$1" ]]; }

# On the clipboard route, text copied while Sinhala mode is on survives
# switching it off, and the text from before survives typing.
scenario_clipboard_copy_survives_switch_off() {
  use_fixture_language
  start_for_typing StartSinhala=0 ShowHelper=0 OutputEngine=2 LanguageFile=code_e2e.txt ShifterKey=120
  e2e_probe clipboard-put-text "before" || e2e_fail "could not copy text"
  e2e_key F9
  e2e_type "mama "
  e2e_expect_notepad "typed on the clipboard route" "$(e2e_predict "mama " code_e2e.txt)"
  e2e_poll 10 clipboard_text_is "before" || e2e_fail "clipboard after typing: [$(e2e_probe clipboard-text)]"
  e2e_log "ok: the clipboard holds the user's text after typing"
  e2e_probe clipboard-put-text "copied meanwhile" || e2e_fail "could not copy text"
  e2e_type "gedara"
  e2e_expect_notepad "typed after the copy" "$(e2e_predict "mama gedara" code_e2e.txt)"
  e2e_key F9
  e2e_type " x"
  e2e_poll 10 clipboard_text_is "copied meanwhile" ||
    e2e_fail "clipboard after switching off: [$(e2e_probe clipboard-text)]"
  e2e_log "ok: the copy made in Sinhala mode survives switching off"
}

# Shift held through K and 1: the paste of K's letter must not lose it.
scenario_clipboard_shift_survives_paste() {
  use_shift_language
  start_for_typing StartSinhala=1 ShowHelper=0 OutputEngine=2 LanguageFile=code_shift.txt
  xdotool keydown shift key --delay "$E2E_TYPE_DELAY" k 1 keyup shift
  local expected
  expected=$(e2e_predict "K!" code_shift.txt)
  [[ "$expected" == "U+0DAB "*" U+0021" ]] || e2e_fail "unexpected prediction for K! [$expected]"
  e2e_expect_notepad "Shift with K then 1" "$expected"
}

# The clipboard route at xdotool's full speed types what tivolen-cli says.
scenario_typing_clipboard_full_speed() {
  use_fixture_language
  start_for_typing StartSinhala=1 ShowHelper=0 OutputEngine=2 LanguageFile=code_e2e.txt
  xdotool type --delay 0 -- "$E2E_WORDS"
  e2e_expect_notepad "words typed at full speed" "$(e2e_predict "$E2E_WORDS" code_e2e.txt)"
}

# The program closed right after a letter on the clipboard route still gives
# the user's copy back. The letter goes to the main window, whose radio button
# never asks for the pasted text, so the paste is still out at the close.
scenario_clipboard_copy_survives_close() {
  use_fixture_language
  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=1 ShowHelper=0 OutputEngine=2 \
    StartMinimized=0 LanguageFile=code_e2e.txt)"
  e2e_app_start
  e2e_app_wait_started
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_probe clipboard-put-text "before" || e2e_fail "could not copy text"
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button Clipboard
  e2e_poll 10 e2e_foreground_is "$MAIN_CLASS" || e2e_fail "the main window is not in front"
  e2e_type "k"
  e2e_app_close
  e2e_poll 5 clipboard_text_is "before" ||
    e2e_fail "clipboard after closing: [$(e2e_probe clipboard-text)]"
  e2e_log "ok: the user's copy is back after closing during a paste"
}

# A program that renders its content on demand, five seconds for each format
# (as Office programs can), owns the clipboard. The first paste keeps that
# content aside, which takes the window thread ten seconds; the hook answers
# every key meanwhile, the words arrive, and the copy comes back. The hook's
# call times are logged (docs/benchmarks.md).
scenario_clipboard_slow_owner() {
  use_fixture_language
  start_with_hook_report StartSinhala=1 ShowHelper=0 OutputEngine=2 LanguageFile=code_e2e.txt
  own_clipboard_slowly 5000 "slow copy"
  e2e_type "mama gedara "
  E2E_NOTEPAD_WAIT_MS=60000 e2e_expect_notepad "words typed while the owner renders" \
    "$(e2e_predict "mama gedara " code_e2e.txt)"
  e2e_poll 20 clipboard_text_is "slow copy" ||
    e2e_fail "clipboard after typing: [$(e2e_probe clipboard-text)]"
  e2e_log "ok: the slow owner's copy is back"
  log_hook_report "typing while the clipboard owner takes 5 s per format"
}

# A window that never reads the clipboard (it takes typed characters, not
# pasting) holds "abc". On the clipboard route k is pasted and not taken; the
# next letter, which would erase its syllable, erases nothing of the
# window's text, and the user's copy comes back once the window can no longer
# read the syllable.
scenario_clipboard_target_never_pastes() {
  start_on_clipboard_route
  e2e_probe no-paste-window abc >/dev/null 2>&1 &
  e2e_window_wait ProbeNoPaste - visible 30
  click_into ProbeNoPaste
  e2e_probe clipboard-put-text "mine" || e2e_fail "could not copy text"
  e2e_type "k"
  sleep 2.5 # longer than a window may take to ask for the text
  e2e_type "a"
  sleep 2.5
  e2e_assert_eq "the window's text" abc "$(e2e_probe text ProbeNoPaste - | tr -d '\r')"
  e2e_poll 15 clipboard_text_is "mine" ||
    e2e_fail "clipboard afterwards: [$(e2e_probe clipboard-text)]"
  e2e_log "ok: the user's copy is back"
}

# The code points of a probe window's text (its caption).
probe_window_codepoints() { # class
  e2e_probe text "$1" - | tr -d '\r' |
    python3 -c 'import sys; print(" ".join("U+%04X" % ord(c) for c in sys.stdin.read().rstrip("\n")))'
}
probe_window_is() { [[ "$(probe_window_codepoints "$1")" == "$2" ]]; }

# Opens the late-paste window holding TEXT, busy for MS at its first Ctrl+V,
# and clicks into it.
open_late_paste_window() { # ms text
  e2e_probe late-paste-window "$1" "$2" >/dev/null 2>&1 &
  e2e_window_wait ProbeLatePaste - visible 30
}
click_into() { # class
  local left top right bottom
  read -r left top right bottom < <(e2e_probe rect "$1" - | tr -d '\r')
  xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
  e2e_poll 10 e2e_foreground_is "$1" || e2e_fail "$1 did not come to the front"
}

# A window that is busy for 2 s at its first Ctrl+V (as with an autosave)
# reads that paste late. Its time to take the text runs from when it is back
# at its messages, so the paste counts: `ka kaa ` leaves exactly what the
# clipboard route types (given up at 1.5 s, it left ක්අ කා), and the user's
# copy is back afterwards.
scenario_clipboard_window_busy_at_first_paste() {
  start_on_clipboard_route
  open_late_paste_window 2000 x
  click_into ProbeLatePaste
  e2e_probe clipboard-put-text "mine" || e2e_fail "could not copy text"
  e2e_type "ka kaa "
  local expected
  expected="U+0078 $(e2e_predict "ka kaa " code_e2e.txt --clipboard)"
  e2e_poll 20 probe_window_is ProbeLatePaste "$expected" ||
    e2e_fail "the window holds [$(probe_window_codepoints ProbeLatePaste)], expected [$expected]"
  e2e_log "ok: the late paste counted, the rest followed it"
  e2e_poll 15 clipboard_text_is "mine" ||
    e2e_fail "clipboard afterwards: [$(e2e_probe clipboard-text)]"
  e2e_log "ok: the user's copy is back"
}

# Output belongs to the window it was typed for. The clipboard's owner takes
# 2 s per format to hand over what the user copied, so the first paste of
# `ka` in notepad waits; meanwhile the user clicks into another window, which
# holds "yz" and pastes what it is given. It keeps "yz" (the paste and the
# Backspaces used to land there), and the owner's copy is back afterwards.
scenario_clipboard_click_elsewhere_while_paste_waits() {
  e2e_notepad_start
  start_on_clipboard_route
  open_late_paste_window 0 yz
  e2e_notepad_focus
  own_clipboard_slowly 2000 "slow copy"
  e2e_type "ka"
  click_into ProbeLatePaste
  sleep 6 # the owner's two formats, then time for anything sent late to arrive
  e2e_assert_eq "the other window's text" "U+0079 U+007A" "$(probe_window_codepoints ProbeLatePaste)"
  e2e_poll 20 clipboard_text_is "slow copy" ||
    e2e_fail "clipboard afterwards: [$(e2e_probe clipboard-text)]"
  e2e_log "ok: the owner's copy is back"
}
