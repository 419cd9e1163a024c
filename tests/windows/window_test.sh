#!/usr/bin/env bash
# The Windows program under wine on a virtual X server: installed by its installer (for
# every user and for this one) and unpacked from the portable zip, for a user "Jürgen" and
# in folders whose names are not ASCII. Checks that the window shows its controls, that
# picking shows the pixel under the pointer of a known picture, that F12 stops it, that
# favourites added are in Favourites.gpl after the program ended (at the end of the session
# for the installed copy, closed for the portable one) and again after a restart, that
# hueglass.com answers in a console and in a pipe in UTF-8, and that the uninstaller closes
# the running program, removes everything it installed and keeps Favourites. Screenshots
# (English and German windows, a console) stay in <shots>.
#   window_test.sh <setup.exe> <portable.zip> <shots>
# Run by scripts/windows (it needs the Windows build), not by CI.
set -euo pipefail

setup=$(realpath "${1:?setup.exe}")
zip=$(realpath "${2:?portable zip}")
shots=${3:?folder for the screenshots}
mkdir -p "$shots"
shots=$(realpath "$shots")

# The suite's harness: work, wait_for and wait_started, need, start_xvfb. The failure message
# and the screenshots are this test's own (below).
# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"

# Control centres inside the window's client area (fixed geometry).
swatch_x=364 swatch_y=44                            # shpColor (328, 8, 72, 72)
hex_x=347 hex_y=229 hex_w=68 hex_h=21               # edColorHex
pick_x=$((4 + 263 + 11)) pick_y=$((8 + 15 + 11))    # btnGetScreenColor in grpColorPalette
fav_x=$((4 + 235 + 11)) fav_y=$((8 + 15 + 11))      # btnColorFavorites

# wine's programs are no jobs of this shell: wineserver ends them.
cleanup() {
  wineserver -k 2>/dev/null || true
  harness_cleanup
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  shot "$shots/failure.png" || true
  for log in "$work"/*.log; do echo "--- $log"; tail -n 20 "$log"; done
  exit 1
}
need Xvfb xdotool import convert wine wineserver script perl

start_xvfb 1024x768 -noreset

# A prefix of the test's own; wine wants a UTF-8 locale for its file names. wine names the
# Windows user, and so the profile's folders, after $USER.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8 LANGUAGE='' USER=Jürgen LOGNAME=Jürgen
wineboot --init >"$work/wineboot.log" 2>&1 || fail "wine's prefix could not be made"
wineserver --wait
# Every Windows has Tahoma, the face behind "MS Shell Dlg". Debian's wine does not load its own
# fonts from its data folder, and its fallback, a math face, reports glyph boxes four times the
# line height: every line edit then puts its text above what it shows.
fonts=(/usr/share/wine/fonts/*.ttf)
[[ -f "${fonts[0]}" ]] || fail "wine's own fonts are missing (Debian's package fonts-wine)"
cp "${fonts[@]}" "$WINEPREFIX/drive_c/windows/Fonts/"
# (cmd would print the name in the console's code page.)
profile="$WINEPREFIX/drive_c/users/Jürgen"
appdata_unix="$profile/AppData/Roaming"
[[ -d "$appdata_unix" ]] || fail "no profile of Jürgen's: $(ls "$WINEPREFIX/drive_c/users")"

# The known picture on the root window: left half one color, right half another.
convert -size 512x768 xc:'#3366CC' -size 512x768 xc:'#CC6633' +append "$work/picture.png"
left_x=60 left_y=700 right_x=900 right_y=700
shot() { import -window root "$1"; }
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
# display exits non-zero once it has set the root window's picture: what counts is the root.
display -window root "$work/picture.png" >/dev/null 2>&1 || true
root_shows() { shot "$work/root.png" && [[ $(pixel "$work/root.png" "$left_x" "$left_y") == 3366CC ]]; }
wait_for 10 root_shows || fail "the known picture is not on the root window"
window_id() { xdotool search --onlyvisible --name '^Hueglass$' 2>/dev/null | head -n1; }
window_shown() { [[ -n "$(window_id)" ]]; }
window_gone() { [[ -z "$(window_id)" ]]; }
# The client area's position on the screen.
locate() {
  local id
  id=$(window_id)
  read -r win_x win_y < <(xdotool getwindowgeometry "$id" |
    awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
}
swatch() { shot "$work/now.png"; pixel "$work/now.png" $((win_x + swatch_x)) $((win_y + swatch_y)); }
swatch_becomes() {  # <RRGGBB> <seconds>
  local tries=$(($2 * 4)) got=""
  while ((tries-- > 0)); do
    got=$(swatch)
    [[ "$got" == "$1" ]] && return 0
    sleep 0.25
  done
  echo "swatch is $got, expected $1"
  return 1
}
# The loupe shows beside the pointer while picking: the corner right of the window holds
# nothing but the picture once it is gone.
loupe_gone() {
  shot "$work/loupe.png"
  [[ $(convert "$work/loupe.png" -crop 194x268+830+500 +repage -format %k info:) == 1 ]]
}
click_at() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; }
# Types a hex into the HEX field and adds that color.
type_and_add() {  # <RRGGBB>
  local attempt
  # Typed again when the swatch shows another color: synthetic keys are now and then taken
  # as others on a loaded machine.
  for attempt in 1 2 3; do
    xdotool windowfocus --sync "$(window_id)" 2>/dev/null || true
    click_at $((win_x + hex_x)) $((win_y + hex_y))
    xdotool key ctrl+a
    xdotool type --delay 50 "#$1"
    swatch_becomes "$1" 10 && break
    ((attempt < 3)) || fail "the swatch does not show the typed #$1"
  done
  click_at $((win_x + fav_x)) $((win_y + fav_y))
  sleep 0.5
}
# Favourites.gpl holds each of the colors, as "R G B" lines, and nothing was diverted.
holds_colors() {  # <file> <"RRR GGG BBB">...
  local file=$1 color
  shift
  [[ -f "$file" ]] || fail "no $file"
  for color in "$@"; do
    grep -q "^$color" "$file" || { cat "$file"; fail "$file lacks $color"; }
  done
  ! compgen -G "$file.new*" >/dev/null || fail "favourites went to $(compgen -G "$file.new*")"
}

start() {  # start <exe (Windows path)> <log>: waits for the window
  (wine "$1" >"$2" 2>&1 &)
  wait_for 60 window_shown || fail "the window of $1 did not appear"
  sleep 2  # the palettes load once the window is up
  locate
}

# Picks over the left half and stops with F12 over the right half.
pick_and_stop() {
  click_at $((win_x + pick_x)) $((win_y + pick_y))
  xdotool mousemove "$left_x" "$left_y"
  swatch_becomes 3366CC 10 || fail "picking did not show the pixel under the pointer"
  xdotool mousemove "$right_x" "$right_y"
  swatch_becomes CC6633 10 || fail "picking did not follow the pointer"
  # wine sees the keys X sends to its own windows only: the keyboard focus goes there first,
  # while the pointer stays over the picture.
  xdotool windowfocus --sync "$(window_id)" 2>/dev/null || true
  xdotool key F12
  wait_for 20 loupe_gone || fail "the loupe still shows after F12"
  xdotool mousemove "$left_x" "$left_y"
  sleep 1
  [[ $(swatch) == CC6633 ]] || fail "the swatch followed the pointer after F12 (round $1)"
}

# ... and adds the color picked.
pick_and_add() {
  pick_and_stop 1
  # "#CC6633" in the HEX field: dark text pixels inside its frame.
  [[ $(convert "$work/now.png" -crop $((hex_w - 6))x$((hex_h - 6))+$((win_x + hex_x + 3))+$((win_y + hex_y + 3)) \
    +repage -colorspace Gray -threshold 50% -format '%[fx:mean<0.97]' info:) == 1 ]] ||
    fail "the HEX field shows no text"
  click_at $((win_x + fav_x)) $((win_y + fav_y))
  sleep 0.5
}

echo "installing with the installer for every user, silently"
wine "$setup" /S /AllUsers >"$work/setup.log" 2>&1 || fail "the installer failed"
wineserver --wait
installed=$(winepath -u 'C:\Program Files\Hueglass')
for file in Hueglass.exe hueglass.com qt.conf Uninstall.exe palettes; do
  [[ -e "$installed/$file" ]] || fail "no $file installed in $installed"
done
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hueglass' \
  >"$work/reg.log" 2>&1 || fail "no entry in Add/Remove Programs"
# The installed size in KiB, which Add/Remove shows.
size=$(tr -d '\r' <"$work/reg.log" | awk '$1 == "EstimatedSize" { print $3 }')
size=$((${size:-0}))  # 0x... as a number
(( size > $(du -sk "$installed" | cut -f1) / 2 )) || fail "Add/Remove has no size ($size)"
compgen -G "$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Hueglass')/*.lnk" \
  >/dev/null || fail "no Start menu entry"

echo "the installed program shows its controls (English)"
start 'C:\Program Files\Hueglass\Hueglass.exe' "$work/installed.log"
shot "$shots/installed-en.png"
[[ $(pixel "$shots/installed-en.png" $((win_x + pick_x)) $((win_y + pick_y))) != 3366CC ]] ||
  fail "no pick button where the window should show it"

echo "picking shows the color under the pointer; F12 stops it; the color goes to Favourites"
pick_and_add
shot "$shots/installed-picked.png"
# The press that stops picking reaches the window too; it must not start picking again.
for round in 2 3 4 5 6 7 8; do pick_and_stop "$round"; done

echo "the end of the session saves Favourites in %APPDATA%\\Hueglass"
wineboot --end-session >"$work/end-session.log" 2>&1 || true
wait_for 30 window_gone || fail "the program did not end with the session"
wineserver --wait
fav="$appdata_unix/Hueglass/Favourites.gpl"
holds_colors "$fav" "204 102 051"
[[ ! -f "$installed/Favourites.gpl" ]] || fail "the installed program wrote beside itself"

echo "after a restart Jürgen's Favourites are read again and take another color"
start 'C:\Program Files\Hueglass\Hueglass.exe' "$work/installed-again.log"
type_and_add 305040
wineboot --end-session >"$work/end-session-2.log" 2>&1 || true
wait_for 30 window_gone || fail "the program did not end with the session"
wineserver --wait
holds_colors "$fav" "204 102 051" "048 080 064"

echo "hueglass.com answers in a console and in a pipe, in UTF-8, before the prompt"
com='C:\Program Files\Hueglass\hueglass.com'
# German, for libintl in the program; wine itself keeps a UTF-8 character type.
german() { env -u LC_ALL LC_CTYPE=C.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de "$@"; }
# A pipe: the bytes; "ΔE" and "Schwarz" are in the German description only.
german wine "$com" --describe '#00FF00' >"$work/describe-pipe.txt" 2>"$work/describe-pipe.err" ||
  fail "hueglass.com --describe failed"
# A console (wine's, on a terminal): through WriteConsoleW, whatever its code page.
# wine's console draws on the terminal with escape sequences: a cursor step is a space.
german script -qec "wine '$com' --describe '#00FF00'" /dev/null >"$work/console.raw" ||
  fail "hueglass.com --describe in a console failed"
perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' \
  "$work/console.raw" >"$work/describe-console.txt"
# The console finds hueglass.com before Hueglass.exe, and waits for it; "| more" shows it.
german wine cmd /c 'cd /d "C:\Program Files\Hueglass" & hueglass --describe #00FF00 & echo END' \
  >"$work/describe-cmd.txt" 2>&1 || true
german wine cmd /c '"C:\Program Files\Hueglass\hueglass" --describe #00FF00 | more' \
  >"$work/describe-more.txt" 2>&1 || true
for out in pipe console; do
  grep -q 'Name: lime (CSS Named Colors, #00FF00, ΔE genau)' "$work/describe-$out.txt" ||
    { cat -A "$work/describe-$out.txt" | head; fail "the description is not UTF-8 in a $out"; }
done
tr -d '\r' <"$work/describe-cmd.txt" | awk '/^Schwarz/ { s = NR } /^END$/ { e = NR }
  END { exit !(s && e > s) }' || { cat "$work/describe-cmd.txt"; fail "cmd did not wait for hueglass"; }
grep -q '^#00FF00' "$work/describe-more.txt" || fail "nothing shows through more"
# As a user sees it: wine's console window.
(wine wineconsole cmd /k '"C:\Program Files\Hueglass\hueglass" --describe "#00FF00"' \
  >"$work/wineconsole.log" 2>&1 &)
console_shown() { xdotool search --onlyvisible --name 'cmd\.exe$' >/dev/null 2>&1; }
wait_for 30 console_shown && sleep 3 && shot "$shots/console.png"
wine taskkill /f /im cmd.exe >/dev/null 2>&1 || true

echo "the portable copy keeps Favourites beside itself, in Farbwähler, and speaks German"
mkdir -p "$work/Farbwähler"
(cd "$work/Farbwähler" && cmake -E tar xf "$zip")
portable=$(winepath -w "$work/Farbwähler/Hueglass/Hueglass.exe")
# LANG for libintl in the program; wine itself keeps a UTF-8 character type.
(unset LC_ALL; export LC_CTYPE=C.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de
 start "$portable" "$work/portable.log"
 shot "$shots/portable-de.png"
 pick_and_add
 shot "$shots/portable-de-picked.png"
 # Closing the window (WM_CLOSE) ends the program, with its save.
 wine taskkill /im Hueglass.exe >"$work/taskkill.log" 2>&1 || true
 wait_for 30 window_gone || fail "the portable program did not close")
wineserver --wait
holds_colors "$work/Farbwähler/Hueglass/Favourites.gpl" "204 102 051"

# The same folder moved below a CJK name (色見本): restarted there, it finds its Favourites.
echo "the portable copy moved into 色見本 finds its Favourites and takes another"
mkdir -p "$work/色見本"
mv "$work/Farbwähler/Hueglass" "$work/色見本/"
cjk=$(winepath -w "$work/色見本/Hueglass/Hueglass.exe")
start "$cjk" "$work/portable-cjk.log"
type_and_add 305040
wine taskkill /im Hueglass.exe >"$work/taskkill.log" 2>&1 || true
wait_for 30 window_gone || fail "the portable program did not close"
wineserver --wait
holds_colors "$work/色見本/Hueglass/Favourites.gpl" "204 102 051" "048 080 064"

echo "the uninstaller asks the running program to close, then removes all it installed"
start 'C:\Program Files\Hueglass\Hueglass.exe' "$work/installed-last.log"
type_and_add 102030
# As Add/Remove runs it: it copies itself away and returns; done when the folder is gone.
wine "$installed/Uninstall.exe" /AllUsers /S >"$work/uninstall.log" 2>&1 ||
  fail "the uninstaller failed"
installed_gone() { [[ ! -e "$installed" ]]; }
wait_for 60 installed_gone || { find "$installed"; fail "the uninstaller left files"; }
window_gone || fail "the program still runs after the uninstall"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hueglass' \
  >/dev/null 2>&1 && fail "the Add/Remove entry stays"
# The program saved at its close; the user's files stay.
holds_colors "$fav" "204 102 051" "048 080 064" "016 032 048"

echo "installing for this user only: %LOCALAPPDATA%\\Programs, no administrator"
wine "$setup" /S /CurrentUser >"$work/setup-user.log" 2>&1 || fail "the installer failed"
wineserver --wait
mine="$profile/AppData/Local/Programs/Hueglass"
[[ -f "$mine/Hueglass.exe" && -f "$mine/hueglass.com" ]] || fail "nothing installed in $mine"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hueglass' \
  >/dev/null 2>&1 || fail "no entry in this user's Add/Remove Programs"

echo "while a hueglass command holds the program, the uninstaller refuses and removes nothing"
mine_w=$(winepath -w "$mine")
wine "$mine_w\\hueglass.com" --pick >"$work/pick.log" 2>&1 &
pick_pid=$!
pick_runs() { kill -0 "$pick_pid" 2>/dev/null; }
pick_ended() { ! pick_runs; }
# Its windows (wine gives them the process's id) show that it has started.
pick_shown() { [[ -n "$(xdotool search --pid "$pick_pid" 2>/dev/null)" ]]; }
wait_for 30 pick_shown || fail "hueglass.com --pick did not start"
status=0
wine "$mine/Uninstall.exe" /CurrentUser /S "_?=$mine_w" >"$work/uninstall-user.log" 2>&1 ||
  status=$?
if pick_runs; then
  ((status == 2)) || fail "the uninstaller did not refuse while the program runs ($status)"
  [[ -f "$mine/hueglass.com" && -f "$mine/qt.conf" ]] || fail "the refusing uninstaller removed files"
  kill "$pick_pid" 2>/dev/null || true
  wait_for 30 pick_ended || fail "hueglass.com --pick did not end"
  wine "$mine/Uninstall.exe" /CurrentUser /S "_?=$mine_w" >"$work/uninstall-user.log" 2>&1 ||
    fail "the uninstaller failed"
fi
# Run in place (_?=) the uninstaller cannot remove itself: the rest is gone.
leftover=$(cd "$mine" && find . -mindepth 1 ! -name Uninstall.exe)
[[ -z "$leftover" ]] || fail "the uninstaller left: $leftover"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hueglass' \
  >/dev/null 2>&1 && fail "this user's Add/Remove entry stays"

echo "window test: every check passed (screenshots in $shots)"
