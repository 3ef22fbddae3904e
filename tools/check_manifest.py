#!/usr/bin/env python3
"""Checks a built asset pack against the names the game and its tables use (docs/asset-pipeline.md).

Reports every problem, grouped by category. Fails for the categories that are always enforced and for
those that assets/manifest/complete.json declares finished (every category with --all). The layouts it
lists as landed fail their layout categories even while those are open.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetlib import checks  # noqa: E402
from assetlib.manifest import (ALWAYS_ENFORCED, CATEGORIES, LAYOUT_CATEGORIES, ManifestCheck,  # noqa: E402
                               is_about_layout, load_manifest)
from assetlib.pack import Pack  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pack", required=True, help="the built asset root")
    parser.add_argument("--manifest", required=True, help="the assets/manifest folder")
    parser.add_argument("--all", action="store_true", help="fail on every category")
    arguments = parser.parse_args()

    if not os.path.isdir(arguments.pack):
        print(f"error: {arguments.pack}: no asset pack (build the 'assets' target)", file=sys.stderr)
        return 1
    try:
        literals, layouts, complete, landed = load_manifest(arguments.manifest)
    except (OSError, checks.SourceError) as error:
        print(f"error: {arguments.manifest}: {error}", file=sys.stderr)
        return 1
    unknown = [name for name in complete if name not in CATEGORIES]
    for name in unknown:
        print(f"error: complete.json names an unknown category {name}", file=sys.stderr)

    report = ManifestCheck(Pack(arguments.pack), literals, layouts).run()
    enforced = set(CATEGORIES) if arguments.all else set(ALWAYS_ENFORCED) | set(complete)
    failed = bool(unknown)
    for category in CATEGORIES:
        problems = report.problems[category]
        if not problems:
            print(f"[ok]      {category}")
            continue
        of_landed = [problem for problem in problems if category in LAYOUT_CATEGORIES and
                     any(is_about_layout(problem, layout) for layout in landed)]
        status = "[FAILED]" if category in enforced or of_landed else "[open]  "
        failed = failed or category in enforced or bool(of_landed)
        print(f"{status} {category}: {len(problems)} problem(s)")
        for problem in problems:
            mark = " (a landed layout)" if problem in of_landed and category not in enforced else ""
            print(f"    {problem}{mark}")
    if failed:
        print("manifest check failed: fix the [FAILED] categories above", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
