#!/usr/bin/env bash
# Every message id in the sources has a translation in every po/*.po: extracts the ids as
# the `pot` target does (same keywords) and looks for untranslated or fuzzy entries.
#   catalog_complete.sh <source dir>
set -euo pipefail
src=${1:?source dir}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$src"

mapfile -t sources < <(find app platform ui richcolorbox library po \
  \( -name '*.cpp' -o -name '*.h' \) -print 2>/dev/null | LC_ALL=C sort)
# The template warns about the CR LF that one hint carries by design.
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=N_ --keyword=SetHint:2 \
  -o "$work/hueglass.pot" "${sources[@]}" 2>/dev/null

# Entries in a catalog that msgattrib wrote, not counting the header it lists along.
entries() {
  local n
  n=$(grep -c '^msgid ' "$1" || true)
  ((n > 0)) && n=$((n - 1))
  echo "$n"
}

status=0
for po in po/*.po; do
  msgmerge --quiet --no-fuzzy-matching -o "$work/merged.po" "$po" "$work/hueglass.pot" 2>/dev/null
  # msgattrib writes no file when nothing matches.
  : >"$work/untranslated.po"
  : >"$work/fuzzy.po"
  msgattrib --untranslated --no-obsolete -o "$work/untranslated.po" "$work/merged.po" 2>/dev/null
  msgattrib --only-fuzzy --no-obsolete -o "$work/fuzzy.po" "$work/merged.po" 2>/dev/null
  missing=$(entries "$work/untranslated.po")
  fuzzy=$(entries "$work/fuzzy.po")
  if ((missing > 0 || fuzzy > 0)); then
    echo "FAIL: $po: $missing untranslated, $fuzzy fuzzy message(s):"
    awk 'BEGIN { RS = ""; ORS = "\n\n" } FNR > 1' "$work/untranslated.po" "$work/fuzzy.po"
    status=1
  fi
  msgfmt --check -o /dev/null "$po" 2>/dev/null || { echo "FAIL: $po does not pass msgfmt --check"; status=1; }
done
((status == 0)) && echo "catalogs: every message id is translated"
exit "$status"
