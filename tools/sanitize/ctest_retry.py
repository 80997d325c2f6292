#!/usr/bin/env python3
"""Runs ctest once in a build folder; a test is run again (at most twice) only when its one fault was
LeakSanitizer's own tracer crashing at exit, which leaves its leak check undone and says nothing of the
program. Any other failure fails the run at once, and so does a tracer crash in all three tries.

    tools/sanitize/ctest_retry.py BUILD_DIR [ctest options...]

Exits with ctest's status, or 0 once every failed test has passed on a retry; then its last line is a
closing line in ctest's own words for the whole suite.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

RETRIES = 2
TRACER_MARKS = ("Tracer caught signal", "LeakSanitizer has encountered a fatal error")
# Anything of these beside the tracer's crash is a fault of its own, never retried.
FAULT_MARKS = ("[  FAILED  ]", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
               "AddressSanitizer:DEADLYSIGNAL")


# ctest's line for each finished test: "3/697 Test #452: Name ....***Failed    0.89 sec".
RESULT_LINE = re.compile(r"^\s*\d+/\d+ Test\s+#(\d+): (.+?) \.+\s*(?:\*\*\*)?(\S.*?)\s+[\d.]+ sec$")


def tracer_crash_only(result, output):
    """True when the test failed by its exit status alone ("Failed": no timeout, signal or matched
    failure pattern) and its output shows the tracer's crash and nothing else wrong; a gtest program
    must also have passed all its tests before exiting."""
    if result != "Failed":
        return False
    if not all(m in output for m in TRACER_MARKS) or any(m in output for m in FAULT_MARKS):
        return False
    if "[==========] Running" in output and "[  PASSED  ]" not in output:
        return False
    return True


def outputs(junit_path):
    """name -> output of every test in a JUnit report of ctest's."""
    found = {}
    for case in ET.parse(junit_path).getroot().iter("testcase"):
        out = case.find("system-out")
        found[case.get("name")] = (out.text or "") if out is not None else ""
    return found


# Options that choose tests, left out of a retry, which chooses its tests by number alone (ctest counts
# -I's numbers inside what -R leaves).
SELECTING = ("-R", "-E", "-L", "-LE", "-I", "--tests-regex", "--exclude-regex", "--label-regex",
             "--label-exclude", "--tests-information")


def without_selection(args):
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in SELECTING:
            skip = True
        elif a != "-U" and a != "--union" and not a.startswith(tuple(o + "=" for o in SELECTING if o[1] == "-")):
            kept.append(a)
    return kept


def run_ctest(build_dir, args, junit_path):
    """Runs ctest, its output passed through as it comes; returns its status and, for each test that
    finished, name -> (number, ctest's word for the result: "Passed", "Failed", "Timeout"...)."""
    if os.path.exists(junit_path):
        os.remove(junit_path)
    sys.stdout.flush()
    results = {}
    with subprocess.Popen(["ctest", *args, "--test-output-truncation", "middle", "--output-junit", junit_path],
                          cwd=build_dir, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          errors="replace", bufsize=1) as p:
        for line in p.stdout:
            sys.stdout.write(line)
            m = RESULT_LINE.match(line.rstrip("\n"))
            if m:
                results[m.group(2)] = (int(m.group(1)), m.group(3))
    return p.returncode, results


def failures(results):
    return {name: r for name, r in results.items() if r[1] != "Passed"}


def closing_line(total, failed):
    # ctest's own rounding: a suite with a failure never shows 100%.
    percent = 100.0 * (total - failed) / total if total else 100.0
    if failed and percent > 99:
        percent = 99
    return "%d%% tests passed, %d tests failed out of %d" % (round(percent), failed, total)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build_dir, args = os.path.abspath(sys.argv[1]), sys.argv[2:]
    junit = os.path.join(build_dir, "Testing", "Temporary", "retry-junit.xml")

    status, results = run_ctest(build_dir, args, junit)
    failed = failures(results)
    if status == 0:
        return 0
    if not failed:   # ctest itself failed (no tests found, a bad option): nothing to retry
        return status
    try:
        total = int(ET.parse(junit).getroot().get("tests", "0"))
    except (OSError, ET.ParseError, ValueError) as e:
        print("ctest failed and its report cannot be read (%s): no retry" % e, flush=True)
        return status
    first_failed = len(failed)

    for attempt in range(1, RETRIES + 2):
        try:
            output = outputs(junit)
        except (OSError, ET.ParseError) as e:
            print("ctest failed and its report cannot be read (%s): no retry" % e, flush=True)
            return status or 1
        own = sorted(name for name, (_, result) in failed.items()
                     if not tracer_crash_only(result, output.get(name, "")))
        if own:
            print("\nNot retried: failed for a reason of their own:", flush=True)
            for name in own:
                print("    " + name)
            return status or 1
        if attempt > RETRIES:
            print("\nLeakSanitizer's tracer crashed in all %d tries, so the leak check never ran:" % attempt)
            for name in sorted(failed):
                print("    " + name)
            print(closing_line(total, len(failed)), flush=True)
            return 1
        print(flush=True)
        for name in sorted(failed):
            print("Retrying %s (try %d of %d): it ended with LeakSanitizer's own tracer crashing at exit "
                  "(\"Tracer caught signal\"), so its leak check never ran" % (name, attempt + 1, RETRIES + 1))
        ids = ",".join(str(number) for number, _ in sorted(failed.values()))
        status, results = run_ctest(build_dir, [*without_selection(args), "--no-tests=error", "-I", "0,0,0," + ids],
                                    junit)
        if set(results) != set(failed):
            print("\nThe retry did not run exactly the tests it was given", flush=True)
            return status or 1
        failed = failures(results)
        if status == 0 and not failed:
            break
        if not failed:
            return status or 1

    print("\nAll %d tests that lost their leak check to the tracer's crash passed it on a retry." % first_failed)
    print(closing_line(total, 0), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
