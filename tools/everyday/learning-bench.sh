#!/usr/bin/env bash
# What learning from the writer's picks does on the held-out real typing
# (colloquial-test), replayed with `tivolen-cli session`: the first half of
# the sentences teaches, then the second half is typed with what it taught
# (after a restart: read back from learned.txt) and without it, as typed and
# with the a between consonants left out (the writer types each word whole,
# "Complete words" off); and the whole set typed with an empty folder, with
# and without whole words in the list, the writer taking a word as soon as
# it can (keystroke savings are 1 - keys / plain_keys).
#   tools/everyday/learning-bench.sh        (after cmake --build --preset native)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/learning-bench
cli=build/native/tivolen-cli
python3 tools/everyday/build_model.py --quiet --eval-out build/everyday-eval
mkdir -p "$out"
python3 - "$out" <<'PY'
import sys
out = sys.argv[1]
vowels = set("aeiouAEIOU")
def drop(letters):
    return "".join(c for i, c in enumerate(letters)
                   if not (c in "aA" and 0 < i < len(letters) - 1
                           and letters[i - 1] not in vowels and letters[i + 1] not in vowels))
sentences = [[]]
for line in open("build/everyday-eval/colloquial-test.tsv", encoding="utf-8"):
    line = line.rstrip("\n")
    if not line:
        if sentences[-1]: sentences.append([])
        continue
    letters, _, word = line.partition("\t")
    sentences[-1].append((letters, word))
if not sentences[-1]: sentences.pop()
half = len(sentences) // 2
for dropped in (False, True):
    for name, part in (("first", sentences[:half]), ("second", sentences[half:])):
        with open(f"{out}/{name}{'-dropped' if dropped else ''}.txt", "w", encoding="utf-8") as f:
            for s in part:
                # A word that is not Sinhala (a number, an English word) makes the
                # two sides differ: the line is typed as it stands, not counted.
                f.write(" ".join(drop(l) if dropped else l for l, w in s) + "\t"
                        + " ".join(w for l, w in s if w) + "\n")
PY
session() {  # label, lines, folder or ""
  local args=(session --spelling everyday -l data/code.txt --no-completions)
  [ -n "$3" ] && args+=(--user-data "$3")
  local start end line
  start=$(date +%s.%N)
  line=$("$cli" "${args[@]}" < "$2" | tail -1)
  end=$(date +%s.%N)
  echo "$1: $line seconds=$(echo "$end - $start" | bc)"
}
for variant in "" -dropped; do
  rm -rf "$out/taught$variant" "$out/none$variant"
  session "first half$variant, teaching" "$out/first$variant.txt" "$out/taught$variant"
  session "second half$variant, untaught" "$out/second$variant.txt" "$out/none$variant"
  session "second half$variant, taught" "$out/second$variant.txt" "$out/taught$variant"
done
ls -l "$out"/taught/learned.txt "$out"/taught-dropped/learned.txt
for variant in "" -dropped; do
  cat "$out/first$variant.txt" "$out/second$variant.txt" >"$out/whole$variant.txt"
  rm -rf "$out/empty$variant"
  session "whole set$variant, no completions" "$out/whole$variant.txt" "$out/empty$variant"
  args=(session --spelling everyday -l data/code.txt)
  echo "whole set$variant, completions: $("$cli" "${args[@]}" <"$out/whole$variant.txt" | tail -1)"
done
