# Everyday spelling in notepad: words as people write Sinhala in Latin
# letters, the candidate list below the caret, a digit that picks, an English
# word kept through its candidate, and the main window's Spelling group.
# Uses MAIN_CLASS, MAIN_CAPTION, HELPER_DESIGN_TEXT, start_for_typing,
# helper_label(_is) and foreground_class of core.sh.

e2e_options_path() { echo "$WINEPREFIX/drive_c/ProgramData/tivolen/options.ini"; }

# What tivolen-cli predicts for everyday spelling, as code points.
everyday_predict() { # input
  local out
  out=$(cd "$E2E_APP_DIR" && printf '%s\n' "$1" |
    "$TIVOLEN_CLI" type -l code.txt --spelling everyday --codepoints) ||
    e2e_fail "tivolen-cli type --spelling everyday failed for [$1]"
  echo "$out" | xargs
}

# The candidates tivolen-cli lists for one word, one a line.
everyday_candidates() { # word
  (cd "$E2E_APP_DIR" && printf '%s\n' "$1" | "$TIVOLEN_CLI" candidates -l code.txt) | tr '\t' '\n' ||
    e2e_fail "tivolen-cli candidates failed for [$1]"
}

# The helper's label for a list: each word after its number and a no-break
# space, three spaces apart.
numbered() {
  awk 'BEGIN { ORS = "" } { if (NR > 1) print "   "; print NR "\xc2\xa0" $0 }'
}

utf8_codepoints() { # text
  printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx2 -v | xargs -n1 |
    awk '{ printf "%sU+%s", sep, toupper($1); sep = " " }'
  echo
}

start_everyday() { # settings fields...
  printf 'Spelling=everyday\r\n' >"$(e2e_options_path)"
  start_for_typing LanguageFile=code.txt "$@"
  e2e_app_wait_everyday
}

# The issue's own words: mama gedara yanawa gives මම ගෙදර යනවා.
scenario_everyday_typing() {
  start_everyday StartSinhala=1 ShowHelper=0
  local words='mama gedara yanawa '
  e2e_type "$words"
  e2e_expect_notepad "\"$words\" in everyday spelling" "$(utf8_codepoints 'මම ගෙදර යනවා ')"
  words+=$'mta eka prshnyk ahanna puluwn nm\n'
  e2e_type $'mta eka prshnyk ahanna puluwn nm\n'
  e2e_expect_notepad "dropped vowels as tivolen-cli predicts" "$(everyday_predict "$words")"
}

# The list for the letters typed so far is in the helper, just below
# notepad's caret; notepad keeps the keyboard.
expect_list() { # word
  local expected
  expected=$(everyday_candidates "$1" | numbered)
  e2e_poll 10 helper_label_is "$expected" ||
    e2e_fail "helper after $1: expected [$expected], got [$(helper_label)]"
  e2e_poll 5 helper_below_caret ||
    e2e_fail "helper at [$(e2e_probe rect TForm2 -)], the caret at [$(e2e_probe caret)]"
  e2e_assert_eq "foreground while the list shows" "Notepad" "$(foreground_class)"
  e2e_log "ok: the list of $1 below the caret"
}

# With TIVOLEN_E2E_SHOTS, a picture of notepad's top with the list below
# its caret, for docs/.
candidates_shot() { # name
  [[ -n "${TIVOLEN_E2E_SHOTS:-}" ]] || return 0
  local l t r b hl ht hr hb
  read -r l t r b <<<"$(e2e_probe rect Notepad -)"
  read -r hl ht hr hb <<<"$(e2e_probe rect TForm2 -)"
  mkdir -p "$TIVOLEN_E2E_SHOTS"
  sleep 0.5 # the last paint
  ((hr + 8 > r)) && r=$((hr + 8))
  # From below the caption bar, which Wine draws without a window manager.
  t=$((t + 20))
  import -display "$DISPLAY" -window root -crop "$((r - l))x$((hb + 40 - t))+$l+$t" +repage \
    "$TIVOLEN_E2E_SHOTS/$1.png"
}

helper_below_caret() {
  local cl ct cr cb hl ht hr hb
  read -r cl ct cr cb <<<"$(e2e_probe caret)"
  read -r hl ht hr hb <<<"$(e2e_probe rect TForm2 -)"
  # Its left edge at the caret, or further left when a long list would
  # otherwise run off the screen's right edge.
  ((ht >= cb && ht <= cb + 8 && hr > hl)) || return 1
  ((hl >= cl - 4 && hl <= cr + 4)) || ((hl < cl && hr >= E2E_SCREEN_WIDTH - 1))
}

# The number of a candidate in the list of a word.
candidate_number() { # word candidate
  everyday_candidates "$1" | awk -v c="$2" '$0 == c { print NR; exit }'
}

# With the helper showing, a digit picks; the list goes with the word, and an
# English word costs one key. Notepad ends with what the picks say.
scenario_everyday_digit_picks() {
  # For the picture: notepad's own font has no Sinhala letters.
  [[ -z "${TIVOLEN_E2E_SHOTS:-}" ]] || e2e_notepad_font LKLUG 18
  start_everyday StartSinhala=0 ShowHelper=1
  e2e_scroll_lock
  e2e_window_wait TForm2 - visible 10

  e2e_type "mama gedara yanawa. mama"  # a new sentence: the list of mama alone
  expect_list mama
  candidates_shot everyday-candidates
  e2e_key ctrl+a BackSpace
  e2e_expect_notepad "notepad emptied" ""

  e2e_type "mama"
  expect_list mama
  local second
  second=$(everyday_candidates mama | sed -n 2p)
  e2e_type "2"
  e2e_expect_notepad "2 picks $second" "$(utf8_codepoints "$second")"
  e2e_poll 10 helper_label_is "$HELPER_DESIGN_TEXT" ||
    e2e_fail "helper after the pick: [$(helper_label)]"

  e2e_type " office"
  expect_list office
  local number
  number=$(candidate_number office office)
  [[ -n "$number" ]] || e2e_fail "office is not among its own candidates"
  e2e_type "$number ekata yanawa "
  e2e_expect_notepad "the English word kept" "$(utf8_codepoints "$second office එකට යනවා ")"
  app_close_cleanly # picks used to leave a heap fault at the hook thread's end
}

# The exact keys stay the default and type as before; the Spelling group
# switches to everyday, which options.ini keeps beside an untouched
# settings.ini.
scenario_everyday_chosen_in_the_main_window() {
  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=1 ShowHelper=0)"
  e2e_notepad_start
  e2e_app_start conf
  e2e_app_wait_started
  e2e_notepad_focus
  e2e_type "mama gedara "
  e2e_expect_notepad "exact keys by default" "$(e2e_predict 'mama gedara ')"
  [[ ! -e "$(e2e_options_path)" ]] || e2e_fail "options.ini written without a choice"

  local settings
  settings=$(e2e_settings_hex)
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button "Everyday (dictionary)"
  e2e_poll 10 options_are 'Spelling=everyday' ||
    e2e_fail "options.ini: [$(cat "$(e2e_options_path)" 2>/dev/null)]"
  e2e_assert_eq "settings.ini after the choice" "$settings" "$(e2e_settings_hex)"
  e2e_app_wait_everyday

  e2e_notepad_focus 400 80  # after the text
  e2e_type "gedara "
  e2e_expect_notepad "everyday after the choice" \
    "$(e2e_join "$(e2e_predict 'mama gedara ')" "$(utf8_codepoints 'ගෙදර ')")"
}
options_are() { [[ "$(tr -d '\r' <"$(e2e_options_path)" 2>/dev/null)" == "$1" ]]; }

# A spelling the writer picks carries to the next words and sentences: the
# short final ෙ picked for karanne makes kiyanne and thiyenne short too,
# where without the pick the first candidates are long.
scenario_everyday_picks_teach_the_writers_spelling() {
  local word
  for word in kiyanne thiyenne; do
    [[ "$(everyday_candidates "$word" | sed -n 1p)" == *ේ ]] ||
      e2e_fail "$word: the first candidate is not the long one"
  done
  start_everyday StartSinhala=0 ShowHelper=1
  e2e_scroll_lock
  e2e_window_wait TForm2 - visible 10

  e2e_type "karanne"
  expect_list karanne
  local number
  number=$(candidate_number karanne කරන්නෙ)
  [[ -n "$number" ]] || e2e_fail "කරන්නෙ is not among the candidates of karanne"
  e2e_type "$number. kiyanne thiyenne "
  e2e_expect_notepad "the short spelling followed" \
    "$(utf8_codepoints 'කරන්නෙ. කියන්නෙ තියෙන්නෙ ')"
}

# While a word is typed the list offers whole words it begins: `vishva` and
# the digit of විශ්වවිද්‍යාලය type the whole word; the window showed the
# reading of the letters until then.
scenario_everyday_completes_a_long_word() {
  start_everyday StartSinhala=0 ShowHelper=1
  e2e_scroll_lock
  e2e_window_wait TForm2 - visible 10
  e2e_type "vishva"
  expect_list vishva
  e2e_expect_notepad "the reading of the letters" \
    "$(utf8_codepoints "$(everyday_candidates vishva | sed -n 1p)")"
  local number
  number=$(candidate_number vishva විශ්වවිද්‍යාලය)
  [[ -n "$number" ]] || e2e_fail "විශ්වවිද්‍යාලය is not among the candidates of vishva"
  e2e_type "$number "
  e2e_expect_notepad "the whole word" "$(utf8_codepoints 'විශ්වවිද්‍යාලය ')"
}
# A login box of the old kind, an edit control with ES_PASSWORD: everyday
# spelling types there what the exact keys type, and the helper shows
# nothing of it. Notepad, after it, lists again, and only
# what was picked there is learned.
scenario_everyday_password_field() {
  start_everyday StartSinhala=1 ShowHelper=1
  e2e_probe password-window >/dev/null 2>&1 &
  e2e_window_wait ProbePassword - visible 30
  click_into ProbePassword
  local password='mama2 gedara '
  e2e_type "$password"
  local expected
  expected=$(e2e_predict "$password")
  e2e_poll 10 password_field_is "$expected" ||
    e2e_fail "password field: expected [$expected], got [$(password_field)]"
  e2e_assert_eq "the helper's label" "$HELPER_DESIGN_TEXT" "$(helper_label)"

  e2e_notepad_focus
  e2e_type "mama"
  expect_list mama
  e2e_type "2 gedara " # the next word settles the pick
  e2e_poll 15 learned_holds $'pick\tmama\t' ||
    e2e_fail "learned.txt: [$(cat "$(learned_file)" 2>/dev/null)]"
  e2e_assert_eq "picks learned" 1 "$(grep -c $'^pick\t' "$(learned_file)")"
}
password_field() { e2e_probe text ProbePassword - | tr -d '\r'; }
password_field_is() { [[ "$(utf8_codepoints "$(password_field)")" == "$1" ]]; }

# learned.txt in the writer's local application-data folder of the prefix.
learned_file() {
  find "$WINEPREFIX/drive_c/users" -path '*/Tivolen/learned.txt' 2>/dev/null | head -1
}

# Started in Sinhala mode (no toggle key), the list is there with the first
# word and a digit picks at once. The Latin word picked for office is written
# to learned.txt a few seconds after the next word, and comes first after a
# restart.
scenario_everyday_pick_survives_restart() {
  start_everyday StartSinhala=1 ShowHelper=1
  e2e_type "office"
  expect_list office
  local number
  number=$(candidate_number office office)
  [[ -n "$number" ]] || e2e_fail "office is not among its own candidates"
  e2e_type "$number mama "
  e2e_expect_notepad "the digit picked at once" "$(utf8_codepoints 'office මම ')"
  e2e_poll 15 learned_holds $'pick\toffice\toffice\t' ||
    e2e_fail "learned.txt: [$(cat "$(learned_file)" 2>/dev/null)]"
  app_close_cleanly

  e2e_app_start
  e2e_app_wait_started
  e2e_app_wait_everyday
  e2e_notepad_focus 400 80 # after the text
  e2e_type "office "
  e2e_expect_notepad "the pick after a restart" "$(utf8_codepoints 'office මම office ')"
}
learned_holds() { grep -q "^$1" "$(learned_file)" 2>/dev/null; }

# Closes the program as the user does and checks that it ended by itself,
# without an error.
app_close_cleanly() {
  e2e_poll 10 e2e_probe close TForm1 "Tivolen v2.01" || e2e_fail "no main window to close"
  local status
  status=$(e2e_app_wait_exit 20) || e2e_fail "tivolen.exe did not end after its window was closed"
  e2e_assert_eq "exit status" 0 "$status"
}

# What the writer picked comes first the next time, after a restart too:
# mama, 2 (the second candidate) and Space, a clean exit that keeps the
# pick in learned.txt, and mama typed after a new start.
scenario_everyday_pick_comes_first_after_restart() {
  start_everyday StartSinhala=1 ShowHelper=1
  e2e_type "mama"
  expect_list mama
  local second
  second=$(everyday_candidates mama | sed -n 2p)
  e2e_assert_eq "the second candidate of mama" "මාමා" "$second"
  e2e_type "2 "
  e2e_expect_notepad "2 picks the second candidate" "$(utf8_codepoints "$second ")"
  app_close_cleanly
  learned_holds $'pick\tmama\t'"$second"$'\t' ||
    e2e_fail "learned.txt: [$(cat "$(learned_file)" 2>/dev/null)]"

  e2e_app_start
  e2e_app_wait_started
  e2e_app_wait_everyday
  e2e_notepad_focus 400 80 # after the text
  e2e_type "mama "
  e2e_expect_notepad "the pick first after a restart" "$(utf8_codepoints "$second $second ")"
}
answer_yes() {
  e2e_probe children "#32770" Tivolen 2>/dev/null | grep -q . || return 0
  e2e_control_click "#32770" Tivolen Button "&Yes"
  sleep 0.5
  return 1
}

# "Forget what I taught…" asks, then deletes learned.txt; a word typed after
# it comes out as the dictionary has it.
scenario_everyday_forget_what_i_taught() {
  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=1 ShowHelper=1 LanguageFile=code.txt)"
  printf 'Spelling=everyday\r\n' >"$(e2e_options_path)"
  e2e_notepad_start
  e2e_app_start conf
  e2e_app_wait_started
  e2e_app_wait_everyday
  e2e_notepad_focus
  e2e_type "office"
  expect_list office
  local number
  number=$(candidate_number office office)
  e2e_type "$number mama "
  e2e_poll 15 learned_holds $'pick\toffice\toffice\t' ||
    e2e_fail "learned.txt: [$(cat "$(learned_file)" 2>/dev/null)]"

  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button "Forget what I taught…"
  e2e_window_wait "#32770" Tivolen visible 10
  # A click may come before the box takes clicks: again while it is there.
  e2e_poll 10 answer_yes || e2e_fail "the question stays"
  e2e_poll 10 test -z "$(learned_file)" || e2e_fail "learned.txt still there"
  e2e_notepad_focus 400 80
  e2e_type "office "
  e2e_expect_notepad "the dictionary's word again" \
    "$(utf8_codepoints "office මම $(everyday_candidates office | sed -n 1p) ")"
}

# The writer's folder, %LOCALAPPDATA%\Tivolen, in the prefix.
writer_folder() {
  local local_data
  local_data=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Local' \
    -not -path '*/Public/*' 2>/dev/null | head -1)
  [[ -n "$local_data" ]] || e2e_fail "no AppData\\Local folder in the prefix"
  echo "$local_data/Tivolen"
}
balloon_visible() { e2e_probe list | grep -q $'^tooltips_class32\t.*\tvisible\t'; }
# Wine's balloon is a tooltip window whose text is the balloon's text.
balloon_text() { e2e_probe text tooltips_class32 - 2>/dev/null | tr -d '\r'; }
balloon_says() { [[ "$(balloon_text)" == *"$1"* ]]; }
holder_gone() { [[ "$(e2e_window_state ProbeHoldFile -)" == absent ]]; }
# learned.txt in the folder keeping WORD as the pick for mama, then held
# open by another program (probe hold-file) in MODE.
hold_learned_file() { # folder word mode
  mkdir -p "$1"
  printf 'tivolen-learned\t1\nclock\t1\npick\tmama\t%s\t1\t1\n' "$2" >"$1/learned.txt"
  e2e_probe hold-file "Z:${1//\//\\}\\learned.txt" "$3" >"$E2E_SESSION/holder.txt" 2>&1 &
  e2e_poll 20 grep -q holding "$E2E_SESSION/holder.txt" ||
    e2e_fail "the file is not held: $(cat "$E2E_SESSION/holder.txt")"
}
notepad_ends_with() { [[ "$(e2e_probe notepad-text --codepoints)" == *"$1" ]]; }

# learned.txt held open by another program that shares nothing (a backup or
# sync program) while Tivolen starts: it is tried again, then left alone for
# the session: nothing set aside, nothing written, the words typed untaught,
# and a balloon from the tray says so. Once the other program has let go, a
# new start reads it: the pick it keeps is back.
scenario_everyday_learned_file_held_open() {
  local folder second
  folder=$(writer_folder)
  second=$(everyday_candidates mama | sed -n 2p)
  hold_learned_file "$folder" "$second" exclusive
  cp "$folder/learned.txt" "$E2E_SESSION/learned-before.txt"

  start_everyday StartSinhala=1 ShowHelper=1
  e2e_poll 15 balloon_visible || e2e_fail "no balloon about learned.txt"
  e2e_poll 5 balloon_says "leaves the file as it is" ||
    e2e_fail "the balloon says: [$(balloon_text)]"
  e2e_log "ok: the balloon: [$(balloon_text)]"
  local first
  first=$(everyday_candidates mama | sed -n 1p)
  e2e_notepad_focus 400 300 # clear of the balloon
  # Untaught: the dictionary's first; a pick now teaches this session only.
  e2e_type "mama "
  e2e_expect_notepad "untaught while the file is held" "$(utf8_codepoints "$first ")"
  e2e_type "gedara2 mama3 "
  sleep 5 # longer than the writer waits after typing pauses
  cmp -s "$folder/learned.txt" "$E2E_SESSION/learned-before.txt" ||
    e2e_fail "learned.txt was written: [$(cat "$folder/learned.txt")]"
  [[ "$(ls "$folder")" == learned.txt ]] || e2e_fail "the folder holds: $(ls "$folder" | xargs)"
  app_close_cleanly
  cmp -s "$folder/learned.txt" "$E2E_SESSION/learned-before.txt" ||
    e2e_fail "learned.txt was written at exit: [$(cat "$folder/learned.txt")]"
  e2e_log "ok: learned.txt untouched, nothing set aside"

  e2e_probe close ProbeHoldFile - || e2e_fail "no holder to close"
  e2e_poll 10 holder_gone || e2e_fail "the holder stays"
  e2e_app_start
  e2e_app_wait_started
  e2e_app_wait_everyday
  e2e_notepad_focus 400 80 # after the text
  e2e_type "mama "
  e2e_poll 15 notepad_ends_with "$(utf8_codepoints " $second ")" ||
    e2e_fail "mama after the restart: [$(e2e_probe notepad-text)]"
  e2e_log "ok: the pick back once the file is free"
}

# The same file held open for writing by a program that shares reading (an
# editor, a sync program): Tivolen reads it all the same (it opens it sharing
# reading, writing and deleting), so the pick it keeps comes first, and no
# balloon shows.
scenario_everyday_learned_file_open_elsewhere_is_read() {
  local folder second
  folder=$(writer_folder)
  second=$(everyday_candidates mama | sed -n 2p)
  hold_learned_file "$folder" "$second" shares-read
  start_everyday StartSinhala=1 ShowHelper=1
  e2e_type "mama "
  e2e_expect_notepad "the pick of a file open elsewhere" "$(utf8_codepoints "$second ")"
  ! balloon_visible || e2e_fail "a balloon: [$(balloon_text)]"
  e2e_probe close ProbeHoldFile - || e2e_fail "no holder to close"
}

# "Forget what I taught…" in a run that typed exact keys only (learned.txt
# never read): the file is deleted all the same, so that everyday spelling
# later in this run or the next does not bring the picks back.
scenario_everyday_forget_in_exact_keys() {
  local folder
  folder=$(writer_folder)
  mkdir -p "$folder"
  printf 'tivolen-learned\t1\nclock\t1\npick\tmama\tමාමා\t1\t1\n' >"$folder/learned.txt"
  e2e_settings_write_hex "$(e2e_settings_record LanguageFile=code.txt)"
  e2e_app_start conf # the main window shown
  e2e_app_wait_started
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_control_click "$MAIN_CLASS" "$MAIN_CAPTION" Button "Forget what I taught…"
  e2e_window_wait "#32770" Tivolen visible 10
  e2e_poll 10 answer_yes || e2e_fail "the question stays"
  e2e_poll 10 test ! -e "$folder/learned.txt" || e2e_fail "learned.txt is still there"
  e2e_log "ok: learned.txt deleted in exact keys"
}
