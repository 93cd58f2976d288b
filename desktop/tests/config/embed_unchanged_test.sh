#!/usr/bin/env bash
# The asset table generator leaves its output file alone when the table's bytes are the same (a
# client built again from the same sources), so that the build compiles and links nothing; a
# changed file writes a new table.
#     embed_unchanged_test.sh GENERATOR FIXTURE_DIR WORK_DIR
set -euo pipefail
generator=$1 fixture=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cp -r "$fixture" "$work/dist"
out="$work/assets.cpp"

"$generator" "$work/dist" "$out"
first="$(stat -c %i "$out")"
touch "$work/dist/index.html"
"$generator" "$work/dist" "$out"
if [ "$(stat -c %i "$out")" != "$first" ]; then
  echo "FAIL: the same bytes rewrote the table" >&2
  exit 1
fi
before="$(sha256sum <"$out")"
echo "<!-- changed -->" >>"$work/dist/index.html"
"$generator" "$work/dist" "$out"
if [ "$(sha256sum <"$out")" = "$before" ]; then
  echo "FAIL: a changed file left the table as it was" >&2
  exit 1
fi
echo "PASS"
