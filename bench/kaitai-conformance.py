#!/usr/bin/env python3
"""Runs the Kaitai Struct language-neutral test suite through hexlark-cli struct.

    bench/kaitai-conformance.py [--cli PATH] [--suite DIR] [--list] [--only NAME]...

The suite is read from ../shared/kaitai-tests beside the repository unless --suite names
it; it is not part of the repository (its own licence and README are in its folder). For
each .kst file of the suite it runs hexlark-cli once: with an --eval for every assert's `actual`
and, when `expected` is an expression, for it too (both in the root type, so enum
constants and literals mean what they mean in the format), on the format
formats/ID.ksy and the input src/DATA; a .kst whose whole parse must fail runs without
--eval and must exit 1 (the file broke the format). Absolute imports are searched in
formats/ks_path and gallery, as the suite's own build does.

An assert passes when the actual value's JSON equals the expected's (integers exactly,
floats to a relative 1e-6, as the suite's float asserts mean), or, for an assert that
expects an exception, when the actual expression gives an error (the kind of error is
not compared: the CLI's JSON carries only the message). It prints each failing assert
with its reason, one line a .kst for the files with failures, and the totals; --list
prints the passing asserts too. Exit 0 when it ran, 2 when the suite or the CLI is
missing.
"""
import argparse
import json
import math
import os
import subprocess
import sys

try:
    import yaml
except ImportError:
    sys.exit("kaitai-conformance: needs PyYAML (Debian: python3-yaml)")

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TIMEOUT = 60  # seconds a .kst may take before it counts as failed


def expression_of(value):
    """A .kst's YAML scalar as the expression it stands for."""
    if isinstance(value, bool):
        return "true" if value else "false"
    return str(value)


def evaluated(an_assert):
    """Whether the expected value is an expression for the CLI: the suite's `null` (an
    absent field) is not one of the language, it is JSON's null."""
    expected = an_assert.get("expected")
    return isinstance(expected, str) and expected.strip() != "null"


def json_of_scalar(value):
    """The JSON the CLI gives for a value the YAML holds as a number or boolean."""
    if isinstance(value, str):  # null
        return None
    if isinstance(value, float):
        if math.isnan(value):
            return "NaN"
        if math.isinf(value):
            return "Infinity" if value > 0 else "-Infinity"
    return value


def byte_list(value):
    """The bytes a JSON byte string ("01 FF") stands for, else None."""
    if not isinstance(value, str):
        return None
    pairs = value.split(" ") if value else []
    if all(len(p) == 2 and all(c in "0123456789ABCDEF" for c in p) for p in pairs):
        return [int(p, 16) for p in pairs]
    return None


def same(actual, expected):
    # An array literal of small integers is a byte array, which may stand for an array
    # of integers read by a repeat (the suite's `[1, 2, 3]`).
    for a, b in ((actual, expected), (expected, actual)):
        if isinstance(a, list) and all(type(x) is int for x in a) and byte_list(b) is not None:
            return a == byte_list(b)
    if isinstance(actual, bool) or isinstance(expected, bool):
        return type(actual) is type(expected) and actual == expected
    if isinstance(actual, (int, float)) and isinstance(expected, (int, float)):
        if isinstance(actual, int) and isinstance(expected, int):
            return actual == expected
        if actual == expected:
            return True
        return abs(actual - expected) <= 1e-6 * max(abs(actual), abs(expected))
    if isinstance(actual, list) and isinstance(expected, list):
        return len(actual) == len(expected) and all(map(same, actual, expected))
    if isinstance(actual, dict) and isinstance(expected, dict):
        return actual.keys() == expected.keys() and all(same(actual[k], expected[k]) for k in actual)
    return type(actual) is type(expected) and actual == expected


def is_error(value):
    return isinstance(value, dict) and set(value) == {"error"}


def short(value):
    text = json.dumps(value, ensure_ascii=False)
    return text if len(text) <= 80 else text[:77] + "..."


def run(cli, suite, kst_id, data, evals, timeout=TIMEOUT):
    command = [cli, "struct", "--format", os.path.join(suite, "formats", kst_id + ".ksy"),
               "--format-path", os.path.join(suite, "formats", "ks_path"),
               "--format-path", os.path.join(suite, "gallery")]
    for expression in evals:
        command += ["--eval", expression]
    command.append(os.path.join(suite, "src", data))
    try:
        done = subprocess.run(command, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, [], "no answer within %d s" % timeout
    # The suite's files by their names within it, as a report shows them.
    stderr = done.stderr.decode("utf-8", "replace").strip().replace(
        os.path.join(os.path.abspath(suite), ""), "").replace(os.path.join(suite, ""), "")
    return done.returncode, done.stdout.decode("utf-8", "replace").splitlines(), stderr


def check_file(cli, suite, path):
    """[(assert text, passed, reason)] for one .kst."""
    with open(path, encoding="utf-8") as f:
        kst = yaml.safe_load(f)
    kst_id, data = kst["id"], kst["data"]
    asserts = kst.get("asserts") or []
    results = []

    if "exception" in kst and not asserts:
        wanted = kst["exception"]
        kind = wanted.get("type") if isinstance(wanted, dict) else wanted
        code, lines, stderr = run(cli, suite, kst_id, data, [])
        text = "the parse raises %s" % kind
        if code == 1:
            results.append((text, True, ""))
        elif code == 0:
            results.append((text, False, "parsed without an error"))
        else:
            results.append((text, False, "exit %s: %s" % (code, stderr.splitlines()[0] if stderr else "")))
        return results

    evals = []
    for a in asserts:
        evals.append(expression_of(a["actual"]))
        if evaluated(a):
            evals.append(a["expected"])
    code, lines, stderr = run(cli, suite, kst_id, data, evals)
    if code is None or len(lines) != len(evals):
        reason = stderr.splitlines()[0] if stderr else "exit %s, %d lines for %d expressions" % (
            code, len(lines), len(evals))
        if code is None:
            reason = stderr
        return [(expression_of(a["actual"]), False, reason) for a in asserts]

    values = iter(json.loads(line) if line.strip() else None for line in lines)
    for a in asserts:
        text = expression_of(a["actual"])
        actual = next(values)
        if "exception" in a:
            if is_error(actual):
                results.append((text, True, ""))
            else:
                results.append((text, False, "gave %s, expected %s" % (short(actual), a["exception"])))
            continue
        expected = next(values) if evaluated(a) else json_of_scalar(a["expected"])
        if is_error(actual):
            results.append((text, False, "error: " + str(actual["error"])))
        elif is_error(expected):
            results.append((text, False, "the expected value %s fails: %s" % (a["expected"], expected["error"])))
        elif same(actual, expected):
            results.append((text, True, ""))
        else:
            results.append((text, False, "gave %s, expected %s" % (short(actual), short(expected))))
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", default=os.path.join(REPO, "build", "cli", "hexlark-cli"))
    parser.add_argument("--suite", default=os.path.join(REPO, "..", "shared", "kaitai-tests"))
    parser.add_argument("--list", action="store_true", help="print the passing asserts too")
    parser.add_argument("--only", action="append", default=[], help="run only this .kst (its id)")
    args = parser.parse_args()

    # The folder of the suite that holds its .kst files.
    kst_folder = next((folder for folder, _, files in os.walk(args.suite)
                       if any(f.endswith(".kst") for f in files)), None)
    if kst_folder is None:
        print("kaitai-conformance: the test suite (its .kst files) is not at %s; give its folder "
              "with --suite" % os.path.normpath(args.suite), file=sys.stderr)
        return 2
    if not os.access(args.cli, os.X_OK):
        print("kaitai-conformance: no hexlark-cli at %s; build it or give --cli" % args.cli,
              file=sys.stderr)
        return 2

    names = sorted(n for n in os.listdir(kst_folder) if n.endswith(".kst"))
    if args.only:
        names = [n for n in names if n[:-4] in args.only]
    passed = failed = 0
    failing_files = []
    for name in names:
        results = check_file(args.cli, args.suite, os.path.join(kst_folder, name))
        bad = [r for r in results if not r[1]]
        passed += len(results) - len(bad)
        failed += len(bad)
        for text, ok, reason in results:
            if ok and args.list:
                print("pass %s: %s" % (name[:-4], text))
            elif not ok:
                print("FAIL %s: %s: %s" % (name[:-4], text, reason))
        if bad:
            failing_files.append((name[:-4], len(bad), len(results), bad[0][2]))

    print()
    print("Files with failures (failed/asserts, first reason):")
    for kst_id, bad, total, reason in failing_files:
        print("  %s %d/%d: %s" % (kst_id, bad, total, reason))
    total = passed + failed
    print()
    print("%d of %d asserts passed (%.1f%%), %d failed; %d of %d files pass whole" % (
        passed, total, 100.0 * passed / total if total else 0, failed,
        len(names) - len(failing_files), len(names)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
