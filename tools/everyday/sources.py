"""Reading the source copies in tools/everyday/sources/, and the split of the
sentence sources into training, development and test sentences.

The split is by a checksum of the Sinhala sentence, so a sentence that occurs
twice falls on one side only: 0 is test, 1 is development, the rest train.
Nothing built into the model comes from a development or test sentence; the
Dakshina word list's own dev and test files are left out of the model too.
"""

import gzip
import json
import lzma
import os
import re
import zlib

from sinhala import joined, keeps_word, normalise

SENTENCE_END = ".?!"
_PUNCT_EDGES = re.compile(r"^[^\w\u0d80-\u0dff\u200d]+|[^\w\u0d80-\u0dff\u200d]+$")
_LATIN_WORD = re.compile(r"^[A-Za-z]+$")
_SINHALA_WORD = re.compile("^[\u0d80-\u0dff\u200d]+$")


def open_text(path):
    """A source as text: the .xz or .gz copy when the plain file is absent."""
    for suffix, opener in (("", open), (".xz", lzma.open), (".gz", gzip.open)):
        if os.path.exists(path + suffix):
            return opener(path + suffix, "rt", encoding="utf-8")
    raise FileNotFoundError(path)


def split_of(sinhala_sentence):
    bucket = zlib.crc32(normalise(sinhala_sentence).strip().encode("utf-8")) % 10
    return "test" if bucket == 0 else "dev" if bucket == 1 else "train"


def core(token):
    """The token without the punctuation around it."""
    return _PUNCT_EDGES.sub("", token)


def sinhala_core(token, well_formed=True):
    """The Sinhala word a token holds, or None. The lexicon takes well-formed
    words only; the evaluation scores any run of Sinhala (well_formed=False),
    as people wrote it."""
    c = core(token)
    if _SINHALA_WORD.match(c):
        c = c.strip("\u200d")
        if c and (keeps_word(c) or not well_formed):
            return c
    return None


def latin_core(token):
    c = core(token)
    return c if _LATIN_WORD.match(c) else None


def sentence_runs(sentence):
    """The runs of Sinhala words of a sentence between tokens that are not
    words, with their joiners (joined); a run that begins a sentence starts
    with None. Pairs are counted
    within runs, None standing for the sentence start."""
    runs, run = [], [None]
    for token in normalise(sentence).split():
        w = sinhala_core(token)
        if w is not None:
            run.append(joined(w))
        else:
            runs.append(run)
            run = []
        if token[-1:] in SENTENCE_END:
            runs.append(run)
            run = [None]
    runs.append(run)
    return [r for r in runs if any(w is not None for w in r)]


class Sources:
    def __init__(self, folder):
        self.folder = folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def colloquial(self):
        """(latin, sinhala) sentences as people typed them."""
        with open_text(self.path("colloquial-pairs.json")) as f:
            items = json.load(f)
        return [(x["translation"]["en"], normalise(x["translation"]["si"])) for x in items]

    def dakshina_sentences(self):
        """Lists of (sinhala token, latin token) per sentence."""
        sentences, current = [], []
        with open_text(self.path("dakshina-si/si.romanized.rejoined.aligned.tsv")) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if parts[0] == "</s>":
                    sentences.append(current)
                    current = []
                elif len(parts) == 2:
                    current.append((normalise(parts[0]), parts[1]))
        if current:
            sentences.append(current)
        return sentences

    def dakshina_words(self, part):
        """(sinhala word, latin, how many people wrote it so) of a part."""
        out = []
        with open_text(self.path("dakshina-si/si.translit.sampled.%s.tsv" % part)) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) == 3:
                    out.append((normalise(parts[0]), parts[1], int(parts[2])))
        return out

    def wiki_lines(self):
        with open_text(self.path("dakshina-si/si.wiki-filt.valid.text.shuf.txt")) as f:
            for line in f:
                yield normalise(line.strip())

    def prompts(self):
        with open_text(self.path("google-si-prompts.tsv")) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) == 2:
                    yield normalise(parts[1])

    def google_lexicon_words(self):
        with open_text(self.path("google-si-lexicon.tsv")) as f:
            for line in f:
                if line.startswith("#"):
                    continue
                w = normalise(line.split("\t")[0].strip())
                if sinhala_core(w) == w:
                    yield joined(w)

    def tesseract_words(self):
        """Words of the crawl list, most frequent first."""
        with open_text(self.path("tesseract-sin.wordlist")) as f:
            for line in f:
                w = normalise(line.strip())
                if sinhala_core(w) == w:
                    yield joined(w)

    def tesseract_pairs(self):
        with open_text(self.path("tesseract-sin.word.bigrams")) as f:
            for line in f:
                parts = normalise(line).split()
                if len(parts) == 2:
                    a, b = sinhala_core(parts[0]), sinhala_core(parts[1])
                    if a == parts[0] and b == parts[1]:
                        yield joined(a), joined(b)


def aligned_tokens(latin_sentence, sinhala_sentence, well_formed=True):
    """Token pairs of a sentence typed word for word: (latin, sinhala) where
    sinhala is None for a token that is not a Sinhala word typed in letters
    (a number, an English word, a word split differently)."""
    la, si = latin_sentence.split(), sinhala_sentence.split()
    if len(la) != len(si):
        return None
    out = []
    for l, s in zip(la, si):
        out.append(token_pair(l, s, well_formed))
    return out


def token_pair(latin, sinhala, well_formed=True):
    """(the letters typed, the Sinhala word) or (the token, None)."""
    lw = latin_core(latin)
    sw = sinhala_core(sinhala, well_formed) if " " not in sinhala else None
    if lw is None or sw is None:
        return latin, None
    return lw, sw
