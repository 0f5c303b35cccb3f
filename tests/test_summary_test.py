#!/usr/bin/env python3
"""tools/test.sh's summary line of a preset, as tools/test_summary.py reads it
from a JUnit file that ctest wrote: a skip is counted once, as skipped and
not as passed, and a test that did not run because its fixture failed is
skipped with that reason while the fixture counts as failed."""
import pathlib
import subprocess
import sys
import unittest

SOURCE = pathlib.Path(__file__).resolve().parent.parent


class TestSummaryTest(unittest.TestCase):
    def test_counts_and_names_each_test_once_by_its_status(self):
        summary = subprocess.run(
            [sys.executable, SOURCE / "tools/test_summary.py", "native", SOURCE / "tests/data/ctest_junit.xml"],
            capture_output=True, text=True, check=True).stdout
        self.assertEqual(summary, "native: 1 passed, 2 failed, 3 skipped of 6\n"
                         "    failed: Suite.Fails package_build\n"
                         "    skipped: skipped_by_code (SKIP_RETURN_CODE=77)"
                         " package_install (Fixture dependency failed) switched_off (disabled)\n")


if __name__ == "__main__":
    unittest.main()
