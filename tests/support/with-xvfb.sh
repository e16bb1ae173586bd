#!/usr/bin/env bash
# Runs a command with one private Xvfb, named in TOVIMBRA_TEST_DISPLAY (GUI
# test binaries then use it instead of starting their own; the demo's shots
# point DISPLAY at it). The window-manager atoms JUCE looks up are interned
# by whoever opens the first window (the test rig, tovimbra-host ui). The
# server goes when the command ends.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 1600x1200x24 9>"$fifo" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 number < "$fifo" || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
unset DISPLAY
export TOVIMBRA_TEST_DISPLAY=":$number"
"$@"
