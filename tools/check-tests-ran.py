#!/usr/bin/env python3
"""Checks that a preset's last ctest run ran every listed test once, by name.

    tools/check-tests-ran.py <preset>      (from the source folder, after the
                                           preset's ctest run)

Every GoogleTest program that CTest knows (tests labelled "script" are no
GoogleTest programs and are passed by) is asked for its tests with
--gtest_list_tests, through the command CTest runs it with (under wine for the
Windows presets). The preset's last CTest log (Testing/Temporary/LastTest.log)
tells which tests each program ran: a "[ RUN      ]" line per test started.
Every listed test must have started exactly once, in that program; a test
that ran twice, ran but is not listed, or never ran fails the check. GoogleTest
discovery makes CTest names of the tests' names and printed parameters, and a
name that CTest cannot carry merges neighbouring rows or leaves a filter that
matches nothing, which passes without running anything: this catches both.

Tests that skipped themselves (GTEST_SKIP) count as started but are named in
the output, as are the failed ones. Disabled tests (DISABLED_) are named and
not expected to run. Exits 1 when the check fails, 2 when it cannot be made.
"""

import collections
import json
import os
import re
import subprocess
import sys
import tempfile

RUN = re.compile(r"^\[ RUN      \] (\S+)$")
# The line after a test, with its time; the summary at the end repeats the
# names without one.
SKIPPED = re.compile(r"^\[  SKIPPED \] (\S+) \(\d+ ms\)$")
FAILED = re.compile(r"^\[  FAILED  \] (\S+?)(?:, where .*)? \(\d+ ms\)$")
QUOTED = re.compile(r'"([^"]*)"')


def program_of(command):
    """A test program as the tuple of its command without GoogleTest's options."""
    return tuple(arg for arg in command if not arg.startswith("--gtest"))


def read_log(path):
    """What each program ran, skipped and failed according to a CTest log."""
    ran = collections.defaultdict(collections.Counter)
    skipped = collections.defaultdict(list)
    failed = collections.defaultdict(list)
    program = None
    in_output = False
    with open(path, encoding="utf-8", errors="replace") as log:
        for raw in log:
            line = raw.rstrip("\n").rstrip("\r")
            if not in_output:
                if line.startswith("Command: "):
                    program = program_of(QUOTED.findall(line[len("Command: "):]))
                elif line == "Output:":
                    in_output = program is not None
                continue
            if line.endswith("<end of output>"):
                in_output = False
                program = None
                line = line[: -len("<end of output>")]
            match = RUN.match(line)
            if match:
                ran[program][match.group(1)] += 1
                continue
            match = SKIPPED.match(line)
            if match:
                skipped[program].append(match.group(1))
                continue
            match = FAILED.match(line)
            if match:
                failed[program].append(match.group(1))
    return ran, skipped, failed


def is_script(test):
    for prop in test.get("properties") or []:
        if prop.get("name") == "LABELS" and "script" in prop.get("value", []):
            return True
    return False


def list_tests(command, work):
    """The full names of the tests that a program lists, in its order."""
    listing = os.path.join(work, "list.json")
    if os.path.exists(listing):
        os.remove(listing)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run(
        list(command) + ["--gtest_list_tests", "--gtest_output=json:list.json"],
        cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    if result.returncode != 0 or not os.path.exists(listing):
        raise RuntimeError(f"{' '.join(command)} --gtest_list_tests failed (exit {result.returncode}):\n"
                           f"{result.stderr[-2000:]}")
    with open(listing, encoding="utf-8") as f:
        data = json.load(f)
    names = []
    for suite in data.get("testsuites", []):
        for test in suite.get("testsuite", []):
            names.append(f"{suite['name']}.{test['name']}")
    return names


def is_disabled(name):
    suite, _, test = name.partition(".")
    return any(part.startswith("DISABLED_") for part in suite.split("/") + test.split("/"))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    preset = sys.argv[1]
    log = os.path.join("build", preset, "Testing", "Temporary", "LastTest.log")
    if not os.path.exists(log):
        print(f"{preset}: no CTest log {log}: run the preset's tests first", file=sys.stderr)
        return 2
    # First: any later ctest call, --show-only too, starts a new log.
    ran, skipped, failed = read_log(log)
    shown = subprocess.run(["ctest", "--preset", preset, "--show-only=json-v1"],
                           stdout=subprocess.PIPE, check=True, text=True)
    programs = sorted({program_of(test["command"]) for test in json.loads(shown.stdout)["tests"]
                       if test.get("command") and not is_script(test)})

    problems = []
    listed_count = ran_count = 0
    disabled = []
    with tempfile.TemporaryDirectory(prefix="torvane-count.") as work:
        for program in programs:
            name = os.path.basename(program[-1])
            try:
                listed = list_tests(program, work)
            except RuntimeError as error:
                problems.append(str(error))
                continue
            counts = ran.pop(program, collections.Counter())
            for test in listed:
                if is_disabled(test):
                    disabled.append(f"{test} ({name})")
                    if counts[test]:
                        problems.append(f"ran although disabled: {test} ({name})")
                    continue
                listed_count += 1
                if counts[test] == 0:
                    problems.append(f"never ran: {test} ({name})")
                elif counts[test] > 1:
                    problems.append(f"ran {counts[test]} times: {test} ({name})")
            ran_count += sum(counts.values())
            for test in sorted(set(counts) - set(listed)):
                problems.append(f"ran but not listed: {test} ({name})")
    for program, counts in ran.items():
        for test in sorted(counts):
            problems.append(f"ran in a program that CTest does not list: {test} ({' '.join(program or ('?',))})")

    skipped_names = sorted(f"{test} ({os.path.basename(program[-1])})"
                           for program, tests in skipped.items() for test in tests)
    failed_names = sorted(f"{test} ({os.path.basename(program[-1])})"
                          for program, tests in failed.items() for test in tests)
    print(f"{preset}: {len(programs)} test programs list {listed_count} tests; "
          f"{ran_count} started, of which {len(skipped_names)} skipped and {len(failed_names)} failed")
    for test in skipped_names:
        print(f"{preset}: skipped: {test}")
    for test in disabled:
        print(f"{preset}: disabled: {test}")
    for test in failed_names:
        print(f"{preset}: failed: {test}")
    if problems:
        for problem in problems:
            print(f"{preset}: {problem}", file=sys.stderr)
        print(f"{preset}: CTest does not run every listed test once; compare 'ctest --preset {preset} -N' "
              "with --gtest_list_tests", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
