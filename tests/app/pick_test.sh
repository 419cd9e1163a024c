#!/usr/bin/env bash
# hueglass --pick under Xvfb (the live picking: Enter and a click take the color under the
# pointer, Esc cancels), through a fake desktop portal on a private session bus, and with
# no display at all.
#   pick_test.sh <hueglass executable> <tests folder>
set -uo pipefail
exe=$1 tests=$2
# shellcheck source=../support/harness.sh
source "$tests/support/harness.sh"
need Xvfb xdotool xsetroot dbus-daemon dbus-send python3
mkdir "$work/app" "$work/run"
cp "$exe" "$work/app/hueglass"
# The one-pick lock: this test's own, so that a program another test left behind (a portal
# pick waits a minute for its answer) stands in no way here.
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

# -noreset: the root color set here survives its client.
start_xvfb 640x480 -noreset
xsetroot -solid '#123456'

pick() {  # pick <args...>: runs in the background, status in $work/pick.status
  rm -f "$work/pick.status"
  ( "$work/app/hueglass" --pick "$@" >"$work/pick.out" 2>"$work/pick.log"
    echo $? >"$work/pick.status" ) &
}
finished() { [[ -s "$work/pick.status" ]]; }
# Keys pressed before the grab reach no one: send until the program ends.
send_until_finished() {
  local deadline=$(($(harness_now) + 20000000))
  until finished; do
    (($(harness_now) < deadline)) || fail "--pick did not end after: $*"
    "$@"
    sleep 0.3
  done
}
expect() {  # expect <status> <stdout>
  [[ $(cat "$work/pick.status") == "$1" ]] ||
    fail "--pick: status $(cat "$work/pick.status"), expected $1"
  [[ $(cat "$work/pick.out") == "$2" ]] || fail "--pick printed '$(cat "$work/pick.out")', expected '$2'"
}

xdotool mousemove 200 150
pick
send_until_finished xdotool key Return
expect 0 "#123456"
echo "ok: Enter takes the color under the pointer"

pick
send_until_finished xdotool key Escape
expect 1 ""
echo "ok: Esc cancels"

pick
send_until_finished xdotool click 1
expect 0 "#123456"
echo "ok: a click takes it"

# A color picked that cannot be written out is no pick: status 2 and the reason on stderr.
for out in closed /dev/full; do
  rm -f "$work/pick.status"
  if [[ $out == closed ]]; then
    ( "$work/app/hueglass" --pick >&- 2>"$work/pick.log"; echo $? >"$work/pick.status" ) &
  else
    ( "$work/app/hueglass" --pick >"$out" 2>"$work/pick.log"; echo $? >"$work/pick.status" ) &
  fi
  send_until_finished xdotool key Return
  [[ $(cat "$work/pick.status") == 2 ]] ||
    fail "stdout $out: status $(cat "$work/pick.status"), expected 2: $(cat "$work/pick.log")"
  grep -qxE 'hueglass: --pick: cannot write the picked color: (Bad file descriptor|No space left on device)' \
    "$work/pick.log" || fail "stdout $out: no reason on stderr: '$(cat "$work/pick.log")'"
  echo "ok: stdout $out: $(cat "$work/pick.log")"
done

env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$work/app/hueglass" --pick \
  >"$work/pick.out" 2>"$work/pick.log"
status=$?
[[ $status == 2 ]] || fail "no display: status $status, expected 2"
[[ $(wc -l <"$work/pick.log") == 1 && ! -s "$work/pick.out" ]] || fail "no display: not one line on stderr"
echo "ok: no display: $(cat "$work/pick.log")"

# The portal: a private session bus and the fake portal, answering as preset.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
exec {bus_fd}>"$work/bus-address"
dbus-daemon --config-file="$work/bus.conf" --nofork --print-address="$bus_fd" >"$work/dbus.log" 2>&1 &
exec {bus_fd}>&-
wait_started test -s "$work/bus-address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
/usr/bin/python3 "$tests/wayland/fake_portal.py" "$work/portal.log" 2>>"$work/portal-stderr.log" &
wait_started grep -q '^ready' "$work/portal.log" || fail "the fake portal did not start"
preset() {
  dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
    /org/freedesktop/portal/desktop org.hueglass.test.FakePortal.Preset \
    "uint32:$1" "double:$2" "double:$3" "double:$4" >/dev/null || fail "the fake portal took no preset"
}

preset 0 1 0.5 0
pick --picker=portal
wait_for 20 finished || fail "--pick through the portal did not end"
expect 0 "#FF8000"
echo "ok: the portal's color"

# The portal gives one pixel: --size is not used there, and standard error says so.
preset 0 1 0.5 0
pick --picker=portal --size 5 --json
wait_for 20 finished || fail "--pick --size 5 through the portal did not end"
expect 0 '{"hex": "#FF8000", "screen": "#FF8000", "profile": null, "size": 1}'
grep -q -- "--size 5 is not used" "$work/pick.log" || fail "--size through the portal: $(cat "$work/pick.log")"
echo "ok: the portal's one pixel: $(cat "$work/pick.log")"

preset 1 0 0 0
pick --picker=portal
wait_for 20 finished || fail "--pick through the portal did not end on a cancel"
expect 1 ""
echo "ok: cancelled in the portal"

preset 2 0 0 0
pick --picker=portal
wait_for 20 finished || fail "--pick through the portal did not end on a failure"
expect 2 ""
{ [[ $(wc -l <"$work/pick.log") -ge 1 ]] && grep -q "portal" "$work/pick.log"; } || fail "no line on stderr"
echo "ok: a portal that fails: $(tail -n1 "$work/pick.log")"
