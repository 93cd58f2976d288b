#!/usr/bin/env python3
"""Lists every test a CTest run skipped, with its reason, and fails unless each one is a skip
that the README names (under its heading "Tests that may be skipped").

    python3 scripts/ctest-skips.py RESULTS.xml   (the run's --output-junit file)
"""
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

README = Path(__file__).resolve().parent.parent / "README.md"
HEADING = "Tests that may be skipped"


def allowed_skips(readme: str) -> set[str]:
    """The test names listed as "- `name`: ..." under the heading, up to the next heading."""
    names: set[str] = set()
    inside = False
    for line in readme.splitlines():
        if line.startswith("#"):
            inside = line.lstrip("#").strip() == HEADING
            continue
        match = re.match(r"- `([^`]+)`", line)
        if inside and match:
            names.add(match.group(1))
    return names


def skipped_tests(results: Path) -> list[tuple[str, str]]:
    """(name, reason) of every test that did not run: skipped, disabled or not run."""
    skipped = []
    for case in ElementTree.parse(results).getroot().iter("testcase"):
        marker = case.find("skipped")
        if case.get("status") == "run" and marker is None:
            continue
        output = (case.findtext("system-out") or "").strip().splitlines()
        reasons = [marker.get("message", "") if marker is not None else case.get("status", "")]
        if output:
            reasons.append(output[-1])
        skipped.append((case.get("name", "?"), ": ".join(r for r in reasons if r)))
    return skipped


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    allowed = allowed_skips(README.read_text(encoding="utf-8"))
    unexpected = 0
    for name, reason in skipped_tests(Path(sys.argv[1])):
        expected = name in allowed
        unexpected += not expected
        print(f"skipped{'' if expected else ' (not allowed)'}: {name}: {reason}")
    if unexpected:
        print(f"{unexpected} test(s) skipped that the README does not allow to skip", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
