"""Writing the model files the decoder reads (src/engine/everyday/ModelFile.cpp).

Every file: an 8-byte magic, the body's length (u32) and its FNV-1a checksum
(u32), then the body. Numbers are little-endian; "varint" is LEB128.

Words file body ("TVLNWRD1"):
  u32 word count N, u32 pair count M
  N words in byte order, front-coded: u8 length shared with the word before,
    u8 length of the rest, the rest (one byte a unit: 0x00-0x7F is
    U+0D80 + byte, 0x80 the joiner), varint count
  M pairs (first, second) in order: varint first - the first before (N for
    a sentence start), varint second (minus the second before plus one when
    the first is the same), varint count
  optionally, u32 triple count T and T word triples (first, second, third)
    in order: varint first - the first before (N for a sentence start),
    varint second - the second before (0 when the first changed), varint
    third (minus the third before plus one when the first two are the same),
    varint count
Counts are weighted and scaled by COUNT_SCALE.

Spelling file body ("TVLNSPL1"):
  u32 parameter count, each: u8 name length, name, i32 value (thousandths)
  u32 spelling count, each in (symbol, letters) order: u16 symbol, u8 letter
    count (0-3), letters, u16 cost (thousandths of a nat)
  u32 symbol-pair count, each in order: u16 symbol before (0xFFFF: word
    start), u16 symbol, u16 cost (thousandths of a nat)
  u32 typed-word count, each in (letters, word) order: u8 letter count,
    letters (a-z), u8 word length, the word (bytes as in the words file),
    varint count: how often people typed the word with those letters
"""

import struct

COUNT_SCALE = 16
WORD_START = 0xFFFF


def varint(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def fnv1a(data):
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def with_header(magic, body):
    assert len(magic) == 8
    return magic + struct.pack("<II", len(body), fnv1a(body)) + body


def words_file(word_counts, pair_counts, triple_counts=None):
    """word_counts: {word: weighted count}; pair_counts: {(first or None,
    second): weighted count}; triple_counts: {(first or None, second,
    third): weighted count}. Returns the file's bytes."""
    from sinhala import word_bytes

    words = sorted(word_counts, key=word_bytes)
    index = {w: i for i, w in enumerate(words)}
    start = len(words)
    pairs = sorted(
        (start if a is None else index[a], index[b], c)
        for (a, b), c in pair_counts.items()
        if (a is None or a in index) and b in index
    )
    body = bytearray(struct.pack("<II", len(words), len(pairs)))
    previous = b""
    for w in words:
        wb = word_bytes(w)
        shared = 0
        limit = min(len(wb), len(previous), 255)
        while shared < limit and wb[shared] == previous[shared]:
            shared += 1
        rest = wb[shared:]
        body += bytes((shared, len(rest))) + rest + varint(scaled(word_counts[w]))
        previous = wb
    first_before, second_before = 0, -1
    for a, b, c in pairs:
        if a != first_before:
            second_before = -1
        body += varint(a - first_before) + varint(b - second_before - 1) + varint(scaled(c))
        first_before, second_before = a, b
    if triple_counts:
        triples = sorted(
            (start if a is None else index[a], index[b], index[c], n)
            for (a, b, c), n in triple_counts.items()
            if (a is None or a in index) and b in index and c in index
        )
        body += struct.pack("<I", len(triples))
        first_before, second_before, third_before = 0, 0, -1
        for a, b, c, n in triples:
            if a != first_before:
                second_before = 0
            if (a, b) != (first_before, second_before):
                third_before = -1
            body += varint(a - first_before) + varint(b - second_before)
            body += varint(c - third_before - 1) + varint(scaled(n))
            first_before, second_before, third_before = a, b, c
    return with_header(b"TVLNWRD1", bytes(body))


def scaled(count):
    return max(1, int(round(count * COUNT_SCALE)))


def cost(p):
    import math

    return min(65535, int(round(-math.log(p) * 1000)))


def spelling_file(params, spellings, symbol_pairs, typed_words):
    """params: [(name, value)], spellings: {(symbol, letters): cost},
    symbol_pairs: {(before, symbol): cost}; costs in thousandths;
    typed_words: {(letters, word): weighted count}."""
    from sinhala import word_bytes

    body = bytearray(struct.pack("<I", len(params)))
    for name, value in params:
        nb = name.encode("ascii")
        body += bytes((len(nb),)) + nb + struct.pack("<i", int(round(value * 1000)))
    body += struct.pack("<I", len(spellings))
    for (sym, letters), c in sorted(spellings.items()):
        lb = letters.encode("ascii")
        body += struct.pack("<HB", sym, len(lb)) + lb + struct.pack("<H", c)
    body += struct.pack("<I", len(symbol_pairs))
    for (before, sym), c in sorted(symbol_pairs.items()):
        body += struct.pack("<HHH", before, sym, c)
    typed = sorted((letters.encode("ascii"), word_bytes(w), c) for (letters, w), c in typed_words.items())
    body += struct.pack("<I", len(typed))
    for letters, wb, c in typed:
        body += bytes((len(letters),)) + letters + bytes((len(wb),)) + wb + varint(scaled(c))
    return with_header(b"TVLNSPL1", bytes(body))
