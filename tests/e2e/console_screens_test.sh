#!/usr/bin/env bash
# The operator's console with the stage output on a second monitor (one wide
# Xvfb screen split with xrandr): the stage window fills the second monitor
# and shows no buttons, the console opens on the first, the settings dialog
# and a balloon hint open on the first as well, and a three-item rundown whose
# items start the next one runs through on its own.
source "$(dirname "$0")/lib.sh"

use_loopback_remote
OSC_PORT="$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
post() { api -o /dev/null -w '%{http_code}' -X POST -H "Authorization: Bearer $TOKEN" "$BASE$1"; }
state_has() { api "$BASE/api/state" | tr -d ' \n' | grep -F -- "$1" >/dev/null; }
shot() { import -display "$DISPLAY" -window root "${E2E_SHOTS:-$E2E_DIR}/$1.png"; }

geometry_of() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }
# Whether window WID lies wholly on the first monitor (0,0 1280x800).
on_first() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    ((X >= 0 && Y >= 0 && X + WIDTH <= 1280 && Y + HEIGHT <= 800))
}
stage_on_second() { [[ "$(geometry_of "$E2E_WID")" == *"X=1280 Y=0 WIDTH=1024 HEIGHT=768"* ]]; }
console_window() { window_named "操作台" | sed -n 1p; }
# Every visible window of the program but the stage window is on the first monitor; at least `min` of them
# (and at most `max`).
others_on_first() {
    local min="$1" max="${2:-99}" count=0 wid
    for wid in $(xdotool search --onlyvisible --class horavox); do
        [[ "$wid" == "$E2E_WID" ]] && continue
        on_first "$wid" || return 1
        count=$((count + 1))
    done
    ((count >= min && count <= max))
}

start_xvfb 2304 800
xrandr --setmonitor LEFT 1280/338x800/211+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 1024/270x768/203+1280+0 none >/dev/null

# The OSC reply address is nonsense on purpose: the program says so in a balloon at start.
write_ini <<INI
[SYSTEM]
Screen=RIGHT
AutoStop=1
[REMOTE]
Enabled=1
Port=$PORT
Token=$TOKEN
OscPort=$OSC_PORT
OscFeedback=nonsense
INI
cat >"$E2E_DIR/rundown.json" <<'JSON'
{"items": [
  {"title": "开场", "duration": 2, "endAction": "start-next"},
  {"title": "主题演讲", "duration": 2, "endAction": "start-next"},
  {"title": "问答", "duration": 2, "endAction": "none"}
], "current": 0}
JSON

start_app
wait_for 10 "the stage window on the second monitor" stage_on_second
wait_for 10 "the console" console_window
CONSOLE="$(console_window)"
on_first "$CONSOLE" || fail "the console is not on the first monitor: $(geometry_of "$CONSOLE")"
# The balloon about the OSC address points at the console, not at the stage.
wait_for 10 "the console and the balloon on the first monitor" others_on_first 2
shot console_two_screens

# The settings dialog opens over the console.
open_settings_dialog
DIALOG="$(settings_dialog)"
on_first "$DIALOG" || fail "the settings dialog is not on the first monitor: $(geometry_of "$DIALOG")"
shot settings_on_console
xdotool key Escape
wait_for 10 "the settings dialog to close" settings_dialog_gone

# The rundown runs through on its own once the first item is loaded and started.
wait_for 10 "the API" state_has '"state":"ready"'
[[ "$(post /api/load/1)" == 200 ]] || fail "the first item could not be loaded"
[[ "$(post /api/start)" == 200 ]] || fail "the first item could not be started"
wait_for 10 "the second item running" state_has '"index":2'
wait_for 10 "the third item running" state_has '"index":3'
wait_for 10 "the last item stopped by itself" state_has '"state":"stopped"'
state_has '"index":3' || fail "the run did not end on the third item"
wait_for 10 "rundown.json with the third item current" grep -q '"current": *3' "$E2E_DIR/rundown.json"
shot rundown_done

# Quit through the menu, which a right-click on the stage opens on the console: 退出 is its last item.
wait_for 15 "the balloon gone" others_on_first 1 1
xdotool mousemove 2000 300 click 3
wait_for 10 "the menu on the first monitor" others_on_first 2
xdotool key Up Return
wait_for 10 "the process to end" app_gone
echo PASS
