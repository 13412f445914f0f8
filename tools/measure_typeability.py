#!/usr/bin/env python3
"""How much of written Sinhala a language file can type.

Takes the stems of the hunspell-si dictionary and the Sinhala words of the
installed Sinhala message catalogues (`.mo` files, read with gettext's
msgunfmt), asks `tivolen-cli how` for the shortest letters that type each
word, types every answer again with `tivolen-cli type` (one line per word,
Enter between them) and compares, and writes a Markdown report: the share of
words typed, the mean number of keys per UTF-16 unit of Sinhala, and every
word that cannot be typed with the reason.

    tools/measure_typeability.py --cli build/native/tivolen-cli \\
        --language data/code.txt --report docs/typeability.md
"""

import argparse
import glob
import os
import re
import resource
import subprocess
import sys
import tempfile
import time
import unicodedata

JOINER = "\u200d"


def is_sinhala_word(word):
    return word != "" and all("\u0d80" <= c <= "\u0dff" or c == JOINER for c in word)


def dictionary_stems(path):
    """The stems of a hunspell .dic file: its first line is the count, flags follow a slash."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")[1:]
    stems = [line.strip().split("/")[0] for line in lines if line.strip()]
    kept = [w for w in stems if is_sinhala_word(w)]
    return kept, len(stems) - len(kept)


def po_strings(po_text):
    """The translated strings (msgstr, msgstr[n]) of msgunfmt's output."""
    strings, current = [], None
    for line in po_text.split("\n"):
        line = line.strip()
        if line.startswith("msgstr"):
            current = []
            strings.append(current)
            line = line[line.index(" ") + 1:]
        elif not line.startswith('"'):
            current = None
            continue
        if current is not None and line.startswith('"'):
            current.append(line[1:-1].replace('\\"', '"').replace("\\n", "\n")
                           .replace("\\t", "\t").replace("\\\\", "\\"))
    return ["".join(parts) for parts in strings]


def catalogue_words(paths):
    """The distinct Sinhala words of the message catalogues, in code-point order."""
    words = set()
    for path in paths:
        po = subprocess.run(["msgunfmt", path], capture_output=True, check=True).stdout
        for text in po_strings(po.decode("utf-8")):
            words.update(re.findall("[\u0d80-\u0dff\u200d]+", text))
    return sorted(w for w in words if w != JOINER)


def child_cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run(cli, args, text, cwd):
    result = subprocess.run([cli] + args, input=text.encode("utf-8"), capture_output=True,
                            cwd=cwd, check=False)
    if result.returncode not in (0, 1):
        sys.exit(f"{cli} {' '.join(args)} failed: {result.stderr.decode('utf-8', 'replace')}")
    return result.stdout.decode("utf-8")


def unit_names(word):
    return " ".join(f"U+{ord(c):04X}" for c in word)


def measure(cli, language, words, folder):
    """Types every word: how --batch for the letters, type to check them."""
    start, cpu = time.monotonic(), child_cpu_seconds()
    answers = run(cli, ["how", "--batch", "-l", language], "\n".join(words) + "\n", folder)
    how_seconds, how_cpu = time.monotonic() - start, child_cpu_seconds() - cpu
    rows = [line.split("\t", 1) for line in answers.rstrip("\n").split("\n")]
    if len(rows) != len(words) or any(r[0] != w for r, w in zip(rows, words)):
        sys.exit("how --batch did not answer every word in order")

    found = [(w, r[1]) for w, r in zip(words, rows) if not r[1].startswith("!")]
    failed = [(w, r[1][1:]) for w, r in zip(words, rows) if r[1].startswith("!")]

    start, cpu = time.monotonic(), child_cpu_seconds()
    typed = run(cli, ["type", "-l", language], "\n".join(k for _, k in found), folder)
    type_seconds, type_cpu = time.monotonic() - start, child_cpu_seconds() - cpu
    typed_lines = typed.rstrip("\n").split("\n") if found else []
    if len(typed_lines) != len(found):
        sys.exit("type did not give one line per answer")
    mismatched = [(w, k, t) for (w, k), t in zip(found, typed_lines) if t != w]

    cannot = failed + [(w, f"how answered {k}, but type gave {unit_names(t)}")
                       for w, k, t in mismatched]
    typeable = [(w, k) for w, k in found if w not in {m[0] for m in mismatched}]
    # Words with a code point that Unicode leaves unassigned: no letter to type.
    unassigned = {w for w in words if any(unicodedata.category(c) == "Cn" for c in w)}
    failed_words = {w for w, _ in cannot}
    return {
        "words": len(words),
        "verified": len(typeable),
        "cannot": cannot,
        "unassigned": unassigned,
        "assigned": len(words) - len(unassigned),
        "assigned_typeable": sum(1 for w in words
                                 if w not in unassigned and w not in failed_words),
        "keys": sum(len(k) for _, k in typeable),
        "units": sum(len(w.encode("utf-16-le")) // 2 for w, _ in typeable),
        "how": (how_seconds, how_cpu),
        "type": (type_seconds, type_cpu),
    }


def percent(part, whole):
    return f"{100.0 * part / whole:.2f} %" if whole else "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default="build/native/tivolen-cli")
    parser.add_argument("--language", default="data/code.txt")
    parser.add_argument("--dictionary", default="/usr/share/hunspell/si_LK.dic")
    parser.add_argument("--catalogues", default="/usr/share/locale/si/LC_MESSAGES/*.mo",
                        help="glob of the Sinhala message catalogues")
    parser.add_argument("--report", help="write the Markdown report here (default: print it)")
    options = parser.parse_args()
    cli = os.path.abspath(options.cli)
    language = os.path.abspath(options.language)

    stems, excluded = dictionary_stems(options.dictionary)
    catalogues = sorted(glob.glob(options.catalogues))
    corpora = [("hunspell-si stems", stems), ("words of the .mo files", catalogue_words(catalogues))]

    # An empty working folder: no smileys.txt there changes what is typed.
    with tempfile.TemporaryDirectory() as folder:
        results = [measure(cli, language, words, folder) for _, words in corpora]

    out = []
    out.append("# Typeability of the shipped language file\n")
    out.append("How much of written Sinhala `data/code.txt` can type, measured over two "
               "lists of words: the stems of Debian's hunspell-si dictionary (`"
               + options.dictionary + "`) and every distinct Sinhala word (a run of "
               "characters from U+0D80 to U+0DFF and U+200D) in the translations of the "
               f"{len(catalogues)} Sinhala message catalogues installed here (`"
               + options.catalogues + "`: " + ", ".join(
                   os.path.basename(c)[:-3] for c in catalogues) + "), read with gettext's "
               "`msgunfmt`. Made by `tools/measure_typeability.py`:\n")
    out.append("    cmake --build build/native --target tivolen-cli")
    out.append("    tools/measure_typeability.py --cli build/native/tivolen-cli \\")
    out.append("        --language data/code.txt --report docs/typeability.md\n")
    out.append("For each word, `tivolen-cli how --batch` searches for the shortest letters that "
               "make the program type exactly that word, and `tivolen-cli type` types every "
               "answer again, one word per line, through the keyboard hook in Sinhala mode; a "
               "word counts as typeable when that gives the word back, unit for unit.\n")
    out.append("| figure | " + " | ".join(name for name, _ in corpora) + " |")
    out.append("|---|" + "---|" * len(corpora))

    def row(label, cells):
        out.append(f"| {label} | " + " | ".join(cells) + " |")

    row("words measured", [str(r["words"]) for r in results])
    row("typeable, verified by `type`",
        [f"{r['verified']} ({percent(r['verified'], r['words'])})" for r in results])
    row("not typeable", [str(len(r["cannot"])) for r in results])
    row("typeable among the words whose code points Unicode assigns",
        [f"{r['assigned_typeable']} of {r['assigned']} ({percent(r['assigned_typeable'], r['assigned'])})"
         for r in results])
    row("keys per UTF-16 unit of Sinhala (typeable words)",
        [f"{r['keys'] / r['units']:.3f} ({r['keys']} keys for {r['units']} units)"
         for r in results])
    row("time for `how --batch`", [f"{r['how'][0]:.1f} s ({r['how'][1]:.1f} s of CPU)"
                                   for r in results])
    row("time for `type`", [f"{r['type'][0]:.1f} s ({r['type'][1]:.1f} s of CPU)"
                            for r in results])
    out.append("")
    out.append(f"The dictionary has {len(stems) + excluded} stems; {excluded} of them hold a "
               "character outside U+0D80 to U+0DFF and U+200D and are left out. A key is one "
               "letter typed (a capital letter is Shift and the letter, counted as one key); "
               "the Space between words is not counted, since every word here is one word.\n")
    out.append("## Words that cannot be typed\n")
    for (name, _), r in zip(corpora, results):
        out.append(f"### {name[0].upper() + name[1:]}\n")
        if not r["cannot"]:
            out.append("None.\n")
            continue
        out.append("| word | code points | why |")
        out.append("|---|---|---|")
        for w, why in r["cannot"]:
            out.append(f"| {w} | {unit_names(w)} | {why} |")
        out.append("")
        cannot_unassigned = [w for w, _ in r["cannot"] if w in r["unassigned"]]
        if cannot_unassigned:
            out.append(f"{len(cannot_unassigned)} of them hold a code point that Unicode does "
                       "not assign (no Sinhala letter has it), so no language file should type "
                       "it.\n")
    report = "\n".join(out)
    if options.report:
        with open(options.report, "w", encoding="utf-8") as f:
            f.write(report)
    else:
        print(report)
    for (name, _), r in zip(corpora, results):
        print(f"{name}: {r['verified']} of {r['words']} typeable "
              f"({percent(r['verified'], r['words'])}), {r['keys'] / r['units']:.3f} keys per unit",
              file=sys.stderr)


if __name__ == "__main__":
    main()
