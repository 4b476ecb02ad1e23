#!/usr/bin/env bash
# Builds the program and starts it under Wine. Esc (with the counter focused)
# ends it. Without an X display it runs on a virtual one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/build.sh"

export WINEPREFIX=${WINEPREFIX:-$top/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX (once, about 20 s)..."
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi

if [ -z "${DISPLAY:-}" ]; then
  display=:77
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=$display
  sleep 1
  echo "No X display: running on the virtual display $display (screenshot: DISPLAY=$display import -window root shot.png)."
fi
exec_status=0
wine "$top/build/windows/app/counter.exe" || exec_status=$?
echo "counter.exe exited with $exec_status"
