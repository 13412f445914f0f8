# The windows at the display scales laptops commonly run (LogPixels in a fresh
# prefix) and with a substituted font: every text shows whole. Another process
# cannot measure a text in the window's own font, so the program reports it
# (TIVOLEN_LAYOUT_REPORT): per control that shows a text, its client size and
# the size its text needs. Uses window_shot of mainwindow.sh and helper_label
# of core.sh; with TIVOLEN_E2E_SHOTS it leaves pictures of the main window at
# each scale there.

# Lines of the layout report whose text needs more room than its control has.
layout_misfits() { # report
  awk -F'\t' 'NF != 6 || $5 > $3 || $6 > $4' "$1"
}

# Starts the program with the display at logpixels dots per inch (96 is
# 100 %), checks every text of the main window and closes the program.
main_window_fits_at() { # logpixels what [shot_name]
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    e2e_fail "could not set LogPixels to $1"
  local report="$E2E_SESSION/layout-$1.txt"
  rm -f "$report"
  TIVOLEN_LAYOUT_REPORT="Z:${report//\//\\}" e2e_app_start
  e2e_app_wait_started
  e2e_window_wait "$MAIN_CLASS" "$MAIN_CAPTION" visible 10
  e2e_poll 10 test -s "$report" || e2e_fail "$2: no layout report"
  local l t r b
  read -r l t r b <<<"$(e2e_probe rect "$MAIN_CLASS" "$MAIN_CAPTION")"
  e2e_log "$2: main window $((r - l)) x $((b - t)), $(wc -l <"$report") texts"
  # Every control that shows a text is in the report.
  local text
  while IFS= read -r text; do
    cut -f2 "$report" | grep -qxF -- "$text" || e2e_fail "$2: \"$text\" is not in the report"
  done < <(e2e_probe children "$MAIN_CLASS" "$MAIN_CAPTION" |
    awk -F'\t' 'tolower($1) != "listbox" && $4 != "" { print $4 }')
  local misfits
  misfits=$(layout_misfits "$report")
  [[ -z "$misfits" ]] || e2e_fail "$2: texts cut (class, text, size, need):"$'\n'"$misfits"
  e2e_log "ok: $2: every text fits"
  [[ -z "${3:-}" ]] || window_shot "$MAIN_CLASS" "$MAIN_CAPTION" "$3"
  e2e_app_close
}

# 100 %, 150 % and 200 % (HKCU\Control Panel\Desktop\LogPixels), then 125 %
# with Tahoma replaced by a wider and taller font.
scenario_main_window_fits() {
  e2e_settings_write_hex "$(e2e_settings_record StartMinimized=0)"
  if [[ -n "${TIVOLEN_E2E_SHOTS:-}" ]]; then
    # Pictures with caption bars, drawn by Wine itself (no window manager).
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
      e2e_log "could not ask Wine to draw the caption bars"
  fi
  main_window_fits_at 96 "100 %" main-window
  main_window_fits_at 144 "150 %" main-window-150
  main_window_fits_at 192 "200 %" main-window-200
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /t REG_SZ /d "DejaVu Serif" /f \
    >/dev/null 2>&1 || e2e_fail "could not replace Tahoma"
  main_window_fits_at 120 "125 %, Tahoma replaced by DejaVu Serif" main-window-125-serif
}

# Whether a part of the screen is all one colour.
screen_area_plain() { # x y width height
  [[ "$(import -display "$DISPLAY" -window root -crop "$3x$4+$1+$2" +repage miff:- |
    convert - -format %k info:)" == 1 ]]
}

# At 150 % the helper window wraps the completions of k (two lines on this
# screen) inside its edges: the lines used to be measured narrower than they
# are drawn, and the first one ran off both sides of the screen.
scenario_helper_fits() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 ||
    e2e_fail "could not set LogPixels to 144"
  start_for_typing StartSinhala=0 ShowHelper=1 ShifterKey=120
  e2e_key F9
  e2e_window_wait TForm2 - visible 10
  e2e_type "k"
  local expected l t r b
  expected=$(cd "$E2E_APP_DIR" && "$TIVOLEN_CLI" suggest k)
  e2e_poll 10 helper_label_is "$expected" ||
    e2e_fail "helper label after k: expected [$expected], got [$(helper_label)]"
  read -r l t r b <<<"$(e2e_probe rect TForm2 -)"
  e2e_log "helper window $((r - l)) x $((b - t))"
  ((b - t > 60)) || e2e_fail "the completions of k take one line at 150 % ($((b - t)) pixels high)"
  sleep 0.5 # the last paint
  screen_area_plain "$l" "$t" 3 $((b - t)) && screen_area_plain $((r - 3)) "$t" 3 $((b - t)) ||
    e2e_fail "a line of the helper window runs over its edge"
  e2e_log "ok: the helper's lines stay inside its edges"
}
