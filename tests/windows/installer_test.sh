#!/usr/bin/env bash
# The installer and the uninstaller under wine, for a user "Jürgen", around a stand-in
# program (standin_program.c: a window of Qt's class titled Hueglass), so that it needs no
# Windows build of Qt: installed for this user (the default: %LOCALAPPDATA%\Programs, the
# user's Add/Remove entry with the installed size) and for every user; the uninstaller asks
# the running program to close and removes every file, qt.conf included, keeping the user's
# Favourites and History; while a copy runs that does not close, it refuses (status 2) and
# removes nothing. Run by scripts/test-windows-core (CI).
#   installer_test.sh [<shots>]   the German pages as screenshots, when a folder is given
set -euo pipefail
shots=${1:-}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

cleanup() {
  wineserver -k 2>/dev/null || true
  harness_cleanup
}
trap cleanup EXIT
need Xvfb xdotool wine wineserver makensis x86_64-w64-mingw32-gcc-posix

class=Qt642QWindowIcon
start_xvfb 1024x768 -noreset
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8 USER=Jürgen LOGNAME=Jürgen
wineboot --init >"$work/wineboot.log" 2>&1 || fail "wine's prefix could not be made"
wineserver --wait

# The program's folder as scripts/windows lays it out, with the stand-in as both programs.
dist="$work/dist/Hueglass"
mkdir -p "$dist"/{platforms,styles,palettes,locale/de/LC_MESSAGES}
x86_64-w64-mingw32-gcc-posix -mwindows -DSTANDIN_CLASS="\"$class\"" \
  "$root/tests/windows/standin_program.c" -o "$dist/Hueglass.exe" || fail "no stand-in program"
cp "$dist/Hueglass.exe" "$dist/hueglass.com"
for file in Qt6Core.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  "palettes/Farbw\$hler.gpl" locale/de/LC_MESSAGES/hueglass.mo; do
  head -c 300000 /dev/urandom >"$dist/$file"
done
printf '[Paths]\r\nPrefix=.\r\n' >"$dist/qt.conf"
"$root/scripts/windows-installer" "$dist" 0.1.0 "$work/setup.exe" "$class" >"$work/nsis.log" 2>&1 ||
  fail "makensis failed"

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Hueglass'
has_key() { wine reg query "$1\\$key" >/dev/null 2>&1; }
profile="$WINEPREFIX/drive_c/users/Jürgen"
appdata="$profile/AppData/Roaming"
[[ -d "$appdata" ]] || fail "no profile of Jürgen's: $(ls "$WINEPREFIX/drive_c/users")"
mkdir -p "$appdata/Hueglass"
echo "GIMP Palette" >"$appdata/Hueglass/Favourites.gpl"
echo "#305040" >"$appdata/Hueglass/History.txt"
# Everything of the program's below <folder> but the uninstaller, which run in place (_?=,
# so that its status is the test's) cannot remove itself.
left_in() { (cd "$1" 2>/dev/null && find . -mindepth 1 ! -name Uninstall.exe) || true; }

if [[ -n "$shots" ]]; then
  mkdir -p "$shots"
  (wine "$work/setup.exe" /LANG=1031 >"$work/setup-pages.log" 2>&1 &)
  setup_shown() { xdotool search --onlyvisible --name 'Hueglass' >/dev/null 2>&1; }
  wait_for 30 setup_shown || fail "the installer shows no page"
  sleep 2
  import -window root "$shots/installer-de.png"
  wineserver -k || true
  wineserver --wait || true
fi

echo "for this user, silently: %LOCALAPPDATA%\\Programs, HKCU, the installed size"
wine "$work/setup.exe" /S >"$work/setup.log" 2>&1 || fail "the installer failed"
mine="$profile/AppData/Local/Programs/Hueglass"
for file in Hueglass.exe hueglass.com qt.conf Uninstall.exe "palettes/Farbw\$hler.gpl"; do
  [[ -f "$mine/$file" ]] || fail "no $file in $mine"
done
has_key HKCU || fail "no entry in this user's Add/Remove Programs"
has_key HKLM && fail "an entry for every user"
size=$(wine reg query "HKCU\\$key" /v EstimatedSize 2>/dev/null | tr -d '\r' |
  awk '$1 == "EstimatedSize" { print $3 }')
size=$((${size:-0}))  # 0x... as a number
want=$(du -sk "$mine" | cut -f1)
((size * 4 >= want * 3 && size * 4 <= want * 5)) ||
  fail "the installed size is ${size:-missing} KiB, the folder $want KiB"
compgen -G "$appdata/Microsoft/Windows/Start Menu/Programs/Hueglass/*.lnk" >/dev/null ||
  fail "no Start menu entry"

echo "a running copy that does not close: the uninstaller refuses and removes nothing"
mine_w=$(winepath -w "$mine")
wine "$mine_w\\Hueglass.exe" --hold >"$work/hold.log" 2>&1 &
hold_pid=$!
hold_shown() { [[ -n "$(xdotool search --pid "$hold_pid" 2>/dev/null)" ]]; }
wait_for 30 hold_shown || fail "the stand-in did not start"
before=$(left_in "$mine")
status=0
wine "$mine_w\\Uninstall.exe" /CurrentUser /S "_?=$mine_w" >"$work/refused.log" 2>&1 || status=$?
((status == 2)) || fail "the uninstaller did not refuse while the program runs (status $status)"
[[ "$(left_in "$mine")" == "$before" ]] || fail "the refusing uninstaller removed files"
has_key HKCU || fail "the refusing uninstaller removed the Add/Remove entry"
kill "$hold_pid"
hold_ended() { ! kill -0 "$hold_pid" 2>/dev/null; }
wait_for 30 hold_ended || fail "the stand-in did not end"

echo "a running window: asked to close, then everything goes, Favourites stay"
wine "$mine_w\\Hueglass.exe" >"$work/window.log" 2>&1 &
window_pid=$!
window_shown() { [[ -n "$(xdotool search --onlyvisible --name '^Hueglass$' 2>/dev/null)" ]]; }
wait_for 30 window_shown || fail "the stand-in shows no window"
# As Add/Remove runs it: it copies itself away and returns; done when the folder is gone.
wine "$mine_w\\Uninstall.exe" /CurrentUser /S >"$work/uninstall.log" 2>&1 ||
  fail "the uninstaller failed"
mine_gone() { [[ ! -e "$mine" ]]; }
wait_for 60 mine_gone || fail "the uninstaller left: $(left_in "$mine")"
window_ended() { ! kill -0 "$window_pid" 2>/dev/null; }
wait_for 10 window_ended || fail "the program was not closed"
has_key HKCU && fail "the Add/Remove entry stays"
[[ ! -e "$appdata/Microsoft/Windows/Start Menu/Programs/Hueglass" ]] || fail "the Start menu entry stays"
[[ -f "$appdata/Hueglass/Favourites.gpl" && -f "$appdata/Hueglass/History.txt" ]] ||
  fail "the uninstaller removed the user's files"

echo "for every user: Program Files, HKLM; its uninstaller removes it all"
wine "$work/setup.exe" /S /AllUsers >"$work/setup-all.log" 2>&1 || fail "the installer failed"
all=$(winepath -u 'C:\Program Files\Hueglass')
[[ -f "$all/Hueglass.exe" && -f "$all/qt.conf" ]] || fail "nothing installed in $all"
has_key HKLM || fail "no entry in Add/Remove Programs for every user"
# (wine would quote an "_?=" with a space, which NSIS then does not see.)
wine "$all/Uninstall.exe" /AllUsers /S >"$work/uninstall-all.log" 2>&1 || fail "the uninstaller failed"
all_gone() { [[ ! -e "$all" ]]; }
wait_for 60 all_gone || fail "the uninstaller left: $(left_in "$all")"
has_key HKLM && fail "the Add/Remove entry for every user stays"

echo "installer test: every check passed"
