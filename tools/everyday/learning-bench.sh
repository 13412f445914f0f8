#!/usr/bin/env bash
# What learning from the writer's picks does, replayed with `tivolen-cli
# session` on held-out sentences: the held-out real typing (colloquial-test,
# many writers) and three replays that behave like one writer
# (one_writer.py: the Dakshina Wikipedia sentences, the colloquial ones in
# their standard forms, and in their spoken forms). On each, the first half
# of the sentences teaches, then the second half is typed with what it
# taught (after a restart: read back from learned.txt) and without it, as
# typed and with the a between consonants left out (the writer types each
# word whole, "Complete words" off). Then the real typing whole with an
# empty folder, with and without whole words in the list, the writer taking
# a word as soon as it can (keystroke savings are 1 - keys / plain_keys).
#   tools/everyday/learning-bench.sh [REPLAY...]   (after cmake --build --preset native)
#   REPLAY: real wiki standard spoken (all four by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/learning-bench
cli=build/native/tivolen-cli
python3 tools/everyday/build_model.py --quiet --eval-out build/everyday-eval
mkdir -p "$out"
session() {  # label, lines, folder or ""
  local args=(session --spelling everyday -l data/code.txt --no-completions)
  [ -n "$3" ] && args+=(--user-data "$3")
  local start end line
  start=$(date +%s.%N)
  line=$("$cli" "${args[@]}" < "$2" | tail -1)
  end=$(date +%s.%N)
  echo "$1: $line seconds=$(echo "$end - $start" | bc)"
}
replays=("$@")
[ ${#replays[@]} -eq 0 ] && replays=(real wiki standard spoken)
for replay in "${replays[@]}"; do
  case $replay in
    real) source=build/everyday-eval/colloquial-test.tsv ;;
    wiki | standard | spoken)
      [ -f build/one-writer/$replay.tsv ] ||
        python3 tools/everyday/one_writer.py build/everyday-eval build/one-writer
      source=build/one-writer/$replay.tsv ;;
    *) echo "no replay $replay" >&2; exit 2 ;;
  esac
  mkdir -p "$out/$replay"
  python3 - "$out/$replay" "$source" <<'PY'
import sys
out, source = sys.argv[1], sys.argv[2]
vowels = set("aeiouAEIOU")
def drop(letters):
    return "".join(c for i, c in enumerate(letters)
                   if not (c in "aA" and 0 < i < len(letters) - 1
                           and letters[i - 1] not in vowels and letters[i + 1] not in vowels))
sentences = [[]]
for line in open(source, encoding="utf-8"):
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
  for variant in "" -dropped; do
    dir=$out/$replay
    rm -rf "$dir/taught$variant" "$dir/none$variant"
    session "$replay first half$variant, teaching" "$dir/first$variant.txt" "$dir/taught$variant"
    session "$replay second half$variant, untaught" "$dir/second$variant.txt" "$dir/none$variant"
    session "$replay second half$variant, taught" "$dir/second$variant.txt" "$dir/taught$variant"
  done
  ls -l "$out/$replay"/taught/learned.txt "$out/$replay"/taught-dropped/learned.txt
done
[[ " ${replays[*]} " == *" real "* ]] || exit 0
for variant in "" -dropped; do
  dir=$out/real
  cat "$dir/first$variant.txt" "$dir/second$variant.txt" >"$dir/whole$variant.txt"
  rm -rf "$dir/empty$variant"
  session "whole set$variant, no completions" "$dir/whole$variant.txt" "$dir/empty$variant"
  args=(session --spelling everyday -l data/code.txt)
  echo "whole set$variant, completions: $("$cli" "${args[@]}" <"$dir/whole$variant.txt" | tail -1)"
done
