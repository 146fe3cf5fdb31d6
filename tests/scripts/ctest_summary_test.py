#!/usr/bin/env python3
"""scripts/ctest-summary over a small ctest project whose tests pass, fail, crash, time out and
cannot start: the summary must show every one that did not pass with its whole output, count
the passed ones per label, hide what passed, and end with ctest's own exit status."""

import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SUMMARY = Path(__file__).resolve().parents[2] / "scripts" / "ctest-summary"
LONG_OUTPUT_LINES = 50000  # far beyond the 300 kB ctest keeps of a failed test by default

PROJECT = textwrap.dedent(
    f"""
    cmake_minimum_required(VERSION 3.25)
    project(summary_fixture NONE)
    enable_testing()
    add_test(NAME quiet_pass COMMAND sh -c "echo passing-output")
    add_test(NAME second_pass COMMAND sh -c "echo passing-output")
    add_test(NAME long_failure
             COMMAND sh -c "seq 1 {LONG_OUTPUT_LINES} | sed s/^/line-/; echo last-line; exit 3")
    add_test(NAME crash COMMAND sh -c "echo before-the-crash; kill -SEGV $$")
    add_test(NAME too_slow COMMAND sh -c "echo waiting; sleep 30")
    add_test(NAME cannot_start COMMAND /nonexistent/program)
    add_test(NAME switched_off COMMAND true)
    set_tests_properties(quiet_pass long_failure PROPERTIES LABELS unit)
    set_tests_properties(second_pass crash PROPERTIES LABELS "scenario;unit")
    set_tests_properties(too_slow PROPERTIES LABELS scenario TIMEOUT 1)
    set_tests_properties(switched_off PROPERTIES LABELS unit DISABLED ON)
    """
)


class CtestSummaryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = Path(cls.folder.name)
        (root / "CMakeLists.txt").write_text(PROJECT)
        subprocess.run(["cmake", "-S", root, "-B", root / "build"], check=True,
                       stdout=subprocess.DEVNULL)
        cls.log = root / "ctest.log"

        def summarise(*selection):
            return subprocess.run([SUMMARY, cls.log, "--test-dir", root / "build", "-j", "4",
                                   *selection], capture_output=True, text=True)

        cls.summarise = staticmethod(summarise)
        cls.failing = summarise()
        cls.passing = summarise("-L", "unit", "-E", "long_failure|crash")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_every_test_that_did_not_pass_is_shown_whole_with_its_verdict(self):
        out = self.failing.stdout
        for name, verdict, first, last in [
            ("long_failure", "Failed", "line-1\n", "last-line"),
            ("crash", "Exception: SegFault", "before-the-crash", "before-the-crash"),
            ("too_slow", "Timeout", "waiting", "waiting"),
            ("cannot_start", "Unable to find executable", "/nonexistent/program", ""),
        ]:
            with self.subTest(name):
                header = out.index(f": {name} (")
                end = out.index(f"==== end of {name}")
                self.assertIn(verdict, out[header:out.index("\n", header)])
                self.assertIn(first, out[header:end])
                self.assertIn(last, out[header:end])
        self.assertEqual(out.count("\nline-"), LONG_OUTPUT_LINES)

    def test_passes_are_counted_per_label_and_their_output_is_left_out(self):
        out = self.failing.stdout
        self.assertIn("  unit: 2 passed, 2 failed, 1 disabled\n", out)
        self.assertIn("  scenario: 1 passed, 2 failed\n", out)
        self.assertIn("  no label: 1 notrun\n", out)
        self.assertNotIn("passing-output", out)
        self.assertIn("failed: long_failure crash too_slow cannot_start", out)

    def test_the_exit_status_is_ctests(self):
        self.assertEqual(self.failing.returncode, 8)
        self.assertEqual(self.passing.returncode, 0, self.passing.stdout)
        self.assertIn("  unit: 2 passed, 1 disabled\n", self.passing.stdout)
        self.assertEqual(len(self.passing.stdout.splitlines()), 3, self.passing.stdout)

    def test_a_ctest_that_runs_nothing_shows_its_whole_log(self):
        nothing = self.summarise("-L", "no_such_label", "--no-tests=error")
        self.assertNotEqual(nothing.returncode, 0)
        self.assertIn("No tests were found", nothing.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
