#!/usr/bin/env bash
# Runs a command on the current X display with a window manager, as on a desktop: without one,
# X has nobody to grant full screen or to frame the window.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
