# tivolen.exe reads its files from its own folder, whatever folder Windows
# starts it in (a sign-in entry, a shortcut, Task Scheduler).

# Started by its full path in a working folder that holds other files under
# the program's names: a code.txt that types "m" as ක, and the pictures si
# and en swapped. Notepad gets what the program folder's code.txt gives, and
# the tray shows the program folder's "si".
scenario_started_elsewhere() {
  local elsewhere="$E2E_SESSION/elsewhere"
  mkdir -p "$elsewhere"
  printf 'a, 3461\n<end>, <end>\nm, 3482\n' >"$elsewhere/code.txt"
  cp "$E2E_APP_DIR/en" "$elsewhere/si"
  cp "$E2E_APP_DIR/si" "$elsewhere/en"

  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=1 ShowHelper=0)"
  e2e_notepad_start
  e2e_app_start_in "$elsewhere" 'C:\tivolen\tivolen.exe'
  e2e_app_wait_started
  e2e_window_wait __winex11_standalone_tray - visible 30  # may take the foreground as it appears
  e2e_notepad_focus
  e2e_type "mama "
  e2e_expect_notepad "typed with the program folder's code.txt" "$(e2e_predict "mama ")"
  e2e_tray_expect_picture "tray picture from the program folder" "$(e2e_tray_capture sinhala)" si
}
