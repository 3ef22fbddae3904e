#!/usr/bin/env python3
"""Builds the asset pack (the game's asset root) from the text sources under assets/.

See docs/asset-pipeline.md. Exits 1 after listing every broken source, each with its file and reason.
"""

import argparse
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetlib.pipeline import Pipeline  # noqa: E402


def default_jobs():
    configured = os.environ.get("QM_ASSET_JOBS")
    if configured and configured.isdigit() and int(configured) > 0:
        return int(configured)
    return max(1, min(4, os.cpu_count() or 1))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the assets/ folder")
    parser.add_argument("--out", required=True, help="the asset root to fill")
    parser.add_argument("--cache", required=True, help="folder for the build state and rasterised pictures")
    parser.add_argument("--font", default="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--sox", default="sox")
    parser.add_argument("--jobs", type=int, default=default_jobs())
    parser.add_argument("--quiet", action="store_true")
    arguments = parser.parse_args()

    pipeline = Pipeline(arguments)
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as threads:
        errors = pipeline.run(threads)
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    if errors:
        print(f"asset build failed: {len(errors)} problem(s)", file=sys.stderr)
        return 1
    if not arguments.quiet and pipeline.work_done:
        print(f"assets: {pipeline.work_done} file(s) rebuilt, {pipeline.removed} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
