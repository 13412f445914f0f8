"""The spelling model: how likely people are to write each Sinhala symbol with
each short run of Latin letters, learned by expectation-maximisation over
Sinhala words paired with the letters people typed for them.

Which runs a symbol may be written with is listed below (what Sinhala
speakers write: ද as d or dh, ව as w or v, a vowel left out); how often each is
used is learned. Keeping the list closed keeps the alignments sane and the
decoder's search small.
"""

import math

from sinhala import FINAL, GEMINATE, INHERENT, JOINER, is_consonant, symbols

# The runs of letters each symbol may be written with. "" is a symbol left out
# (a dropped vowel, the virama of a cluster).
_SPELLINGS = {
    # independent vowels
    "අ": "a aa u e o",
    "ආ": "a aa",
    "ඇ": "a e ae aa",
    "ඈ": "a e ae aa ee",
    "ඉ": "i e ee y",
    "ඊ": "i ee ii e",
    "උ": "u o oo",
    "ඌ": "u oo uu o",
    "ඍ": "ru ri r",
    "ඎ": "ru ruu",
    "ඏ": "lu",
    "ඐ": "lu luu",
    "එ": "e a ae ye",
    "ඒ": "e ee ei ay a",
    "ඓ": "ai ei ay i",
    "ඔ": "o u",
    "ඕ": "o oo ow",
    "ඖ": "au ow ou",
    # consonants
    "ක": "k c q kh ck",
    "ඛ": "k kh",
    "ග": "g gh",
    "ඝ": "g gh",
    "ඞ": "n ng",
    "ඟ": "ng g n",
    "ච": "ch c",
    "ඡ": "ch chh c",
    "ජ": "j g z jh",
    "ඣ": "j jh",
    "ඤ": "ny gn n nj",
    "ඥ": "gn kn gy gny n",
    "ඦ": "nj j ng",
    "ට": "t th d",
    "ඨ": "t th",
    "ඩ": "d dh",
    "ඪ": "d dh",
    "ණ": "n",
    "ඬ": "nd d n ndh dh",
    "ත": "th t",
    "ථ": "th t",
    "ද": "d dh th",
    "ධ": "d dh",
    "න": "n",
    "ඳ": "nd d n ndh dh",
    "ප": "p ph",
    "ඵ": "p ph f",
    "බ": "b bh",
    "භ": "b bh",
    "ම": "m",
    "ඹ": "mb b m",
    "ය": "y i e",
    "ර": "r",
    "ල": "l ll",
    "ව": "w v u",
    "ශ": "sh s",
    "ෂ": "sh s",
    "ස": "s sh z c",
    "හ": "h",
    "ළ": "l ll",
    "ෆ": "f p ph",
    # signs
    "ං": "n m ng",
    "ඃ": "h",
    "\u0dca": " u a i",  # virama
    "ා": "a aa ",
    "ැ": "a e ae aa ",
    "ෑ": "a e ae aa ee ",
    "ි": "i e ee y ",
    "ී": "i ee ii e ie ea ",
    "ු": "u o oo ",
    "ූ": "u oo uu o ",
    "ෘ": "ru ri r ur",
    "ෲ": "ru ruu",
    "ෟ": "lu",
    "ෳ": "lu luu",
    "ෙ": "e a i ei ay ",
    "ේ": "e ee ei ay a ",
    "ෛ": "ai ei ay e i",
    "ො": "o u ",
    "ෝ": "o oo oa ow ",
    "ෞ": "au ow ou o",
    "ෟ": "lu",
    "\u200d": " ",
    "INHERENT": "a e u o ",
}


def spellings():
    """{symbol (without the final mark): [runs]}; "" kept where listed."""
    table = {}
    for key, runs in _SPELLINGS.items():
        if key == "INHERENT":
            sym = INHERENT
        elif key == "\u200d":
            sym = JOINER
        else:
            sym = ord(key) - 0x0D80
        parts = runs.split(" ")
        out = []
        for p in parts:
            if p not in out:
                out.append(p)
        table[sym] = out
    return table


class Aligner:
    """EM over (symbols, letters, weight) training pairs."""

    MAX_RUN = 3

    def __init__(self, table):
        self.table = table
        # Parameters per symbol with its final mark: {run: probability}.
        self.prob = {}
        for sym, runs in table.items():
            variants = [(sym, runs), (sym | FINAL, runs)]
            if sym < 0x80 and is_consonant(chr(0x0D80 + sym)):
                variants = [(sym, runs), (sym | GEMINATE, runs + [""])]
            for s, rs in variants:
                self.prob[s] = {r: 1.0 / len(rs) for r in rs}
        self.pairs = []  # (arcs, node count, weight)
        self.dropped = 0.0
        self.total = 0.0

    def add(self, word, letters, weight):
        """Adds a training pair; a pair with no alignment is counted as dropped."""
        syms = symbols(word)
        self.total += weight
        arcs = self._arcs(syms, letters)
        if arcs is None:
            self.dropped += weight
            return
        self.pairs.append((arcs, (len(syms) + 1) * (len(letters) + 1), len(letters), weight))

    def _arcs(self, syms, letters):
        m, k = len(syms), len(letters)
        width = k + 1
        # forward reachability
        reach = [False] * ((m + 1) * width)
        reach[0] = True
        raw = []
        for i, s in enumerate(syms):
            runs = self.prob.get(s)
            if runs is None:
                return None
            for j in range(k + 1):
                if not reach[i * width + j]:
                    continue
                for r in runs:
                    n = len(r)
                    if j + n <= k and letters.startswith(r, j):
                        reach[(i + 1) * width + j + n] = True
                        raw.append((i, j, n, s, r))
        if not reach[m * width + k]:
            return None
        # keep arcs that also reach the end
        back = [False] * ((m + 1) * width)
        back[m * width + k] = True
        kept = []
        for i, j, n, s, r in reversed(raw):
            if back[(i + 1) * width + j + n]:
                back[i * width + j] = True
                kept.append((i * width + j, (i + 1) * width + j + n, s, r))
        kept.reverse()
        return kept

    def iterate(self):
        counts = {s: {r: 0.0 for r in runs} for s, runs in self.prob.items()}
        prob = self.prob
        loglik = 0.0
        for arcs, nodes, k, weight in self.pairs:
            alpha = [0.0] * nodes
            alpha[0] = 1.0
            ps = [prob[s][r] for _, _, s, r in arcs]
            for (a, b, _, _), p in zip(arcs, ps):
                alpha[b] += alpha[a] * p
            z = alpha[nodes - 1]
            if z <= 0.0:
                continue
            loglik += weight * math.log(z)
            beta = [0.0] * nodes
            beta[nodes - 1] = 1.0
            for (a, b, _, _), p in zip(reversed(arcs), reversed(ps)):
                beta[a] += p * beta[b]
            scale = weight / z
            for (a, b, s, r), p in zip(arcs, ps):
                counts[s][r] += alpha[a] * p * beta[b] * scale
        self.prob = self._normalise(counts)
        return loglik

    def _normalise(self, counts):
        """Probabilities from expected counts; a final symbol's runs are drawn
        towards the same symbol's elsewhere, since few words end in most."""
        prob = {}
        prior_weight = 5.0
        floor = 1e-4
        variant = FINAL | GEMINATE
        for s, c in counts.items():
            if s & variant:
                continue
            total = sum(c.values())
            prob[s] = {r: (v + floor) / (total + floor * len(c)) for r, v in c.items()}
        for s, c in counts.items():
            if not s & variant:
                continue
            base = prob[s & ~variant]
            prior = {r: base.get(r, floor) for r in c}
            norm = sum(prior.values())
            total = sum(c.values())
            prob[s] = {
                r: (v + prior_weight * prior[r] / norm) / (total + prior_weight) for r, v in c.items()
            }
        return prob
