#!/usr/bin/env bash
# hueglass --pick beyond one pixel, under Xvfb: a square averaged in linear light on a black
# and white checkerboard (--size, and + while picking, the loupe's square in a screenshot),
# the root window's screen profile (_ICC_PROFILE, Adobe RGB from colord-data) applied and
# followed while picking, a second monitor's own (_ICC_PROFILE_1), a profile that cannot be
# used, and one --pick at a time: a second one ends at once, and Esc and SIGTERM leave no
# window behind.
#   sampling_test.sh <hueglass executable> <set_icc_profile helper> <profiles folder>
# With SHOT_DIR set, the loupe's screenshots are left there.
set -uo pipefail
exe=$1 set_profile=$2 profiles=$3
# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool xsetroot xrandr import convert python3
adobe=$profiles/AdobeRGB1998.icc
[[ -f "$adobe" ]] || fail "no $adobe (Debian's colord-data)"
mkdir -p "$work/app" "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"  # the one-pick lock: this test's own
cp "$exe" "$work/app/hueglass"

# -noreset: the root's background and properties survive the clients that set them.
start_xvfb 640x480 -noreset
# A 2 x 2 tile: white on the diagonal.
printf '#define c_width 2\n#define c_height 2\nstatic unsigned char c_bits[] = {\n   0x01, 0x02};\n' \
  >"$work/checker.xbm"
xsetroot -bitmap "$work/checker.xbm" -fg white -bg black || fail "no checkerboard on the root"
xsetroot_solid() { xsetroot -solid "$1" || fail "xsetroot -solid $1"; }

pick() {  # pick <args...>: in the background; status in $work/pick.status
  rm -f "$work/pick.status"
  ( "$work/app/hueglass" --pick "$@" >"$work/pick.out" 2>"$work/pick.log"
    echo $? >"$work/pick.status" ) &
}
finished() { [[ -s "$work/pick.status" ]]; }
status() { cat "$work/pick.status"; }
# Keys pressed before the grab reach no one: send until the program ends.
send_until_finished() {
  local deadline=$(($(harness_now) + 20000000))
  until finished; do
    (($(harness_now) < deadline)) || fail "--pick did not end after: $*"
    "$@"
    sleep 0.3
  done
}
loupe() { xdotool search --onlyvisible --name '^Loupe$' | head -n1; }
picking() { [[ -n $(loupe) ]]; }
no_loupe() { [[ -z $(loupe) ]]; }
json_is() {
  [[ $(status) == 0 ]] || fail "--pick $*: status $(status): $(cat "$work/pick.log")"
  [[ $(cat "$work/pick.out") == "$1" ]] || fail "--pick printed '$(cat "$work/pick.out")', expected '$1'"
}

xdotool mousemove 201 150
pick --json
send_until_finished xdotool key Return
[[ $(status) == 0 ]] || fail "size 1: status $(status)"
centre=$(sed -n 's/.*"hex": "#\([0-9A-F]*\)".*/\1/p' "$work/pick.out")
case $centre in
  FFFFFF) five=BFBFBF ;;  # 13 of 25 white: 52 % of the light
  000000) five=B8B8B8 ;;  # 12 of 25
  *) fail "size 1 on the checkerboard gave '$(cat "$work/pick.out")'" ;;
esac
json_is "{\"hex\": \"#$centre\", \"screen\": \"#$centre\", \"profile\": null, \"size\": 1}"
echo "ok: one pixel of the checkerboard is #$centre"

pick --size 5 --json
send_until_finished xdotool key Return
json_is "{\"hex\": \"#$five\", \"screen\": \"#$five\", \"profile\": null, \"size\": 5}"
echo "ok: --size 5 averages the light: #$five"

pick --size 2
wait_for 20 finished || fail "--size 2 did not end"
{ [[ $(status) == 2 ]] && grep -q -- '--size takes 1, 3, 5, 11 or 31, not "2"' "$work/pick.log"; } ||
  fail "--size 2: status $(status): $(cat "$work/pick.log")"
echo "ok: --size 2 is refused: $(head -n1 "$work/pick.log")"

# + while picking: from 3 to 5. The loupe frames the square read: at 5 x 5 pixels of 9 x 9
# its black frame runs at x = 27 and 73 of the loupe, white outside it.
frame_at() {  # frame_at X [OUTSIDE]: black at X, white at the pixel outside it (X - 1)
  local id
  id=$(loupe)
  [[ -n "$id" && $(window_pixel "$id" "$1" 50) == 000000 &&
    $(window_pixel "$id" "${2:-$(($1 - 1))}" 50) == FFFFFF ]]
}
pick --size 3 --json
wait_for 20 picking || fail "--pick --size 3 shows no loupe"
wait_for 20 frame_at 36 || fail "the loupe does not frame 3 x 3 pixels"
deadline=$(($(harness_now) + 30000000))
until frame_at 27; do
  (($(harness_now) < deadline)) || fail "+ never made the square 5 x 5"
  xdotool key plus
  wait_for 5 frame_at 27 || true
done
frame_at 73 74 || fail "the 5 x 5 square's frame has no right side at 73"
shot
if [[ -n "${SHOT_DIR:-}" ]]; then
  import -window "$(loupe)" "$SHOT_DIR/loupe-5x5.png"
  cp "$work/shot.png" "$SHOT_DIR/picking-5x5.png"
fi
send_until_finished xdotool key Return
json_is "{\"hex\": \"#$five\", \"screen\": \"#$five\", \"profile\": null, \"size\": 5}"
echo "ok: + makes the square 5 x 5, and the loupe frames it"

# The screen profile: a mid green on an Adobe RGB screen is another sRGB color, worked out
# here from the published matrices (Adobe RGB (1998) to XYZ, XYZ to sRGB; both D65).
xsetroot_solid '#40A040'
expected=$(python3 - <<'PY'
def dec(v): return (v / 255) ** (563 / 256)
r, g, b = dec(0x40), dec(0xA0), dec(0x40)
x = 0.57667 * r + 0.18556 * g + 0.18823 * b
y = 0.29734 * r + 0.62736 * g + 0.07529 * b
z = 0.02703 * r + 0.07069 * g + 0.99134 * b
lin = (3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
       0.0557 * x - 0.2040 * y + 1.0570 * z)
def enc(c):
    c = min(max(c, 0.0), 1.0)
    return round(255 * (12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055))
print(" ".join(str(enc(c)) for c in lin))
PY
)
near_expected() {  # near_expected '#RRGGBB': within one step of $expected in each channel
  python3 -c "import sys; h = sys.argv[1].lstrip('#'); got = [int(h[i:i+2], 16) for i in (0, 2, 4)]
want = [int(v) for v in sys.argv[2].split()]; sys.exit(0 if all(abs(a - b) <= 1 for a, b in zip(got, want)) else 1)" "$1" "$expected"
}
field() { sed -n "s/.*\"$1\": \\(\"[^\"]*\"\\|null\\|[0-9]*\\).*/\\1/p" "$work/pick.out" | tr -d '"'; }
profiled() {  # the last pick went through Adobe RGB
  [[ $(status) == 0 ]] || fail "status $(status): $(cat "$work/pick.log")"
  [[ $(field screen) == "#40A040" && $(field profile) == "Compatible with Adobe RGB (1998)" ]] ||
    fail "not through Adobe RGB: $(cat "$work/pick.out")"
  near_expected "$(field hex)" || fail "Adobe RGB #40A040 gave $(field hex), expected rgb $expected"
}
"$set_profile" "$adobe" || fail "could not set _ICC_PROFILE"
pick --json
send_until_finished xdotool key Return
profiled
echo "ok: with Adobe RGB in _ICC_PROFILE #40A040 on the screen is $(field hex) (rgb $expected by the matrices)"

# Changed while picking: the reading follows, without a restart.
pick --json
wait_for 20 picking || fail "no loupe"
"$set_profile" - || fail "could not remove _ICC_PROFILE"
send_until_finished xdotool key Return
json_is '{"hex": "#40A040", "screen": "#40A040", "profile": null, "size": 1}'
pick --json
wait_for 20 picking || fail "no loupe"
"$set_profile" "$adobe" || fail "could not set _ICC_PROFILE"
send_until_finished xdotool key Return
profiled
echo "ok: the profile removed and set again while picking is followed"

# A profile that cannot be used: the numbers as they are, and one line that says why.
printf 'not a profile' >"$work/junk.icc"
"$set_profile" "$work/junk.icc" || fail "could not set _ICC_PROFILE"
pick --json
send_until_finished xdotool key Return
json_is '{"hex": "#40A040", "screen": "#40A040", "profile": null, "size": 1}'
[[ $(grep -c "profile cannot be used (not an ICC profile)" "$work/pick.log") == 1 ]] ||
  fail "the unusable profile was not said once: $(cat "$work/pick.log")"
echo "ok: an unusable profile: $(cat "$work/pick.log")"
"$set_profile" - || fail "could not remove _ICC_PROFILE"

# One --pick at a time: a second one says so and ends with 2; the first goes on.
pick
first_status=$work/pick.status
wait_for 20 picking || fail "no loupe"
"$work/app/hueglass" --pick >"$work/second.out" 2>"$work/second.log"
second=$?
[[ $second == 2 && ! -s "$work/second.out" ]] || fail "the second --pick: status $second"
grep -q "another hueglass --pick is picking" "$work/second.log" ||
  fail "the second --pick did not say why: $(cat "$work/second.log")"
picking || fail "the first --pick lost its loupe"
send_until_finished xdotool key Escape
[[ $(cat "$first_status") == 1 ]] || fail "Esc: status $(status)"
wait_for 10 no_loupe || fail "a loupe stayed after Esc"
echo "ok: a second --pick ends at once: $(cat "$work/second.log")"

# SIGTERM cancels as Esc does, and the next --pick may start.
"$work/app/hueglass" --pick >"$work/term.out" 2>"$work/term.log" &
term_pid=$!
wait_for 20 picking || fail "no loupe"
kill -TERM "$term_pid"
wait "$term_pid"
term_status=$?
[[ $term_status == 1 ]] || fail "SIGTERM: status $term_status: $(cat "$work/term.log")"
wait_for 10 no_loupe || fail "a loupe stayed after SIGTERM"
pick
send_until_finished xdotool key Return
[[ $(status) == 0 ]] || fail "a --pick after SIGTERM: status $(status): $(cat "$work/pick.log")"
echo "ok: SIGTERM ends a --pick with no window left, and the next one picks"

# Two monitors (RandR 1.5 monitors on the one screen): _ICC_PROFILE_1 is the right one's,
# and the left one, without a profile of its own or on the root, keeps its numbers.
xrandr --setmonitor left 320/80x480/120+0+0 screen >/dev/null || fail "no first monitor"
xrandr --setmonitor right 320/80x480/120+320+0 none >/dev/null || fail "no second monitor"
"$set_profile" "$adobe" 1 || fail "could not set _ICC_PROFILE_1"
xdotool mousemove 500 200
pick --json
send_until_finished xdotool key Return
profiled
xdotool mousemove 100 200
pick --json
send_until_finished xdotool key Return
json_is '{"hex": "#40A040", "screen": "#40A040", "profile": null, "size": 1}'
echo "ok: _ICC_PROFILE_1 is the second monitor's profile, and only its"

echo "sampling: every check passed"
