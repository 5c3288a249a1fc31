#!/usr/bin/env bash
# The real binary starts without creating js.ini, Ctrl+M stores Mute=1 beside
# the executable at once, and 退出 from the right-click menu ends the process.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_app
[[ ! -e "$E2E_DIR/js.ini" ]] || fail "js.ini was created at start-up"

focus_app
xdotool key ctrl+m
wait_for 10 "Mute=1 in js.ini" ini_has "Mute=1"
# CRLF line ends in GBK, no byte-order mark.
head -c 3 "$E2E_DIR/js.ini" | grep -q $'\xef\xbb\xbf' && fail "js.ini has a byte-order mark"
grep -q $'\r$' "$E2E_DIR/js.ini" || fail "js.ini lines do not end in CRLF"

open_menu 300 300
xdotool key Up Return # the last item, 退出
wait_for 10 "the process to end" app_gone
echo PASS
