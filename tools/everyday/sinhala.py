"""Sinhala text as the everyday model sees it: words, and the letters of a word
as the symbols that people spell in Latin letters.

The decoder (src/engine/everyday/Symbols.cpp) cuts words into the same symbols;
the two must agree.
"""

import re
import unicodedata

ZWJ = "\u200d"
ZWNJ = "\u200c"

# A symbol is a code point of the Sinhala block (its offset from U+0D80), the
# joiner, or the vowel a consonant carries when no sign follows it. The last
# symbol of a word is marked final: people spell the end of a word differently
# (a final "a" is hardly ever left out).
JOINER = 0x80
INHERENT = 0x81
FINAL = 0x100
# A consonant doubled after the virama (ත්ත, න්න), which people often write
# once ("atha" for අත්ත).
GEMINATE = 0x200

_WORD_RE = re.compile("[\u0d80-\u0dff\u200d]+")


def is_consonant(c):
    return "\u0d9a" <= c <= "\u0dc6"


def is_dependent(c):
    """A vowel sign or the virama: they follow a consonant."""
    return c == "\u0dca" or "\u0dcf" <= c <= "\u0ddf" or c in "\u0df2\u0df3"


def is_word_start(c):
    """Independent vowels and consonants may begin a word."""
    return "\u0d85" <= c <= "\u0dc6"


def normalise(text):
    """NFC, without the stray zero-width non-joiners some sources carry."""
    return unicodedata.normalize("NFC", text).replace(ZWNJ, "")


def words_in(text):
    """The Sinhala words of normalised text, in order."""
    out = []
    for m in _WORD_RE.finditer(text):
        w = m.group(0).strip(ZWJ)
        if keeps_word(w):
            out.append(w)
    return out


def keeps_word(w):
    """A word the model keeps: at most 40 units of the Sinhala block that
    Unicode assigns, and well formed: it starts with a letter, a vowel sign or
    the virama follows a consonant, the joiner stands between the virama and
    a consonant (්‍ය, ්‍ර, ර්‍), a sign like ං follows a vowel."""
    if not w or len(w) > 40 or not is_word_start(w[0]):
        return False
    for i, c in enumerate(w):
        before = w[i - 1] if i > 0 else ""
        if c == ZWJ:
            if before != "\u0dca" or i + 1 >= len(w) or not is_consonant(w[i + 1]):
                return False
        elif unicodedata.category(c) == "Cn":
            return False
        elif is_dependent(c):
            if not is_consonant(before):
                return False
        elif c in "\u0d82\u0d83":
            if before in ("\u0dca", ZWJ):
                return False
    return True


VIRAMA = "\u0dca"
RA = "\u0dbb"
YA = "\u0dba"


def joined(word):
    """The word as Sinhala text writes it: the joiner between the virama and
    ය or ර (the yansaya and the rakaransaya: without it the letters show
    apart), and none after ර's virama (the repaya: ර් then the consonant,
    which is how text writes it, ර් before ය included). The sources leave the
    joiner out of many yansayas and rakaransayas and put it into a few
    repayas; either way the two forms of a word become one."""
    out = []
    for i, c in enumerate(word):
        if c == ZWJ and i >= 2 and word[i - 1] == VIRAMA and word[i - 2] == RA:
            continue
        out.append(c)
        if c != VIRAMA or i + 1 >= len(word) or not is_consonant(word[i + 1]):
            continue
        if word[i + 1] in (YA, RA) and not (i > 0 and word[i - 1] == RA):
            out.append(ZWJ)
    return "".join(out)


LONG_OF_FINAL = {"\u0dd9": "\u0dda", "\u0ddc": "\u0ddd"}


def long_form(word):
    """The word with its last vowel long (හිතන්නෙ: හිතන්නේ, කියල: කියලා), or
    None when it does not end in a short vowel."""
    if not word:
        return None
    last = word[-1]
    if last in LONG_OF_FINAL:
        return word[:-1] + LONG_OF_FINAL[last]
    if is_consonant(last):
        return word + "\u0dcf"
    return None


def symbols(word):
    """The symbols of a word, the last one marked final."""
    out = []
    n = len(word)
    for i, c in enumerate(word):
        sym = JOINER if c == ZWJ else ord(c) - 0x0D80
        if is_consonant(c) and i >= 2 and word[i - 1] == "\u0dca" and word[i - 2] == c:
            sym |= GEMINATE
        out.append(sym)
        if is_consonant(c) and not (i + 1 < n and is_dependent(word[i + 1])):
            out.append(INHERENT)
    if out:
        out[-1] |= FINAL
    return out


def word_bytes(word):
    """The byte form stored in the model files: one byte a unit."""
    return bytes(JOINER if c == ZWJ else ord(c) - 0x0D80 for c in word)


def symbol_name(s):
    final = ("$" if s & FINAL else "") + ("2" if s & GEMINATE else "")
    s &= ~(FINAL | GEMINATE)
    if s == INHERENT:
        return "a" + final
    if s == JOINER:
        return "ZWJ" + final
    return chr(0x0D80 + s) + final
