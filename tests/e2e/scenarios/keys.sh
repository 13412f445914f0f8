# Keys as the keyboard sends them: toggle keys told apart by virtual key and
# extended flag, letters by the event's own virtual key whatever the layout.
# Uses the shipped code.txt.

# Pause shares Num Lock's scan code and Break (Ctrl+Pause) Scroll Lock's:
# neither may switch the mode. Num Lock, the default shifter key, still does.
scenario_pause_and_break_toggle_nothing() {
  start_for_typing StartSinhala=0 ShowHelper=0
  e2e_type "mama "
  e2e_key Pause
  e2e_type "mama "
  e2e_key ctrl+Pause
  e2e_type "mama "
  e2e_key Num_Lock
  e2e_type "mama"
  e2e_expect_notepad "English, Pause, English, Ctrl+Break, English, Num Lock, Sinhala" \
    "$(e2e_join "$(e2e_ascii_codepoints "mama mama mama ")" "$(e2e_predict "mama")")"
}

# The X keymap decides the layout Wine gives every program: set before
# notepad and the program start.
keys_layout() { # xkb layout
  setxkbmap -display "$DISPLAY" "$1" || e2e_fail "setxkbmap $1 failed"
}

# French AZERTY: the key printed A (where QWERTY has Q) types what a types,
# and every letter the one printed on its key.
scenario_azerty_types_the_letters_on_the_keys() {
  keys_layout fr
  start_for_typing StartSinhala=1 ShowHelper=0
  e2e_type "mama kamaq "
  e2e_expect_notepad "mama kamaq typed on AZERTY" "$(e2e_predict "mama kamaq ")"
}
