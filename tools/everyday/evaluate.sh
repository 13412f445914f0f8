#!/usr/bin/env bash
# The everyday model's figures on the held-out sentences, as a Markdown table:
#   tools/everyday/evaluate.sh [test|dev] [model folder]      (defaults: test, data)
# Writes the held-out sets to build/everyday-eval/ and reads them with
# build/native/everyday-eval (cmake --build --preset native --target everyday-eval).
set -euo pipefail
cd "$(dirname "$0")/../.."
part=${1:-test}
model=${2:-data}
sets=build/everyday-eval
eval=build/native/everyday-eval
python3 tools/everyday/build_model.py --quiet --eval-out "$sets"

row() {  # label, then everyday-eval's arguments
  local label=$1
  shift
  "$eval" "$@" 2>/dev/null |
    sed -E 's/^([^:]*): ([0-9]+) sentences, ([0-9]+) words: WER ([0-9.]+)  CER ([0-9.]+)  top-5 ([0-9.]+).*/\2 | \3 | \4 | \5 | \6/' |
    while read -r line; do echo "| $label | $line |"; done
}

echo "| set, reading | sentences | words | WER | CER | top-5 |"
echo "|---|---|---|---|---|---|"
for set in colloquial wiki words; do
  file=$sets/$set-$part.tsv
  row "$set, as typed" --model "$model" "$file"
  row "$set, vowels left out" --model "$model" --drop-vowels "$file"
  row "$set, as typed, no previous word" --model "$model" --no-context "$file"
  row "$set, as typed, the writer puts wrong words right" --model "$model" --gold-context "$file"
  row "$set, as typed, one session, the writer puts wrong words right" --model "$model" --session --gold-context "$file"
  row "$set, vowels left out, one session, the writer puts wrong words right" --model "$model" --drop-vowels --session --gold-context "$file"
  row "$set, as typed, the two spellings of one word counted as one" --model "$model" --one-spelling "$file"
  row "$set, vowels left out, the two spellings of one word counted as one" --model "$model" --drop-vowels --one-spelling "$file"
  row "$set, as typed, spelling variants not counted (analysis)" --model "$model" --ignore-variants "$file"
  row "$set, as typed, exact keys (code.txt)" --exact-keys data/code.txt "$file" | sed -E 's/[0-9.]+ \|$/- |/'
  row "$set, vowels left out, exact keys" --exact-keys data/code.txt --drop-vowels "$file" | sed -E 's/[0-9.]+ \|$/- |/' 
done
