#!/usr/bin/env python3
"""How much of written Sinhala a language file can type.

Takes the stems of the hunspell-si dictionary, asks `tivolen-cli how` for the
shortest letters that type each one, types every answer again with
`tivolen-cli type` (one line per word, Enter between them) and compares, and
writes a Markdown report: the share of words typed, the mean number of keys
per UTF-16 unit of Sinhala, and every word that cannot be typed with the
reason.

    tools/measure_typeability.py --cli build/native/tivolen-cli \\
        --language data/code.txt --report docs/typeability.md
"""

import argparse
import os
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default="build/native/tivolen-cli")
    parser.add_argument("--language", default="data/code.txt")
    parser.add_argument("--dictionary", default="/usr/share/hunspell/si_LK.dic")
    parser.add_argument("--report", help="write the Markdown report here (default: print it)")
    options = parser.parse_args()
    cli = os.path.abspath(options.cli)
    language = os.path.abspath(options.language)

    words, excluded = dictionary_stems(options.dictionary)

    # An empty working folder: no smileys.txt there changes what is typed.
    with tempfile.TemporaryDirectory() as folder:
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
    mismatched = [(w, k, t) for (w, k), t in zip(found, typed_lines) if t != w]
    if len(typed_lines) != len(found):
        sys.exit("type did not give one line per answer")

    verified = len(found) - len(mismatched)
    keys = sum(len(k) for w, k in found)
    units = sum(len(w.encode("utf-16-le")) // 2 for w, k in found)
    share = 100.0 * verified / len(words)
    cannot = [(w, why) for w, why in failed] + [
        (w, f"how answered {k}, but type gave {unit_names(t)}") for w, k, t in mismatched]
    # Words with a code point that Unicode leaves unassigned: no letter to type.
    unassigned = {w for w in words if any(unicodedata.category(c) == "Cn" for c in w)}
    failed_words = {w for w, _ in cannot}
    assigned = len(words) - len(unassigned)
    assigned_typeable = sum(1 for w in words if w not in unassigned and w not in failed_words)

    out = []
    out.append("# Typeability of the shipped language file\n")
    out.append("How much of written Sinhala `data/code.txt` can type, measured over the word "
               "stems of Debian's hunspell-si dictionary (`"
               + options.dictionary + "`). Made by `tools/measure_typeability.py`:\n")
    out.append("    cmake --build build/native --target tivolen-cli")
    out.append("    tools/measure_typeability.py --cli build/native/tivolen-cli \\")
    out.append("        --language data/code.txt --report docs/typeability.md\n")
    out.append("For each stem, `tivolen-cli how --batch` searches for the shortest letters that "
               "make the program type exactly that word, and `tivolen-cli type` types every "
               "answer again, one word per line, through the keyboard hook in Sinhala mode; a "
               "word counts as typeable when that gives the word back.\n")
    out.append("| figure | value |")
    out.append("|---|---|")
    out.append(f"| stems in the dictionary | {len(words) + excluded} |")
    out.append(f"| left out (a character outside U+0D80 to U+0DFF and U+200D) | {excluded} |")
    out.append(f"| words measured | {len(words)} |")
    out.append(f"| typeable, verified by `type` | {verified} ({share:.2f} %) |")
    out.append(f"| not typeable | {len(cannot)} |")
    out.append(f"| typeable among the {assigned} words whose code points Unicode assigns | "
               f"{assigned_typeable} ({100.0 * assigned_typeable / assigned:.2f} %) |")
    out.append(f"| keys per UTF-16 unit of Sinhala (typeable words) | {keys / units:.3f} "
               f"({keys} keys for {units} units) |")
    out.append(f"| time for `how --batch` (all words) | {how_seconds:.1f} s "
               f"({how_cpu:.1f} s of CPU) |")
    out.append(f"| time for `type` (all answers) | {type_seconds:.1f} s ({type_cpu:.1f} s of CPU) |")
    out.append("")
    out.append("A key is one letter typed (a capital letter is Shift and the letter, counted as "
               "one key); the Space between words is not counted, since every word here is one "
               "word.\n")
    out.append("## Words that cannot be typed\n")
    if not cannot:
        out.append("None.\n")
    else:
        out.append("| word | code points | why |")
        out.append("|---|---|---|")
        for w, why in cannot:
            out.append(f"| {w} | {unit_names(w)} | {why} |")
        out.append("")
        cannot_unassigned = [w for w, _ in cannot if w in unassigned]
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
    print(f"{verified} of {len(words)} words typeable ({share:.2f} %), "
          f"{keys / units:.3f} keys per unit", file=sys.stderr)


if __name__ == "__main__":
    main()
