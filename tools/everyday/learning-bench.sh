#!/usr/bin/env bash
# What learning from the writer's picks does, replayed with `tivolen-cli
# session` on held-out sentences: the held-out real typing (colloquial-test,
# many writers) and replays that behave like one writer (one_writer.py: the
# Dakshina Wikipedia sentences, the colloquial ones in their standard forms,
# and in their spoken forms; each also with one way of typing each word). On each, the first half
# of the sentences teaches, then the second half is typed with what it
# taught (after a restart: read back from learned.txt) and without it, as
# typed and with the a between consonants left out (the writer types each
# word whole, "Complete words" off). Then the real typing whole with an
# empty folder, with and without whole words in the list, the writer taking
# a word as soon as it can (keystroke savings are 1 - keys / plain_keys).
#   tools/everyday/learning-bench.sh [REPLAY...]   (after cmake --build --preset native)
#   TIVOLEN_CLI and LEARNING_BENCH_OUT name another tivolen-cli (an earlier
#   build, to compare) and another folder for its runs.
#   REPLAY: real wiki standard spoken, and wiki-typist standard-typist
#   spoken-typist (the same with each word's letters the writer's own, one
#   way a word); all seven by default
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${LEARNING_BENCH_OUT:-build/learning-bench}
cli=${TIVOLEN_CLI:-build/native/tivolen-cli}
python3 tools/everyday/build_model.py --quiet --eval-out build/everyday-eval
mkdir -p "$out"
session() {  # label, lines, folder or "", file for each word's outcome
  local args=(session --spelling everyday -l data/code.txt --no-completions --outcomes)
  [ -n "$3" ] && args+=(--user-data "$3")
  local start end
  start=$(date +%s.%N)
  "$cli" "${args[@]}" < "$2" > "$4"
  end=$(date +%s.%N)
  echo "$1: $(tail -1 "$4") seconds=$(echo "$end - $start" | bc)"
}
# The words of the second half that the first half typed with the same
# letters: what a writer feels of learning is how these come.
taught_words() {  # folder, variant
  python3 - "$1" "$2" <<'PY'
import sys
folder, variant = sys.argv[1], sys.argv[2]
def counted(name):
    for line in open(f"{folder}/{name}{variant}.txt", encoding="utf-8"):
        letters, _, words = line.rstrip("\n").partition("\t")
        letters, words = letters.split(), words.split()
        if letters and len(letters) == len(words):
            yield from ((l.lower(), w) for l, w in zip(letters, words))
first = set(counted("first"))
second = list(counted("second"))
def outcomes(run):
    return [l.strip() for l in open(f"{folder}/{run}{variant}.out") if "=" not in l]
untaught, taught = outcomes("second-untaught"), outcomes("second-taught")
assert len(untaught) == len(taught) == len(second)
again = [i for i, pair in enumerate(second) if pair in first]
def error(runs, words):
    return sum(runs[i] != "first" for i in words) / max(1, len(words))
print(f"  words the first half typed with the same letters: {len(again)} of {len(second)};"
      f" error untaught {error(untaught, again):.3f}, taught {error(taught, again):.3f}")
PY
}
replays=("$@")
[ ${#replays[@]} -eq 0 ] &&
  replays=(real wiki standard spoken wiki-typist standard-typist spoken-typist)
for replay in "${replays[@]}"; do
  case $replay in
    real) source=build/everyday-eval/colloquial-test.tsv ;;
    wiki | standard | spoken | wiki-typist | standard-typist | spoken-typist)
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
    session "$replay first half$variant, teaching" "$dir/first$variant.txt" "$dir/taught$variant" \
      "$dir/first$variant.out"
    session "$replay second half$variant, untaught" "$dir/second$variant.txt" "$dir/none$variant" \
      "$dir/second-untaught$variant.out"
    session "$replay second half$variant, taught" "$dir/second$variant.txt" "$dir/taught$variant" \
      "$dir/second-taught$variant.out"
    taught_words "$dir" "$variant"
  done
  ls -l "$out/$replay"/taught/learned.txt "$out/$replay"/taught-dropped/learned.txt
done
[[ " ${replays[*]} " == *" real "* ]] || exit 0
for variant in "" -dropped; do
  dir=$out/real
  cat "$dir/first$variant.txt" "$dir/second$variant.txt" >"$dir/whole$variant.txt"
  rm -rf "$dir/empty$variant"
  session "whole set$variant, no completions" "$dir/whole$variant.txt" "$dir/empty$variant" \
    "$dir/whole$variant.out"
  args=(session --spelling everyday -l data/code.txt)
  echo "whole set$variant, completions: $("$cli" "${args[@]}" <"$dir/whole$variant.txt" | tail -1)"
done
