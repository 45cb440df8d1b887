#!/usr/bin/env bash
# Takes a screenshot of the program in a virtual X screen.
#   scripts/screenshot.sh OUT.png SECONDS [program arguments...]
# Needs xvfb and imagemagick (apt-get install xvfb imagemagick).
set -euo pipefail
out="$1"; wait_s="$2"; shift 2
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${HANVARA_PROGRAM:-$here/build/src/hanvara}"
display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" "$program" "$@" &
app=$!
sleep "$wait_s"
DISPLAY="$display" import -window root "$out"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
