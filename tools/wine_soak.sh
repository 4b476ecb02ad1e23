#!/usr/bin/env bash
# The real program under Wine for N minutes of random input (hot keys, clicks,
# double clicks, wheel turns, drags and Esc with a modifier, which must not
# close it), sampling every 10 s its resident memory, its open file
# descriptors and, where xrestop is installed, the X resources its Wine
# process holds (windows, pixmaps, GCs: what its GDI and USER objects become
# on X). Wine does not implement GetGuiResources, so the Windows GDI and USER
# object counts themselves cannot be read. Not part of CI.
#   tools/wine_soak.sh [minutes] [seed]     (default 30 minutes; COUNTER_EXE
#   names another build of the program)
# Prints one line per sample and a summary; exits 1 if the program ended.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-30}
seed=${2:-$$}
exe=${COUNTER_EXE:-$top/build/windows/app/counter.exe}
[ -f "$exe" ] || bash "$top/tools/build.sh"

export WINEPREFIX="$top/build/soakprefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C
if [ ! -f "$WINEPREFIX/.soak-ready" ]; then
  echo "Creating the Wine prefix $WINEPREFIX (once)..."
  WINEARCH=win32 wineboot -i >/dev/null 2>&1
  # No window manager here: let Wine give its windows the focus itself.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.soak-ready"
fi

display=93
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

wine "$exe" >/dev/null 2>&1 &
wine_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --classname counter.exe 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the counter's window did not appear" >&2; exit 1; }
# The program's own process: counter.exe in this prefix (other test runs may
# have theirs).
pid=""
for p in $(pgrep -x counter.exe || true); do
  if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then pid=$p; fi
done
[ -n "$pid" ] || { echo "the counter's process was not found" >&2; exit 1; }
echo "counter.exe: pid $pid, X window $window, $minutes minutes, seed $seed"

RANDOM=$seed
keys=(F4 F6 F7 F8 F9 equal F6 F7)
sample() {
  local rss fds x=""
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo gone)
  fds=$(ls "/proc/$pid/fd" 2>/dev/null | wc -l)
  if command -v xrestop >/dev/null; then
    x=$(xrestop -b -m 1 2>/dev/null | awk -v pid="$pid" '
      /^res-base/ {w=""} /^windows/ {w=$2} /^pixmaps/ {p=$2} /^gcs/ {g=$2}
      /^PID/ && $2 == pid {print " x_windows=" w " x_pixmaps=" p " x_gcs=" g; exit}')
  fi
  echo "$(date +%T) minute=$(( ($(date +%s) - start) / 60 )) rss_kb=$rss fds=$fds$x"
}

event_log=$(mktemp /tmp/wine_soak_events.XXXXXX)
start=$(date +%s)
end=$((start + minutes * 60))
next_sample=$start
first=""
events=0
while [ "$(date +%s)" -lt "$end" ]; do
  if ! kill -0 "$wine_pid" 2>/dev/null; then
    status=0
    wait "$wine_pid" || status=$?
    echo "the program ended after $events events with exit code $status; the last events:" >&2
    tail -n 10 "$event_log" >&2
    exit 1
  fi
  if [ "$(date +%s)" -ge "$next_sample" ]; then
    line=$(sample)
    echo "$line"
    [ -n "$first" ] || first=$line
    next_sample=$((next_sample + 10))
  fi
  # The window may have moved (F8, drags): aim at it where it is now.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  px=$((X + RANDOM % 200))
  py=$((Y + RANDOM % 42))
  case $((RANDOM % 10)) in
    0|1|2) action=(key "${keys[RANDOM % ${#keys[@]}]}") ;;
    3) action=(mousemove "$px" "$py" click 3) ;;
    4) action=(mousemove "$px" "$py" click $((4 + RANDOM % 2))) ;;
    5) action=(mousemove "$px" "$py" click 1) ;;
    6) action=(mousemove "$px" "$py" click --repeat 2 --delay 80 1) ;;
    7) action=(mousemove "$px" "$py" mousedown 1 mousemove_relative -- $((RANDOM % 41 - 20))
               $((RANDOM % 41 - 20)) mouseup 1) ;;
    8) action=(mousemove "$px" "$py" click 1 key ctrl+Escape) ;;
    9) action=(sleep 0.$((RANDOM % 9 + 1))) ;;
  esac
  echo "$(date +%T.%N | cut -c1-12) ${action[*]}" >>"$event_log"
  if [ "${action[0]}" = sleep ]; then "${action[@]}"; else xdotool "${action[@]}"; fi
  events=$((events + 1))
done
last=$(sample)
echo "$last"
echo "summary: $events events in $minutes minutes"
echo "  start: $first"
echo "  end:   $last"
