#!/usr/bin/env bash
# The notations and the color-vision models against outside readers (scripts/test-extra):
#   1. all 16,777,216 colors, every notation printed and read back through our parser;
#   2. 24,536 colors' texts read back by colorjs.io (npm, installed into BUILD/references);
#   3. the same texts painted by headless Chromium (skipped without it);
#   4. the deficiency models against colorspacious (skipped without it).
#   run.sh BUILD   (BUILD holds tests/color/notation_check)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
tool=$build/tests/color/notation_check
work=$build/references
mkdir -p "$work"
status=0

"$tool" parse 1 || status=1
"$tool" print 24536 >"$work/sample.txt"

if command -v node >/dev/null && command -v npm >/dev/null; then
  if [[ ! -d "$work/node_modules/colorjs.io" ]]; then
    (cd "$work" && npm install --no-save --no-audit --no-fund colorjs.io@0.7.1 >/dev/null) ||
      echo "colorjs.io: not installed (npm failed), skipped"
  fi
  if [[ -d "$work/node_modules/colorjs.io" ]]; then
    cp "$here/colorjs_check.mjs" "$here/precise_texts.mjs" "$work/"
    node "$work/colorjs_check.mjs" <"$work/sample.txt" || status=1
    node "$work/precise_texts.mjs" <"$work/sample.txt" >"$work/precise.txt"
    code=0
    "$here/chromium_check.sh" "$work/precise.txt" <"$work/sample.txt" || code=$?
    [[ $code == 0 || $code == 77 ]] || status=1
  fi
else
  echo "node: not installed, colorjs.io and chromium skipped"
fi

code=0
/usr/bin/python3 "$here/deficiency_check.py" "$tool" || code=$?
[[ $code == 0 || $code == 77 ]] || status=1
exit $status
