#!/usr/bin/env bash
# Lays the screenshots of each end-to-end run (one folder per run under the
# given folder, default build/test/e2e-shots) on one contact sheet per run,
# written beside the folder as <run>.png, so a whole road is looked at on one page.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
shots="${1:-$here/../build/test/e2e-shots}"
if [ ! -d "$shots" ]; then
  echo "e2e_contact_sheets: no screenshots in '$shots' (run the e2e tests first)" >&2
  exit 1
fi
found=0
for run in "$shots"/*/; do
  [ -d "$run" ] || continue
  found=1
  python3 "$here/contact_sheet.py" "${run%/}.png" "$run" --cell 320 --columns 5
done
if [ "$found" -eq 0 ]; then
  echo "e2e_contact_sheets: '$shots' holds no runs" >&2
  exit 1
fi
