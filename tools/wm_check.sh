#!/usr/bin/env bash
# Checks what counter.exe promises about its window -- place, size, no frame,
# no task-bar button, first frame, staying on top, moves, dragging, Esc and
# the hot keys -- on a virtual display of its own, with or without a window
# manager, and prints the facts it sees (X server and Win32 side by side) and
# a verdict for each promise. It installs nothing: the window manager named
# must be on the machine, and so must Xvfb, Wine, xdotool, x11-utils,
# imagemagick, g++ and i686-w64-mingw32-g++ (tools/setup.sh).
#
#   tools/wm_check.sh [--wm openbox|icewm|fluxbox|none] [--unmanaged]
#                     [--screen 1920x1080] [--exe build/windows/app/counter.exe]
#                     [--prefix DIR]
#
# --unmanaged sets the prefix's X11 "Managed" to N, as the end-to-end tests
# do; without it Wine's default (managed windows) applies. The prefix is
# created on first use (about 20 s). Exit status: 0 when every promise held.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

wm=none
managed=Y
screen=1920x1080
exe=$top/build/windows/app/counter.exe
prefix=
while [ $# -gt 0 ]; do
  case $1 in
    --wm) wm=$2; shift 2 ;;
    --unmanaged) managed=N; shift ;;
    --screen) screen=$2; shift 2 ;;
    --exe) exe=$(realpath "$2"); shift 2 ;;
    --prefix) prefix=$(realpath -m "$2"); shift 2 ;;
    *) echo "wm_check: unknown option $1" >&2; exit 2 ;;
  esac
done
probe=$top/build/windows/e2e/probe/window_probe.exe
work=$top/build/wm_check
prefix=${prefix:-$work/prefix-managed-$managed}
screen_w=${screen%x*}
screen_h=${screen#*x}
for f in "$exe" "$probe"; do
  [ -f "$f" ] || { echo "wm_check: $f is missing: run tools/build.sh first" >&2; exit 2; }
done
if [ "$wm" != none ] && ! command -v "$wm" >/dev/null; then
  echo "wm_check: the window manager $wm is not installed" >&2; exit 2
fi

# ---- helpers, built into the build tree when their source is newer ----
mkdir -p "$work"
driver=$work/wm_driver.exe
watch=$work/x_watch
flags=(-std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -Wconversion -Wshadow)
if [ ! "$driver" -nt "$top/tools/wm_check/wm_driver.cpp" ]; then
  i686-w64-mingw32-g++ "${flags[@]}" -o "$driver" "$top/tools/wm_check/wm_driver.cpp" \
    -static -s -luser32 -lshell32
fi
if [ ! "$watch" -nt "$top/tools/wm_check/x_watch.cpp" ]; then
  g++ "${flags[@]}" -o "$watch" "$top/tools/wm_check/x_watch.cpp" -lX11
fi

# ---- the display, the window manager and the Wine session ----
pids=()
cleanup() {
  set +e
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
read -r -t 15 -u "$display_fd" number || { echo "wm_check: Xvfb did not start" >&2; exit 2; }
export DISPLAY=:$number
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all LC_ALL=C
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ "$wm" != none ]; then
  "$wm" >"$work/$wm.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  sleep 1  # panels and struts
fi
# One run at a time per prefix: two would share one wineserver.
mkdir -p "$(dirname "$prefix")"
exec {lock_fd}>"$prefix.lock"
flock -w 600 "$lock_fd" || { echo "wm_check: $prefix stays locked" >&2; exit 2; }
if [ ! -f "$prefix/system.reg" ]; then
  echo "creating the Wine prefix $prefix ..."
  wineboot -i >/dev/null 2>&1
fi
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1
wineserver -w

"$watch" fill 008080  # the empty screen: one colour that no frame of the program has

# ---- what to look at ----
failures=0
fact() { printf '  %-26s %s\n' "$1" "$2"; }
verdict() {  # verdict NAME CONDITION-STATUS DETAIL
  if [ "$2" -eq 0 ]; then printf '  ok      %s\n' "$1"
  else printf '  BROKEN  %s (%s)\n' "$1" "$3"; failures=$((failures + 1)); fi
}
holds() { "$@" && echo 0 || echo 1; }

instance=$(basename "$exe" | tr '[:upper:]' '[:lower:]')
# The program's client X window: viewable, 200x42, named after the exe.
counter_window() {
  local w
  for w in $(xdotool search --classname "^${instance//./\\.}\$" 2>/dev/null); do
    if xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' &&
       [ "$(size_of "$w")" = 200x42 ]; then echo "$w"; return; fi
  done
}
notepad_window() {
  local w best= area=0 g a
  for w in $(xdotool search --onlyvisible --classname '^notepad\.exe$' 2>/dev/null); do
    g=$(size_of "$w"); a=$(( ${g%x*} * ${g#*x} ))
    [ "$a" -gt "$area" ] && { area=$a; best=$w; }
  done
  echo "$best"
}
size_of() { xwininfo -id "$1" | awk '/Width:/{w=$2}/Height:/{h=$2}END{print w"x"h}'; }
# Root coordinates of a window, or "unmapped".
position_of() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}
    /Map State/{m=$3}END{if (m=="IsViewable") print x","y; else print "unmapped"}'
}
# The child of the root that holds the window: a manager's frame, or itself.
outer_window() {
  local w=$1 parent
  while parent=$(xwininfo -children -id "$w" | awk '/Parent window id/{print $4}') &&
        ! xwininfo -children -id "$w" | grep -q 'Parent window id: .*(the root window)'; do
    w=$parent
  done
  echo "$w"
}
net_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= //p'; }
focus_window() { printf '%d' "$(xdotool getwindowfocus 2>/dev/null || echo 0)"; }
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1; }
# A digest of what the counter's window shows now.
picture() {
  local at; at=$(position_of "$1")
  import -window root -crop "200x42+${at%,*}+${at#*,}" +repage -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-12
}
probe_facts() { { wine "$probe" "$@" 2>/dev/null || true; } | tr -d '\r'; }
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2" | head -1; }
drive() { { wine "$driver" "$@" 2>/dev/null || true; } | tr -d '\r'; }
press() {  # press X Y HOLD_SECONDS: a left click held that long
  xdotool mousemove "$1" "$2"; sleep 0.1
  xdotool mousedown 1; sleep "$3"; xdotool mouseup 1
}
alive() { [ -n "$(counter_window)" ]; }
# Every section needs the counter still there.
section() {
  echo "-- $1"
  if ! alive; then
    verdict "the counter still runs" 1 "its window is gone"
    echo "== $failures promise(s) broken"; exit 1
  fi
}

echo "== $wm, Managed=$managed, screen $screen, $(basename "$exe")"

# ---- start: place, size, frame, task bar, first frame ----
echo "-- start"
xdotool mousemove 5 5
"$watch" first-frame "$instance" 30000 1000 >"$work/first_frame.txt" 2>&1 &
watcher=$!
rm -f "$work/exit_code"
(wine "$exe" >/dev/null 2>&1; echo $? >"$work/exit_code") &
wait "$watcher" || true
first=$(cat "$work/first_frame.txt")
sleep 1
W=$(counter_window)
[ -n "$W" ] || { echo "wm_check: the counter's window did not appear" >&2; exit 1; }
want="$(( (screen_w - 200) / 2 )),$(( (screen_h - 42) / 2 ))"
at=$(position_of "$W")
rect=$(drive rect)
outer=$(outer_window "$W")
facts=$(probe_facts)
state=$(net_state "$W")
fact "X window" "$(printf 0x%x "$W") at $at size $(size_of "$W"), outer $(size_of "$outer")"
fact "Win32" "$rect"
fact "probe" "$facts"
fact "_NET_WM_STATE" "${state:-none}"
fact "first frame" "$first"
verdict "lands at $want (X and Win32)" \
  "$(holds test "$at" = "$want" -a "$(field rect "$rect")" = "$want,200x42")" "X $at, Win32 $(field rect "$rect")"
verdict "200x42 without a frame or caption" \
  "$(holds test "$(size_of "$outer")" = 200x42 -a "$(field caption "$facts")" = 0)" "outer window $(size_of "$outer")"
verdict "no task-bar button" \
  "$(holds test "$(field toolwindow "$facts")" = 1 -a "$(field appwindow "$facts")" = 0 -a \
     \( "$wm" = none -o -n "$(grep -o SKIP_TASKBAR <<<"$state")" \))" "toolwindow/appwindow/SKIP_TASKBAR"
# Until its first frame is on the screen a mapped X window shows what lay
# beneath it, or under a manager its frame's ground (Fluxbox draws one).
verdict "first frame on the screen within 30 ms of the map" \
  "$(holds awk -v t="$(field painted_after_ms "$first")" 'BEGIN{exit !(t >= 0 && t <= 30)}')" "$first"
verdict "on top at start (Win32, and _NET_WM_STATE_ABOVE under a manager)" \
  "$(holds test "$(field topmost "$facts")" = 1 -a \( "$wm" = none -o -n "$(grep -o STATE_ABOVE <<<"$state")" \))" \
  "topmost=$(field topmost "$facts") state=${state:-none}"

# Asked once the program runs: Wine's task bar lives in its explorer.exe,
# which starts with the first window.
fact "numbers for placements" "$(drive metrics)"
focus_at_start=$(focus_window)
sleep 2.5  # the start-up animation ends with "F6 START"
before=$(picture "$W"); xdotool key F6; sleep 0.6; after=$(picture "$W")
fact "X focus at start" "$(printf 0x%x "$focus_at_start") (counter $(printf 0x%x "$W"))"
verdict "has the keyboard focus at start" "$(holds test "$focus_at_start" = "$W")" "X focus elsewhere"
verdict "F6 at start starts counting" "$(holds test "$before" != "$after")" "display unchanged"
[ "$before" != "$after" ] && { xdotool key F7; sleep 0.3; }

# ---- staying on top, with another program's window ----
section "on top"
wine notepad >/dev/null 2>&1 &
for _ in $(seq 100); do N=$(notepad_window); [ -n "$N" ] && break; sleep 0.1; done
sleep 1.5
N=$(notepad_window)
corner=$(position_of "$W")
cx=${corner%,*}; cy=${corner#*,}
n_at=$(position_of "$N"); n_size=$(size_of "$N")
fact "notepad" "$(printf 0x%x "$N") at $n_at size $n_size"
overlap=1
[ "$cx" -ge "${n_at%,*}" ] && [ "$cx" -lt $(( ${n_at%,*} + ${n_size%x*} )) ] &&
  [ "$cy" -ge "${n_at#*,}" ] && [ "$cy" -lt $(( ${n_at#*,} + ${n_size#*x} )) ] && overlap=0
visible() { [ "$(pixel "$cx" "$cy")" = "#0060C0" ]; }  # the counter's outline shows
on_top_facts() {
  local p; p=$(probe_facts "Untitled - Notepad")
  echo "topmost=$(field topmost "$p") above_other=$(field above_other "$p") foreground=$(field foreground "$p") outline_visible=$(visible && echo 1 || echo 0) at=$(position_of "$W") state=$(net_state "$W" | tr -d ' ')"
}
s=$(on_top_facts); fact "notepad started" "$s"
# Without a manager Wine restacks its X windows only when it moves the focus
# or changes the Z-order itself, so the X side of stacking is left out there.
verdict "above a newly started window" \
  "$(holds test "$(field above_other "$s")" = 1 -a \( $overlap = 1 -o "$wm" = none -o "$(field outline_visible "$s")" = 1 \))" "$s"

drive topmost 0 >/dev/null; s=$(on_top_facts); fact "after HWND_NOTOPMOST" "$s"
verdict "HWND_NOTOPMOST: out of the top group (Win32 and X), not moved" \
  "$(holds test "$(field topmost "$s")" = 0 -a \( "$wm" = none -o -z "$(grep -o STATE_ABOVE <<<"$s")" \) -a "$(field at "$s")" = "$corner")" "$s"
# Some managers focus a clicked Wine window only now and then: click until
# notepad has the X focus, or go on without it.
for _ in 1 2 3; do
  n_at=$(position_of "$N")
  press $(( ${n_at%,*} + 100 )) $(( ${n_at#*,} + 150 )) 0.06; sleep 0.6
  [ "$(focus_window)" = "$N" ] && break
done
s=$(on_top_facts); fact "notepad clicked" "$s"
if [ "$wm" != none ]; then
  verdict "then another window can come above it" \
    "$(holds test "$(field above_other "$s")" = 0 -a \( $overlap = 1 -o "$(field outline_visible "$s")" = 0 \))" "$s"
fi
drive topmost 1 >/dev/null; s=$(on_top_facts); fact "after HWND_TOPMOST" "$s"
verdict "HWND_TOPMOST: above again (Win32 and X), not moved or activated" \
  "$(holds test "$(field topmost "$s")" = 1 -a "$(field above_other "$s")" = 1 -a "$(field foreground "$s")" = 0 \
     -a \( "$wm" = none -o -n "$(grep -o STATE_ABOVE <<<"$s")" \) -a "$(field at "$s")" = "$corner" \
     -a \( $overlap = 1 -o "$wm" = none -o "$(field outline_visible "$s")" = 1 \))" "$s"
drive topmost 0 >/dev/null; drive topmost 1 >/dev/null; s=$(on_top_facts)
fact "off and on again" "$s"
verdict "off and on again at once: on top (Win32 and X)" \
  "$(holds test "$(field topmost "$s")" = 1 -a \( "$wm" = none -o -n "$(grep -o STATE_ABOVE <<<"$s")" \))" "$s"

# ---- keys while another window has the focus ----
section "keys with notepad focused"
fact "X focus" "$(printf 0x%x "$(focus_window)") (notepad $(printf 0x%x "$N"))"
if [ "$(focus_window)" = "$N" ]; then
  before=$(picture "$W"); xdotool key F6; sleep 0.6; after=$(picture "$W")
  verdict "F6 works while notepad has the focus" "$(holds test "$before" != "$after")" "display unchanged"
  xdotool key F7; sleep 0.3
  xdotool key Escape; sleep 0.8
  verdict "Esc with notepad focused leaves the counter" "$(holds alive)" "the counter is gone"
else
  fact "not judged" "notepad never got the X focus from three clicks"
fi
# Notepad goes: from here on nothing else lies over or under the counter.
wine taskkill /im notepad.exe >/dev/null 2>&1 || true
sleep 1

# ---- moves by program ----
section "moves"
right=$((screen_w - 200)); mid=$((screen_h / 2 - 40)); above=$((-screen_h / 2)); below=$((screen_h / 2 + screen_h - 40))
# The places the placements give (off the screen too when the task-bar or
# display query fails), then two that they never give, as facts only.
moves_ok=0; offscreen_ok=0; prev_off=0
for target in "0 0" "$right 0" "$right $((mid - 21))" "$right $above" "$right $((mid - 21))" \
              "$right $below" "0 0" "${want/,/ }" "-100 $mid" "$((right + 100)) $mid"; do
  set -- $target
  out=$(drive move "$1" "$2"); x_at=$(position_of "$W")
  partly_off=0
  [ "$1" -lt 0 ] || [ "$1" -gt "$right" ] && partly_off=1
  if [ $partly_off = 1 ]; then fact "move $1,$2 (partly off)" "$out X=$x_at"; continue; fi
  fact "move $1,$2" "$out X=$x_at"
  [ "$(field read "$out")" = "$1,$2" ] || moves_ok=1
  on_screen=0
  [ "$2" -gt -42 ] && [ "$2" -lt "$screen_h" ] && on_screen=1
  if [ $on_screen = 1 ] && { [ "$x_at" != "$1,$2" ] || [ "$(field settled "$out")" != "$1,$2" ]; }; then
    if [ "$prev_off" = 1 ]; then offscreen_ok=1; else moves_ok=1; fi
  fi
  prev_off=$((1 - on_screen))
done
verdict "moves land where written; GetWindowRect agrees at once and later" "$moves_ok" "see the moves above"
verdict "back from off the screen: GetWindowRect agrees with the screen" "$offscreen_ok" "see the moves above"
seq_ok=0
for target in "$right $mid" "0 $mid"; do
  set -- $target
  out=$(drive place "$1" "$2" half); x_at=$(position_of "$W")
  fact "place $1,$2 half" "$out X=$x_at"
  [ "$(field reads_back "$out")" = 1 ] && [ "$x_at" = "$1,$(( $2 - 21 ))" ] || seq_ok=1
done
verdict "left, top, read, top: each read gives the value just written" "$seq_ok" "see above"
drive move "${want%,*}" "${want#*,}" >/dev/null

# ---- dragging ----
section "dragging"
start_at=$(position_of "$W"); sx=${start_at%,*}; sy=${start_at#*,}
xdotool mousemove $((sx + 100)) $((sy + 21)); sleep 0.2
xdotool mousedown 1; sleep 0.1
for i in $(seq 10); do xdotool mousemove $((sx + 100 + 20 * i)) $((sy + 21 - 10 * i)); sleep 0.03; done
sleep 0.2; xdotool mouseup 1; sleep 0.6
end_at=$(position_of "$W"); grab=$("$watch" grab); rect=$(drive rect)
fact "drag by +200,-100" "from $start_at to $end_at, Win32 $(field rect "$rect"), $grab"
verdict "the window follows the pointer" "$(holds test "$end_at" = "$((sx + 200)),$((sy - 100))" -a \
  "$(field rect "$rect")" = "$end_at,200x42")" "X $end_at, Win32 $(field rect "$rect")"
verdict "nothing holds the pointer after the release" "$(holds grep -q 'keyboard=free pointer=free' <<<"$grab")" "$grab"
drive move "${want%,*}" "${want#*,}" >/dev/null; sleep 0.3
# In count-down mode a left release that reached a digit cell would add one
# to it (once the digits take the mouse).
fact "X focus" "$(printf 0x%x "$(focus_window)")"
xdotool key F4; sleep 2.4
before=$(picture "$W")
xdotool mousemove $(( ${want%,*} + 40 )) $(( ${want#*,} + 21 )); sleep 0.2
xdotool click 1; sleep 0.4
grab=$("$watch" grab)
fact "click without a hold" "$grab, at $(position_of "$W")"
verdict "a click without a hold leaves no move running" "$(holds grep -q 'keyboard=free pointer=free' <<<"$grab")" "$grab"
# A manager stuck in a move ends it at the next click (Esc would reach the
# counter where the manager holds the pointer alone).
if grep -q grabbed <<<"$grab"; then press $(( ${want%,*} + 40 )) $(( ${want#*,} + 21 )) 0.06; sleep 0.4; fi
drive move "${want%,*}" "${want#*,}" >/dev/null; sleep 0.3
press $(( ${want%,*} + 40 )) $(( ${want#*,} + 21 )) 0.06; sleep 0.4
after=$(picture "$W")
verdict "the releases of drag presses reach no digit" "$(holds test "$before" = "$after")" "the digit changed"
before_at=$(position_of "$W")
press $(( ${want%,*} + 40 )) $(( ${want#*,} + 21 )) 0.03; sleep 0.06
xdotool mousedown 1; sleep 0.03; xdotool mouseup 1; sleep 0.5
verdict "the second press of a double click moves nothing" "$(holds test "$(position_of "$W")" = "$before_at")" \
  "moved to $(position_of "$W")"

# ---- Esc with the counter focused ----
section "Esc"
press $(( ${want%,*} + 100 )) $(( ${want#*,} + 21 )) 0.06; sleep 0.5
fact "X focus after a click" "$(printf 0x%x "$(focus_window)") (counter $(printf 0x%x "$W"))"
xdotool key Escape
for _ in $(seq 30); do [ -f "$work/exit_code" ] && break; sleep 0.1; done
code=$(cat "$work/exit_code" 2>/dev/null || echo none)
fact "exit code" "$code"
verdict "click, then Esc closes it with exit code 0" "$(holds test "$code" = 0)" "exit code $code"

echo "== $failures promise(s) broken"
[ "$failures" -eq 0 ]
