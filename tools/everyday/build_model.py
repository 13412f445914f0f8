#!/usr/bin/env python3
"""Builds the everyday-spelling model from the source copies beside this script.

    tools/everyday/build_model.py --out data                  # the shipped files
    tools/everyday/build_model.py --eval-out DIR              # the held-out sets only
    tools/everyday/build_model.py --fixture-corpus FILE --spelling data/everyday-spelling.bin --out DIR

Writes everyday-words.bin (words and word pairs of the Apache-2.0, CC BY 4.0
and MIT sources), everyday-dakshina.bin (those of the Dakshina texts, CC BY-SA
4.0) and everyday-spelling.bin (how people spell each Sinhala letter, learned
from the Dakshina romanizations and the colloquial pairs, CC BY-SA 4.0, with
the decoder's settings). The output depends on nothing but the sources: the
same bytes on every run (a test rebuilds and compares them).

With --fixture-corpus the words come from a small file of Sinhala sentences
(one a line, "#" starts a comment, "~" marks a chat sentence, whose spoken
forms go to their standard forms as the colloquial pairs' do, and "6x "
before it counts it six times) and the
spelling file is copied: the decoder's tests use such a model.
"""

import argparse
import collections
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from model_files import WORD_START, cost, spelling_file, words_file  # noqa: E402
from sinhala import joined, long_form, normalise, symbols  # noqa: E402
from sources import (  # noqa: E402
    Sources,
    aligned_tokens,
    sentence_runs,
    sinhala_core,
    split_of,
    token_pair,
)
from spelling import Aligner, spellings  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# How much a sentence of each source counts. The colloquial pairs are the
# closest to how people chat, the Wikipedia text the furthest.
COLLOQUIAL_WEIGHT = 4.0
PROMPTS_WEIGHT = 2.0
WIKI_WEIGHT = 1.0
# The crawl list has ranks only: rank r counts TESSERACT_SCALE / (r + 20).
TESSERACT_SCALE = 20000.0
TESSERACT_PAIR = 1.0
# A word known only from a word list.
LISTED_WORD = 0.5
# Training pairs for the spelling model: a colloquial token counts this much
# more than a Dakshina romanization.
SPELLING_COLLOQUIAL_WEIGHT = 6.0
EM_ITERATIONS = 6
# Word triples kept: every one of the open sources' sentences (chat and
# prompts, weighted 2 and more), those of the Wikipedia text seen twice.
OPEN_TRIPLE_LEAST = 1.0
WIKI_TRIPLE_LEAST = 2.0
# The share of a spoken form's counts (හිතන්නෙ for හිතන්නේ) that stays with
# it; the rest goes to its standard form (standard_forms).
SPOKEN_SHARE = 0.2

# The decoder's settings, stored in the spelling file.
DECODER_PARAMS = [
    ("channel_weight", 1.0),
    ("lm_weight", 0.7),
    # Cost (nats) of an "a" left out inside a word: mta for මට.
    ("drop_cost", 1.0),
    # Absolute discount of the word-pair counts, and the count every word
    # of the lexicon gets on top of its own.
    ("discount", 0.7),
    # The same for the word-triple counts, whose estimate is interpolated
    # with the pairs'. Counts are weighted (a chat sentence counts 4), and
    # on the development sentences a discount of about one sentence's
    # weight did best: the triples seen once say little.
    ("triple_discount", 5.0),
    ("unigram_add", 0.1),
    ("beam", 64),
    # Share of the spelling model that comes from the typed words people
    # gave for the word, the rest from the letter-by-letter spellings.
    ("typed_share", 0.9),
    # Added to how often a word was typed at all: one typing is weaker
    # evidence than many.
    ("typed_prior", 30.0),
    # A word the lexicon lacks (its letter-by-letter reading), on top of how
    # unlike a word its symbols are.
    ("unknown_cost", 8.0),
    # Two lexicon words written as one (oyaganna, paththeda).
    ("join_cost", 4.0),
    # An independent vowel inside a word's letter-by-letter reading, or at
    # the start of the second of two words written as one: more often a
    # misreading (බොඉලෙර් for boiler) than what was meant.
    ("inner_vowel_cost", 4.0),
    # How far the writer's habits in the session (long or short final
    # vowels, ළ or ල, ...), learned from the words they picked, move one
    # spelling of a word past the other.
    ("habit_weight", 2.0),
    # Read by earlier programs only (a picked word moved up by it); the
    # program now puts the writer's pick first. Kept so that the shipped
    # files stay as they are.
    ("pick_weight", 1.0),
]


def add_runs(sentence, words, pairs, weight, triples=None):
    for run in sentence_runs(sentence):
        for a, b in zip(run, run[1:]):
            pairs[(a, b)] += weight
        if triples is not None:
            for a, b, c in zip(run, run[1:], run[2:]):
                triples[(a, b, c)] += weight
        for w in run:
            if w is not None:
                words[w] += weight


def kept_triples(triples, least):
    """The word triples seen at least this often: one seen once in the
    Wikipedia text says little of the next sentence, and they are most."""
    return {t: n for t, n in triples.items() if n >= least}


def standard_forms(written, spoken):
    """{spoken form: standard form}. Chat often shortens a word's last vowel
    (හිතන්නෙ, ඔයාගෙ, කියල) where written Sinhala, the register of text in
    Sinhala script, keeps it long (හිතන්නේ, ඔයාගේ, කියලා). A word of the
    colloquial sentences whose long form the written sources use more often
    than the word itself is that long form spoken; a short form that written
    text uses more (ගිය beside ගියා, ම beside මා) is a word of its own."""
    out = {}
    for w in spoken:
        long = long_form(w)
        if long is not None and written[long] > written[w]:
            out[w] = long
    return out


class Counts:
    """Words, word pairs and word triples, with their weighted counts."""

    def __init__(self):
        self.words = collections.Counter()
        self.pairs = collections.Counter()
        self.triples = collections.Counter()

    def add(self, sentence, weight):
        add_runs(sentence, self.words, self.pairs, weight, self.triples)

    def file(self, least_triple):
        return words_file(self.words, self.pairs, kept_triples(self.triples, least_triple))


def word_counts(src):
    """The counts of the open sources and of the Dakshina ones, and the
    standard forms of the colloquial sentences' spoken words."""
    open_counts, spoken, sa = Counts(), Counts(), Counts()
    for latin, sinhala in src.colloquial():
        if split_of(sinhala) == "train":
            spoken.add(sinhala, COLLOQUIAL_WEIGHT)
    for sentence in src.prompts():
        open_counts.add(sentence, PROMPTS_WEIGHT)
    for rank, w in enumerate(src.tesseract_words(), start=1):
        open_counts.words[w] += TESSERACT_SCALE / (rank + 20)
    for a, b in src.tesseract_pairs():
        open_counts.pairs[(a, b)] += TESSERACT_PAIR
        for w in (a, b):
            if w not in open_counts.words:
                open_counts.words[w] += LISTED_WORD
    for w in src.google_lexicon_words():
        open_counts.words[w] += LISTED_WORD

    held_out = set()
    for sentence in src.dakshina_sentences():
        sinhala = " ".join(s for s, _ in sentence)
        if split_of(sinhala) != "train":
            held_out.add(sinhala.strip())
    for line in src.wiki_lines():
        if line not in held_out:
            sa.add(line, WIKI_WEIGHT)
    for w, _, _ in src.dakshina_words("train"):
        if joined(w) not in sa.words and sinhala_core(w) == w:
            sa.words[joined(w)] += LISTED_WORD

    standard = standard_forms(open_counts.words + sa.words, spoken.words)
    add_spoken(open_counts, spoken, standard)
    return open_counts, sa, standard


def add_spoken(counts, spoken, standard):
    """The colloquial counts, spoken forms mostly on their standard forms."""
    for w, n in spoken.words.items():
        for form, share in spread(w, standard):
            counts.words[form] += n * share
    for (a, b), n in spoken.pairs.items():
        for form_a, share_a in spread(a, standard):
            for form_b, share_b in spread(b, standard):
                counts.pairs[(form_a, form_b)] += n * share_a * share_b
    for (a, b, c), n in spoken.triples.items():
        for form_a, share_a in spread(a, standard):
            for form_b, share_b in spread(b, standard):
                for form_c, share_c in spread(c, standard):
                    counts.triples[(form_a, form_b, form_c)] += n * share_a * share_b * share_c


def spread(word, standard):
    """Where the counts of a colloquial word go: a spoken form mostly to its
    standard form, the rest staying with it (SPOKEN_SHARE), so that it is
    still offered to a writer who writes that way."""
    if word is None or word not in standard:
        return [(word, 1.0)]
    return [(standard[word], 1.0 - SPOKEN_SHARE), (word, SPOKEN_SHARE)]


def spelling_pairs(src, standard):
    """{(sinhala word, letters): weight} to learn the spelling model from,
    the colloquial sentences' spoken words in their standard form."""
    pairs = collections.Counter()
    for w, latin, n in src.dakshina_words("train"):
        letters, word = token_pair(latin, w)
        if word == w:
            pairs[(joined(word), letters.lower())] += n
    for sentence in src.dakshina_sentences():
        if split_of(" ".join(s for s, _ in sentence)) != "train":
            continue
        for s, latin in sentence:
            letters, word = token_pair(latin, s)
            if word is not None:
                pairs[(joined(word), letters.lower())] += 1
    for latin, sinhala in src.colloquial():
        if split_of(sinhala) != "train":
            continue
        for letters, word in aligned_tokens(latin, sinhala) or []:
            if word is not None:
                for form, share in spread(joined(word), standard):
                    pairs[(form, letters.lower())] += SPELLING_COLLOQUIAL_WEIGHT * share
    return pairs


def learn_spelling(pairs, log):
    aligner = Aligner(spellings())
    for (word, letters), weight in sorted(pairs.items()):
        aligner.add(word, letters, weight)
    log("spelling: %d pairs, %.1f%% of the weight without an alignment"
        % (len(aligner.pairs), 100.0 * aligner.dropped / max(aligner.total, 1)))
    for i in range(EM_ITERATIONS):
        loglik = aligner.iterate()
        log("spelling: iteration %d, log-likelihood %.1f" % (i + 1, loglik))
    out = {}
    for sym, runs in aligner.prob.items():
        for letters, p in runs.items():
            out[(sym, letters)] = cost(max(p, 1e-9))
    return out


def typed_words(pairs):
    """The typed words the decoder remembers: people's own spellings of a
    word count beside the letter-by-letter spelling model."""
    return {
        (letters, word): n
        for (word, letters), n in pairs.items()
        if 0 < len(letters) <= 40 and letters.isascii() and letters.isalpha() and len(word) <= 40
    }


def symbol_pair_costs(word_lists):
    """How likely each symbol follows another inside a word, over the words
    of the lexicon each counted once: the letter-by-letter reading of a word
    the lexicon lacks (mostly names) leans on it."""
    counts = collections.Counter()
    totals = collections.Counter()
    seen = set()
    for words in word_lists:
        for w in words:
            if w in seen:
                continue
            seen.add(w)
            before = WORD_START
            for s in symbols(w):
                counts[(before, s)] += 1
                totals[before] += 1
                before = s
    return {
        key: cost(n / totals[key[0]])
        for key, n in counts.items()
        if n >= 2
    }


def write(path, data, log):
    with open(path, "wb") as f:
        f.write(data)
    log("%s: %d bytes" % (path, len(data)))


def write_eval_sets(src, folder, log):
    """The held-out sentences as the evaluation reads them: one token a line,
    "letters TAB Sinhala word" (the word empty for a token that is not a
    Sinhala word typed in letters), a blank line after each sentence."""
    os.makedirs(folder, exist_ok=True)
    sets = collections.defaultdict(list)
    for latin, sinhala in src.colloquial():
        part = split_of(sinhala)
        tokens = aligned_tokens(latin, sinhala, well_formed=False)
        if part != "train" and tokens:
            sets["colloquial-" + part].append(tokens)
    for sentence in src.dakshina_sentences():
        part = split_of(" ".join(s for s, _ in sentence))
        if part != "train":
            sets["wiki-" + part].append(
                [token_pair(la, s, well_formed=False) for s, la in sentence])
    for part in ("dev", "test"):
        for w, latin, _ in src.dakshina_words(part):
            sets["words-" + part].append([token_pair(latin, w, well_formed=False)])
    for name, sentences in sorted(sets.items()):
        path = os.path.join(folder, name + ".tsv")
        with open(path, "w", encoding="utf-8") as f:
            for tokens in sentences:
                for letters, word in tokens:
                    f.write("%s\t%s\n" % (letters, word or ""))
                f.write("\n")
        log("%s: %d sentences" % (path, len(sentences)))


def build(out, log):
    src = Sources(os.path.join(HERE, "sources"))
    open_counts, sa, standard = word_counts(src)
    log("words: %d open, %d Dakshina; pairs: %d open, %d Dakshina; %d spoken forms"
        % (len(open_counts.words), len(sa.words), len(open_counts.pairs), len(sa.pairs),
           len(standard)))
    typed = spelling_pairs(src, standard)
    channel = learn_spelling(typed, log)
    symbol_pairs = symbol_pair_costs([sorted(open_counts.words), sorted(sa.words)])
    write(os.path.join(out, "everyday-words.bin"), open_counts.file(OPEN_TRIPLE_LEAST), log)
    write(os.path.join(out, "everyday-dakshina.bin"), sa.file(WIKI_TRIPLE_LEAST), log)
    write(os.path.join(out, "everyday-spelling.bin"),
          spelling_file(DECODER_PARAMS, channel, symbol_pairs, typed_words(typed)), log)
    return src


def build_fixture(corpus, spelling, out, log):
    counts, spoken = Counts(), Counts()
    with open(corpus, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            weight = 1.0
            times = re.match(r"(\d+)x\s+", line)
            if times:
                weight = float(times.group(1))
                line = line[times.end():]
            if line.startswith("~"):
                spoken.add(normalise(line[1:]), weight)
            elif line:
                counts.add(normalise(line), weight)
    add_spoken(counts, spoken, standard_forms(counts.words, spoken.words))
    write(os.path.join(out, "everyday-words.bin"), counts.file(1.0), log)
    write(os.path.join(out, "everyday-dakshina.bin"), words_file({}, {}), log)
    shutil.copyfile(spelling, os.path.join(out, "everyday-spelling.bin"))


MODEL_FILES = ("everyday-words.bin", "everyday-dakshina.bin", "everyday-spelling.bin")


def check(shipped, log):
    """0 when a fresh build gives the shipped files byte for byte."""
    import filecmp
    import tempfile

    with tempfile.TemporaryDirectory(prefix="everyday-check-") as scratch:
        build(scratch, log)
        differing = [
            name for name in MODEL_FILES
            if not os.path.exists(os.path.join(shipped, name))
            or not filecmp.cmp(os.path.join(scratch, name), os.path.join(shipped, name), shallow=False)
        ]
    if differing:
        print("not what the sources build: %s (run tools/everyday/build_model.py --out %s)"
              % (", ".join(differing), shipped), file=sys.stderr)
        return 1
    print("the shipped everyday model is what its sources build")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", help="folder for the model files")
    parser.add_argument("--eval-out", help="folder for the held-out evaluation sets")
    parser.add_argument("--fixture-corpus", help="build a test model from these sentences")
    parser.add_argument("--spelling", help="the spelling file a test model uses")
    parser.add_argument("--check", metavar="DIR",
                        help="build into a scratch folder and fail unless DIR holds the same files")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--set", action="append", default=[], metavar="NAME=VALUE",
                        help="try another weight or decoder setting (tuning only)")
    args = parser.parse_args()
    for item in args.set:
        name, value = item.split("=", 1)
        settings = dict(DECODER_PARAMS)
        if name in settings:
            settings[name] = float(value)
            DECODER_PARAMS[:] = list(settings.items())
        elif name.isupper() and name in globals():
            globals()[name] = type(globals()[name])(value)
        else:
            parser.error("no setting " + name)

    def log(text):
        if not args.quiet:
            print(text, file=sys.stderr)

    if args.check:
        return check(args.check, log)
    if not args.out:
        if args.eval_out and not args.fixture_corpus:
            write_eval_sets(Sources(os.path.join(HERE, "sources")), args.eval_out, log)
            return 0
        parser.error("--out, --eval-out or --check is needed")
    os.makedirs(args.out, exist_ok=True)
    if args.fixture_corpus:
        if not args.spelling:
            parser.error("--fixture-corpus needs --spelling")
        build_fixture(args.fixture_corpus, args.spelling, args.out, log)
        return
    build(args.out, log)
    if args.eval_out:
        write_eval_sets(Sources(os.path.join(HERE, "sources")), args.eval_out, log)


if __name__ == "__main__":
    sys.exit(main())
