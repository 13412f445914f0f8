#!/usr/bin/env python3
"""How far the training sentences themselves disagree on the held-out words.

    tools/everyday/disagreement.py build/everyday-eval/colloquial-dev.tsv ...

For every scored word of a held-out set whose letters were typed in the
training sentences (the same kind of source: the colloquial pairs for the
colloquial set, the Dakshina sentences and word list for the others), the
Sinhala the training sentences give those letters most often: how often that
is wrong is what a reader that decides each word by its letters alone cannot
do better than, however good its model. Also how many of those words the
training sentences write two ways that differ only in a spelling writers
choose by habit (a final vowel long or short, ළ/ල, ණ/න, the joiner), and
how often the most frequent choice is wrong on them.
"""

import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sources import Sources, aligned_tokens, split_of, token_pair  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def variantless(word):
    """The word with the spellings writers choose by habit made alike (as
    everyday-eval --ignore-variants does)."""
    w = word.replace("\u200d", "").replace("\u0dc5", "\u0dbd").replace("\u0dab", "\u0db1")
    if w.endswith("\u0dcf"):
        w = w[:-1]
    if w.endswith("\u0dda"):
        w = w[:-1] + "\u0dd9"
    if w.endswith("\u0ddd"):
        w = w[:-1] + "\u0ddc"
    return w


def training_typings(src, colloquial):
    """{letters: Counter(sinhala)} over the training sentences of one kind."""
    typed = collections.defaultdict(collections.Counter)
    if colloquial:
        for latin, sinhala in src.colloquial():
            if split_of(sinhala) == "train":
                for letters, word in aligned_tokens(latin, sinhala, well_formed=False) or []:
                    if word:
                        typed[letters.lower()][word] += 1
        return typed
    for sentence in src.dakshina_sentences():
        if split_of(" ".join(s for s, _ in sentence)) == "train":
            for s, latin in sentence:
                letters, word = token_pair(latin, s, well_formed=False)
                if word:
                    typed[letters.lower()][word] += 1
    for word, latin, n in src.dakshina_words("train"):
        typed[latin.lower()][word] += n
    return typed


def read_set(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            letters, _, word = line.rstrip("\n").partition("\t")
            if word:
                yield letters.lower(), word


def main():
    src = Sources(os.path.join(HERE, "sources"))
    cache = {}
    for path in sys.argv[1:]:
        colloquial = os.path.basename(path).startswith("colloquial")
        if colloquial not in cache:
            cache[colloquial] = training_typings(src, colloquial)
        typed = cache[colloquial]
        words = seen = wrong = split = split_wrong = 0
        for letters, word in read_set(path):
            words += 1
            if letters not in typed:
                continue
            seen += 1
            forms = typed[letters]
            best = forms.most_common(1)[0][0]
            wrong += best != word
            alike = collections.Counter(variantless(w) for w in forms)
            if any(n > 1 for n in alike.values()):
                split += 1
                split_wrong += best != word
        print("%s: %d words, %d (%.1f%%) typed so in training; the training's most frequent "
              "Sinhala for them is wrong for %d (%.4f of the set's words); %d are written two "
              "ways by habit in training, wrong for %d (%.4f of the set's words)"
              % (path, words, seen, 100.0 * seen / words, wrong, wrong / words, split,
                 split_wrong, split_wrong / words))


if __name__ == "__main__":
    main()
