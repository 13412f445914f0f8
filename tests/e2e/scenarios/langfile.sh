# Scenarios of the shipped language file: what its keys type in notepad.

# Capitals at the start of a sentence and keys that people bring from other
# phonetic schemes, typed through the real hook with the shipped code.txt:
# Mama Gha kei dhumriya kYa z keQ.
scenario_typing_habits() {
  local words='Mama Gha kei dhumriya kYa z keQ '
  local expected='U+0DB8 U+0DB8 U+0020 U+0D9D U+0020 U+0D9A U+0DDB U+0020'
  expected+=' U+0DAF U+0DD4 U+0DB8 U+0DCA U+0DBB U+0DD2 U+0DBA U+0020'
  expected+=' U+0D9A U+0DCA U+200D U+0DBA U+0020 U+0DF4 U+0020 U+0D9A U+0DDA U+0020'
  start_for_typing StartSinhala=1 ShowHelper=0 OutputEngine=1 LanguageFile=code.txt
  e2e_type "$words"
  e2e_expect_notepad "habits typed with the shipped code.txt" "$expected"
}
