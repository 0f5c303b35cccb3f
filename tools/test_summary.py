#!/usr/bin/env python3
"""Prints tools/test.sh's summary of one preset from ctest's JUnit file.

Usage: test_summary.py PRESET JUNIT_XML

The first line counts the tests passed, failed and skipped; then come the
names of those that failed and of those skipped, each skipped one with
ctest's reason (a skip code, a fixture that failed, disabled). ctest's
JUnit file gives every test one status: run, fail, notrun or disabled.
"""
import sys
import xml.etree.ElementTree as ElementTree


def summary(preset, junit_path):
    passed, failed, skipped = [], [], []
    for case in ElementTree.parse(junit_path).getroot().iter("testcase"):
        name, status = case.get("name"), case.get("status")
        if status == "run":
            passed.append(name)
        elif status == "fail":
            failed.append(name)
        else:
            reason = case.find("skipped")
            why = reason.get("message") if reason is not None else status
            skipped.append(f"{name} ({why})")
    total = len(passed) + len(failed) + len(skipped)
    lines = [f"{preset}: {len(passed)} passed, {len(failed)} failed, {len(skipped)} skipped of {total}"]
    if failed:
        lines.append("    failed: " + " ".join(failed))
    if skipped:
        lines.append("    skipped: " + " ".join(skipped))
    return "\n".join(lines)


if __name__ == "__main__":
    print(summary(sys.argv[1], sys.argv[2]))
