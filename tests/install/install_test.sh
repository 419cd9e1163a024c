#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix, the tree a desktop
# expects, the desktop entry and the software catalog entry validated, and the program
# started from the prefix, as a user who cannot write there, on a virtual X server.
#   install_test.sh <cmake> <build dir> <portable executable> layout|favourites
# layout:     the tree, the validators, and the installed program finds its palettes and
#             its German catalog: it looks exactly like a portable copy in German (and not
#             like itself in English). SHOT_DIR=<folder> keeps the screenshots.
# favourites: a favourite added in the installed program is saved in the user's data
#             folder ($XDG_DATA_HOME/hueglass), and nothing is written into the prefix.
set -euo pipefail

cmake=${1:?cmake}
build=${2:?build dir}
portable_exe=${3:?portable executable}
mode=${4:?layout or favourites}

label="install $mode"
# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool import compare identify desktop-file-validate appstreamcli
load_layout

app_id=org.hueglass.Hueglass
# Window-relative centres of the chooser and the favourites button.
read -r chooser_x chooser_y < <(centre_of cbbColorPalettes)
read -r fav_x fav_y < <(centre_of btnColorFavorites)
chmod 755 "$work"

# ---- the tree ----
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed"

expect=(
  bin/hueglass
  lib/hueglass/hueglass-gui.so
  share/hueglass/palettes/css-named-colors.gpl
  share/hueglass/palettes/gray-ramp.gpl
  share/hueglass/palettes/html-basic-colors.gpl
  share/hueglass/palettes/web-safe-colors.gpl
  share/locale/de/LC_MESSAGES/hueglass.mo
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  share/man/man1/hueglass.1.gz
  share/doc/hueglass/copyright
  share/doc/hueglass/changelog.gz
)
for size in 16 32 48 256; do expect+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png"); done
for f in "${expect[@]}"; do
  [[ -f "$prefix/$f" ]] || fail "missing $f"
done
[[ -x "$prefix/bin/hueglass" ]] || fail "bin/hueglass is not executable"
# Nothing else: a file installed by mistake shows here.
extra=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort |
  comm -23 - <(printf '%s\n' "${expect[@]}" | sort))
[[ -z "$extra" ]] || fail "files not expected in the tree: $extra"
for size in 16 32 48 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  [[ "$got" == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $got"
done
echo "ok: the installed tree"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" >"$work/desktop.log" 2>&1 ||
  fail "desktop-file-validate"
grep -q '^Categories=Graphics;Utility;$' "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry's categories"
grep -q '^Comment\[de\]=' "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry has no German comment"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || fail "appstreamcli validate --no-net"
appstreamcli validate-tree --no-net "$prefix" >"$work/appstream-tree.log" 2>&1 ||
  fail "appstreamcli validate-tree --no-net"
echo "ok: desktop-file-validate and appstreamcli validate --no-net"

# ---- the program from the prefix ----
# A user who cannot write into the prefix: nobody, when the test runs as root (root writes
# anywhere); otherwise the prefix is made read-only.
as_user=()
user_home="$work/home"
mkdir -p "$user_home/runtime"
chmod 700 "$user_home/runtime"
if [[ $(id -u) -eq 0 ]]; then
  chown -R 65534:65534 "$user_home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  chmod -R a-w "$prefix"
fi
xdg=(HOME="$user_home" XDG_CONFIG_HOME="$user_home/.config" XDG_DATA_HOME="$user_home/.local/share"
     XDG_DATA_DIRS="$user_home/no-system-palettes" XDG_RUNTIME_DIR="$user_home/runtime" XDG_SESSION_TYPE=x11)

# -noreset: one program ends before the next starts, and a server whose last client goes
# resets, refusing connections for a moment.
start_xvfb 1024x768 -noreset
display=$DISPLAY

start() {  # start <executable> <language>: starts it and waits for its window
  (cd / && exec env -i PATH=/usr/bin:/bin DISPLAY="$display" "${xdg[@]}" \
    LANGUAGE="$2" LC_ALL=C.UTF-8 "${as_user[@]}" "$1") >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 30 xdotool search --onlyvisible --name '^Hueglass$' ||
    fail "the window of $1 did not appear"
  window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
  read -r win_x win_y _ < <(window_geometry "$window")
  wait_for 20 painted "$window" || fail "the window of $1 was not painted"
}
click() { xdotool mousemove --sync "$((win_x + $1))" "$((win_y + $2))" click 1; }
popup_shown() { (($(xdotool search --onlyvisible --pid "$app_pid" --name '^Hueglass$' | wc -l) >= 2)); }
popup_gone() { ! popup_shown; }
window_changed() {  # window_changed <picture>: the window no longer looks like it
  import -window "$window" "$work/now.png" &&
    [[ $(compare -metric AE "$work/$1.png" "$work/now.png" null: 2>&1) != 0 ]]
}
# Chooses the chooser's third entry, the first palette after Favourites and History.
choose_first_palette() {
  import -window "$window" "$work/before-choice.png"
  click "$chooser_x" "$chooser_y"
  wait_for 10 popup_shown || fail "the chooser did not open"
  xdotool key Down Down Return
  wait_for 10 popup_gone || fail "the chooser did not close"
  xdotool mousemove --sync 1000 750  # no hint, no tooltip
  wait_for 10 window_changed before-choice || fail "choosing a palette changed nothing"
  wait_for 10 painted "$window" || fail "the window did not settle after the choice"
}
snapshot() { import -window "$window" "$work/$1.png"; }
stop_killed() { kill -KILL "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""; }
same_picture() { [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) == 0 ]]; }

if [[ "$mode" == layout ]]; then
  portable="$work/portable"
  mkdir -p "$portable"
  cp "$portable_exe" "$portable/hueglass"
  # A portable copy carries the windows' library beside the program (Linux builds it apart).
  gui_module="$(dirname "$portable_exe")/hueglass-gui.so"
  if [[ -f "$gui_module" ]]; then cp "$gui_module" "$portable/"; fi
  cp -r "$build/palettes" "$build/locale" "$portable/"
  chmod -R a+rX "$portable"

  start "$portable/hueglass" de
  choose_first_palette
  snapshot portable-de
  stop_killed

  start "$prefix/bin/hueglass" de
  choose_first_palette
  snapshot installed-de
  stop_killed

  start "$prefix/bin/hueglass" ""
  choose_first_palette
  snapshot installed-en
  stop_killed

  same_picture portable-de installed-de ||
    fail "the installed program in German does not look like the portable one"
  ! same_picture installed-de installed-en ||
    fail "German and English look the same: the comparison tells nothing"
  echo "ok: the installed program finds its palettes and its German catalog"
  if [[ -n "${SHOT_DIR:-}" ]]; then cp "$work"/*.png "$SHOT_DIR/"; fi
  exit 0
fi

# favourites
(cd "$prefix" && find . | sort) >"$work/prefix-before"
start "$prefix/bin/hueglass" ""
choose_first_palette
click "$fav_x" "$fav_y"
saved="$user_home/.local/share/hueglass/Favourites.gpl"
wait_for 10 test -f "$saved" || fail "the favourite was not saved"
kill -TERM "$app_pid"
wait_for 20 bash -c "! kill -0 $app_pid" || fail "the program did not end on SIGTERM"
wait "$app_pid" 2>/dev/null || true
app_pid=""
[[ -f "$saved" ]] || fail "no $saved"
grep -q '^GIMP Palette$' "$saved" || fail "$saved is not a palette"
[[ $(grep -c '^ *[0-9]' "$saved") -ge 1 ]] || fail "$saved holds no color"
(cd "$prefix" && find . | sort) >"$work/prefix-after"
cmp -s "$work/prefix-before" "$work/prefix-after" ||
  fail "written into the prefix: $(comm -13 "$work/prefix-before" "$work/prefix-after")"
echo "ok: Favourites is saved in the user's data folder"
