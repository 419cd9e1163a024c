#!/usr/bin/env bash
# Every message id of the template the build extracted has a translation in every po/*.po,
# none of them fuzzy, and each catalog passes msgfmt --check.
#   catalog_complete.sh <hueglass.pot> <po dir>
set -euo pipefail
pot=${1:?template}
podir=${2:?po dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for po in "$podir"/*.po; do
  # Without --use-fuzzy and --use-untranslated, msgcmp counts such entries as missing.
  if ! msgcmp --no-fuzzy-matching "$po" "$pot" 2>"$work/missing"; then
    echo "FAIL: $po lacks translations:"
    cat "$work/missing"
    status=1
  fi
  msgfmt --check -o /dev/null "$po" 2>/dev/null || { echo "FAIL: $po does not pass msgfmt --check"; status=1; }
done
((status == 0)) && echo "catalogs: every message id is translated"
exit "$status"
