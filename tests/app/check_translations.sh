#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every translation is complete and up to date: lupdate, run over the sources as the
# build runs it, finds nothing new, changed or gone, and no entry is unfinished.
# Arguments: lupdate, Qt's GenerateLUpdateProject.cmake, the project description the
# build wrote for it, and the .ts files.
set -euo pipefail
lupdate=$1 generator=$2 project=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -DIN_FILE="$project" -DOUT_FILE="$work/project.json" -P "$generator"
status=0
for ts in "$@"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  "$lupdate" -project "$work/project.json" -no-obsolete -locations none \
    -tr-function-alias QT_TRANSLATE_NOOP+=translatable -ts "$copy" >"$work/lupdate.log" 2>&1
  if ! cmp -s "$ts" "$copy"; then
    echo "$ts is behind the sources: build the target update_translations and translate what it adds" >&2
    diff "$ts" "$copy" | head -40 >&2 || true
    status=1
  fi
  if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts" >&2; then
    echo "$ts has unfinished entries" >&2
    status=1
  fi
  echo "$(basename "$ts"): $(grep -c '<source>' "$ts") texts, all translated"
done
exit $status
