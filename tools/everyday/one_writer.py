#!/usr/bin/env python3
"""Replays that behave like one writer, from the held-out test sentences only
(never from what the model was fitted on), for learning-bench.sh:

    tools/everyday/one_writer.py EVAL_DIR OUT_DIR

EVAL_DIR holds build_model.py --eval-out's sets; OUT_DIR gets, in the same
format (letters TAB Sinhala word a line, a blank line after each sentence):

  wiki.tsv        the Dakshina romanized Wikipedia sentences: their Sinhala
                  is one standard written spelling
  standard.tsv    the colloquial sentences, each spoken form put into its
                  standard form (build_model.standard_forms): one writer
  spoken.tsv      the same the other way: each word that has a spoken form
                  written in it, one chosen once per word

and each of them again as `NAME-typist.tsv`, the Sinhala as there and the
letters of each word too the writer's own: of the ways the sentences'
typists wrote a word in Latin letters, the most used one (ties: the first
in sort order), chosen once per word. The sentences were romanized by many
people, who spell one word many ways; one person types a word much the
same way each time, and only then can letters taught in the first half
come again in the second.

A writer is one person: each word spelled one way. The colloquial sentences
come from many people, who also disagree on ළ or ල, ණ or න and the
prenasalized letters (හොඳයි, හොදයි): in both colloquial replays the
spellings of a word that differ only so are put into the one of them the
sentences use most. Every word is written
with the joiner where Unicode spells the yansaya, the rakaransaya and the
repaya (the sources often leave it out; the list never offers a word twice
by the joiner, so a word without it could never be picked).
"""

import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from build_model import HERE, word_counts  # noqa: E402
from sinhala import joined  # noqa: E402
from sources import Sources  # noqa: E402


def read_set(path):
    sentences = [[]]
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                if sentences[-1]:
                    sentences.append([])
                continue
            letters, _, word = line.partition("\t")
            sentences[-1].append((letters, word))
    if not sentences[-1]:
        sentences.pop()
    return sentences


# Letters writers swap for one another: the first of each pair is put into
# the second to tell which spellings are one word.
SWAPPED = str.maketrans({"\u0dc5": "\u0dbd", "\u0dab": "\u0db1", "\u0db3": "\u0daf",
                         "\u0dac": "\u0da9", "\u0d9f": "\u0d9c", "\u0db9": "\u0db6",
                         "\u200d": None})


def one_spelling(sentences, form):
    """{word: the spelling the writer uses for it}: form(word), then of the
    spellings that differ only by SWAPPED letters the most used one."""
    counts = collections.Counter(form(w) for s in sentences for _, w in s if w)
    chosen = {}
    for spelling, _ in sorted(counts.items(), key=lambda item: (-item[1], item[0])):
        chosen.setdefault(spelling.translate(SWAPPED), spelling)
    return lambda w: chosen[form(w).translate(SWAPPED)]


def one_typist(sentences, spell):
    """{written word: the letters the writer types it with}: the most used
    of the sentences' ways, ties broken by sort order."""
    ways = collections.defaultdict(collections.Counter)
    for sentence in sentences:
        for letters, word in sentence:
            if word:
                ways[joined(spell(word))][letters.lower()] += 1
    return {word: min(counts.items(), key=lambda item: (-item[1], item[0]))[0]
            for word, counts in ways.items()}


def write_set(path, sentences, spell, typist=None):
    with open(path, "w", encoding="utf-8") as f:
        for sentence in sentences:
            for letters, word in sentence:
                written = joined(spell(word)) if word else ""
                if typist and written:
                    letters = typist[written]
                f.write("%s\t%s\n" % (letters, written))
            f.write("\n")


def write_replay(out, name, sentences, spell):
    write_set(os.path.join(out, name + ".tsv"), sentences, spell)
    write_set(os.path.join(out, name + "-typist.tsv"), sentences, spell,
              one_typist(sentences, spell))


def main():
    eval_dir, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    write_replay(out, "wiki", read_set(os.path.join(eval_dir, "wiki-test.tsv")), lambda w: w)
    _, _, standard = word_counts(Sources(os.path.join(HERE, "sources")))
    # The spoken form of each standard form: the first, should two share one.
    spoken = {}
    for form in sorted(standard):
        spoken.setdefault(standard[form], form)
    colloquial = read_set(os.path.join(eval_dir, "colloquial-test.tsv"))
    write_replay(out, "standard", colloquial,
                 one_spelling(colloquial, lambda w: standard.get(w, w)))
    write_replay(out, "spoken", colloquial,
                 one_spelling(colloquial, lambda w: spoken.get(standard.get(w, w), w)))
    print("%d spoken forms with their standard forms" % len(standard), file=sys.stderr)


if __name__ == "__main__":
    main()
