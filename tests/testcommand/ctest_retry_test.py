#!/usr/bin/env python3
"""The test command's retry (tools/sanitize/ctest_retry.py) on small ctest folders of made-up tests:
only a run lost to LeakSanitizer's tracer crash is retried, and at most twice; every other failure
fails the suite after one run."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RETRY = os.path.join(ROOT, "tools", "sanitize", "ctest_retry.py")

TRACER = ("Tracer caught signal 11: addr=0x1450 pc=0x7f7f334e80f0 sp=0x7f7f2edffd10\n"
          "==14825==LeakSanitizer has encountered a fatal error.\n")
GTEST_PASSED = "[==========] Running 1 test from 1 test suite.\n[  PASSED  ] 1 test.\n"
GTEST_FAILED = "[==========] Running 1 test from 1 test suite.\n[  FAILED  ] 1 test, listed below:\n"

# A made-up test: prints what its mode says on its n-th run (counted in a file) and exits with it.
FAKE = textwrap.dedent("""\
    import sys, time
    mode, counter = sys.argv[1], sys.argv[2]
    try:
        n = int(open(counter).read()) + 1
    except OSError:
        n = 1
    open(counter, "w").write(str(n))
    TRACER, PASSED, FAILED = %r, %r, %r
    if mode == "passes" or (mode == "tracer-once" and n > 1):
        print(PASSED); sys.exit(0)
    if mode in ("tracer-once", "tracer-always"):
        print(PASSED + TRACER); sys.exit(1)
    if mode == "tracer-then-fails":
        print((PASSED + TRACER) if n == 1 else FAILED); sys.exit(1)
    if mode == "fails":
        print(FAILED); sys.exit(1)
    if mode == "fails-and-tracer":
        print(FAILED + TRACER); sys.exit(1)
    if mode == "tracer-then-timeout":
        print(PASSED + TRACER, flush=True); time.sleep(30)
    """) % (TRACER, GTEST_PASSED, GTEST_FAILED)


class CtestRetry(unittest.TestCase):
    def run_suite(self, modes, options=()):
        """Runs the retry over one test per mode; returns (exit status, output, runs of each test)."""
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "fake.py"), "w") as f:
                f.write(FAKE)
            with open(os.path.join(d, "CTestTestfile.cmake"), "w") as f:
                for i, mode in enumerate(modes):
                    name = "Fake%d.%s" % (i, mode)
                    f.write('add_test(%s "%s" "%s/fake.py" %s "%s/%d.runs")\n' % (name, sys.executable, d, mode, d, i))
                    f.write("set_tests_properties(%s PROPERTIES TIMEOUT 3)\n" % name)
            p = subprocess.run([sys.executable, RETRY, d, "--output-on-failure", "-j2", *options], capture_output=True,
                               text=True, timeout=120)
            runs = []
            for i in range(len(modes)):
                try:
                    with open(os.path.join(d, "%d.runs" % i)) as f:
                        runs.append(int(f.read()))
                except OSError:
                    runs.append(0)
            return p.returncode, p.stdout + p.stderr, runs

    def test_a_tracer_crash_is_retried_and_named_with_its_reason(self):
        # The retry picks its test by number, whatever chose the tests of the first run.
        status, out, runs = self.run_suite(["passes", "tracer-once"], ["-R", "Fake"])
        self.assertEqual(status, 0, out)
        self.assertEqual(runs, [1, 2])
        self.assertIn("Retrying Fake1.tracer-once (try 2 of 3)", out)
        self.assertIn("LeakSanitizer's own tracer crashing at exit", out)
        self.assertNotIn("Retrying Fake0", out)
        self.assertEqual(out.rstrip().splitlines()[-1], "100% tests passed, 0 tests failed out of 2")

    def test_other_failures_fail_at_once(self):
        cases = {
            "fails": "a plain failure",
            "fails-and-tracer": "a failed assertion before the tracer's crash",
            "tracer-then-timeout": "a timeout, tracer or not",
        }
        for mode, why in cases.items():
            with self.subTest(mode, why=why):
                status, out, runs = self.run_suite(["passes", mode, "tracer-once"])
                self.assertNotEqual(status, 0, out)
                self.assertEqual(runs, [1, 1, 1], "nothing runs twice once a test failed on its own")
                self.assertNotIn("Retrying", out)
                self.assertIn("Not retried: failed for a reason of their own:\n    Fake1." + mode, out)

    def test_a_retry_that_fails_otherwise_fails_the_suite(self):
        status, out, runs = self.run_suite(["tracer-then-fails"])
        self.assertNotEqual(status, 0, out)
        self.assertEqual(runs, [2])
        self.assertIn("Not retried: failed for a reason of their own:\n    Fake0.tracer-then-fails", out)

    def test_a_tracer_crash_in_every_try_fails_after_three(self):
        status, out, runs = self.run_suite(["passes", "tracer-always"])
        self.assertNotEqual(status, 0, out)
        self.assertEqual(runs, [1, 3])
        self.assertIn("crashed in all 3 tries", out)
        self.assertEqual(out.rstrip().splitlines()[-1], "50% tests passed, 1 tests failed out of 2")


if __name__ == "__main__":
    unittest.main()
