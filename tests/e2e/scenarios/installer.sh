# The setup program (build/windows/installer/tivolen-<version>-setup.exe,
# TIVOLEN_SETUP): silent install, start at sign-in, silent and interactive
# uninstall; and the portable zip beside it.

RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tivolen'

# The data of a registry value, or nothing when it is not there.
registry_value() { # key value_name
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name && $2 ~ /^REG_/ { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}

apps_entry_gone() { [[ -z "$(registry_value "$1\\$UNINSTALL_KEY" DisplayName)" ]]; }

# What the setup program puts in the program folder: the runnable folder of
# the build, the read-me, the typing chart and the uninstaller.
expected_installed_files() {
  { ls -A "$TIVOLEN_DIST"; printf '%s\n' readme.txt typing-chart.html uninstall.exe; } | sort | xargs
}

# Silent install into a fresh prefix in one mode (AllUsers or CurrentUser);
# Tivolen started from the sign-in entry's command line in another working
# folder types Sinhala into notepad; the silent uninstall closes it and
# leaves none of its files or entries but the settings (which a silent
# uninstall keeps).
install_case() { # mode
  [[ -f "${TIVOLEN_SETUP:-}" ]] ||
    e2e_fail "no setup program at TIVOLEN_SETUP (${TIVOLEN_SETUP:-unset}); build the installer target"
  local user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
  local installed_win installed shortcut hive other_hive
  if [[ $1 == AllUsers ]]; then
    installed_win='C:\Program Files\Tivolen'
    installed="$WINEPREFIX/drive_c/Program Files/Tivolen"
    shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tivolen.lnk"
    hive=HKLM other_hive=HKCU
  else
    installed_win="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Tivolen"
    installed="$user_dir/AppData/Local/Programs/Tivolen"
    shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tivolen.lnk"
    hive=HKCU other_hive=HKLM
  fi
  # Nothing of the session's own copy or settings folder: all from the installer.
  rm -rf "$E2E_APP_DIR" "$(dirname "$(e2e_settings_path)")"

  wine "$TIVOLEN_SETUP" /S "/$1" >>"$E2E_SESSION/setup.log" 2>&1 || e2e_fail "setup /S /$1 failed ($?)"
  e2e_assert_eq "installed files" "$(expected_installed_files)" "$(ls -A "$installed" 2>/dev/null | sort | xargs)"
  [[ -f "$shortcut" ]] || e2e_fail "no Start-menu shortcut at $shortcut"
  [[ -d "$(dirname "$(e2e_settings_path)")" ]] || e2e_fail "no settings folder in ProgramData"
  local command
  command=$(registry_value "$RUN_KEY" Tivolen)
  e2e_assert_eq "sign-in entry" "\"$installed_win\\tivolen.exe\"" "$command"
  local version=${TIVOLEN_SETUP##*/tivolen-}
  version=${version%-setup.exe}
  e2e_assert_eq "Apps & Features entry in $hive" "Tivolen $version" \
    "$(registry_value "$hive\\$UNINSTALL_KEY" DisplayName) $(registry_value "$hive\\$UNINSTALL_KEY" DisplayVersion)"
  e2e_assert_eq "no Apps & Features entry in $other_hive" "" "$(registry_value "$other_hive\\$UNINSTALL_KEY" DisplayName)"

  # Started as Windows starts it at sign-in: the entry's command line, in a
  # working folder that holds none of the program's files.
  local elsewhere="$E2E_SESSION/elsewhere"
  mkdir -p "$elsewhere"
  e2e_settings_write_hex "$(e2e_settings_record StartSinhala=1 ShowHelper=0)"
  e2e_notepad_start
  local program=${command#\"}
  program=${program%\"}
  e2e_app_start_in "$elsewhere" "$program"
  e2e_app_wait_started
  # Wine's own tray window can take the foreground when it appears; it
  # appears with the program's icon, so the click into notepad waits for it.
  e2e_window_wait __winex11_standalone_tray - visible 30
  e2e_notepad_focus
  E2E_APP_DIR=$installed  # where tivolen-cli finds the same code.txt
  e2e_type "mama sinhala "
  e2e_expect_notepad "typed after a start in another folder" "$(e2e_predict "mama sinhala ")"

  # The uninstaller runs from a copy in the temporary folder, so the command
  # returns at once: wait for what it does. It finds the mode by the Apps entry.
  wine "$installed/uninstall.exe" /S >>"$E2E_SESSION/setup.log" 2>&1 || e2e_fail "uninstall /S failed ($?)"
  local status
  status=$(e2e_app_wait_exit 60) || e2e_fail "the uninstaller did not close the running Tivolen"
  e2e_assert_eq "exit status of Tivolen closed by the uninstaller" 0 "$status"
  # The Apps entry goes last.
  e2e_poll 60 apps_entry_gone "$hive" || e2e_fail "the Apps & Features entry is still there"
  [[ ! -e "$installed" ]] || e2e_fail "left in the program folder: $(ls -A "$installed" | xargs)"
  [[ ! -e "$shortcut" ]] || e2e_fail "the Start-menu shortcut is still there"
  e2e_assert_eq "sign-in entry after uninstall" "" "$(registry_value "$RUN_KEY" Tivolen)"
  [[ -f "$(e2e_settings_path)" ]] || e2e_fail "a silent uninstall removed the settings"
  e2e_log "ok: uninstalled; the settings kept"
}

# Per machine: Program Files, the all-users Start menu, HKLM. The portable
# zip beside the setup program holds the same files in one folder.
scenario_installer() {
  local zip=${TIVOLEN_SETUP%-setup.exe}-portable.zip
  [[ -f "$zip" ]] || e2e_fail "no portable zip at $zip"
  e2e_assert_eq "files of the portable zip" "$(expected_installed_files | sed 's/ *uninstall\.exe//')" \
    "$(cmake -E tar tf "$zip" | sed -n 's|^tivolen-[^/]*/\(..*\)|\1|p' | sort | xargs)"
  install_case AllUsers
}

# Per user (/CurrentUser): the user's programs folder and Start menu, HKCU.
scenario_installer_current_user() { install_case CurrentUser; }

# Uninstalled by hand: after the confirmation page it asks whether to keep
# the settings; "No" removes the settings folder too.
scenario_uninstall_asks_about_settings() {
  [[ -f "${TIVOLEN_SETUP:-}" ]] ||
    e2e_fail "no setup program at TIVOLEN_SETUP (${TIVOLEN_SETUP:-unset}); build the installer target"
  local installed="$WINEPREFIX/drive_c/Program Files/Tivolen"
  local version=${TIVOLEN_SETUP##*/tivolen-}
  version=${version%-setup.exe}
  local caption="Tivolen $version Uninstall"
  wine "$TIVOLEN_SETUP" /S >>"$E2E_SESSION/setup.log" 2>&1 || e2e_fail "setup /S failed ($?)"
  e2e_settings_write_hex "$(e2e_settings_record)"

  wine "$installed/uninstall.exe" >>"$E2E_SESSION/setup.log" 2>&1 &
  # The wizard's caption ends with a page's (empty) title after a space.
  e2e_window_wait '#32770' "$caption " visible 30
  xdotool key Return  # "Uninstall" on the confirmation page
  e2e_assert_eq "question after the files are removed" \
    "Keep your Tivolen settings for a later installation?" "$(e2e_msgbox_text "$caption" 30)"
  xdotool key n
  e2e_poll 30 test ! -e "$(dirname "$(e2e_settings_path)")" || e2e_fail "the settings folder is still there"
  [[ ! -e "$installed" ]] || e2e_fail "left in the program folder: $(ls -A "$installed" | xargs)"
  e2e_log "ok: settings removed on \"No\""
}
