#!/usr/bin/env bash
# Global hotkeys of the real binary: with SYSTEM/Hotkey=1 and no Hotkey section,
# F5 starts a run while another program has the focus, F8 pauses and
# continues, F11 stops (F5 then resets). A key that another program already
# holds produces the balloon, and the other two keys still work.
source "$(dirname "$0")/lib.sh"

BLUE=0000FF GREEN=00FF00 RED=FF0000
ini_text='[SYSTEM]
jsMode=1
Hotkey=1
ShowButtons=0
[TIME]
Time_H_ST1=0
Time_M_ST1=10
Time_S_ST1=0
T11=1
Time_S_A11=1
T21=1
Time_S_A21=4
[BK]
BKC0=16711680
BKC10=16711680
BKC1=65280
BKC11=65280
BKC2=255
BKC12=255'

start_xvfb

# Another program with the keyboard focus.
xmessage -geometry 200x80+1000+700 "slides" &
stop_at_exit $!
wait_for 10 "the other program" xdotool search --onlyvisible --name '^xmessage$'
other="$(xdotool search --onlyvisible --name '^xmessage$' | sed -n 1p)"

printf '%s\n' "$ini_text" | write_ini
start_app
wait_for 10 "the start colours" pixel_is 5 5 "$BLUE"
xdotool windowfocus "$other"

# The hotkeys are grabbed 1.5 s after start: repeat F5 until the run shows alarm 1
# (F5 does nothing while a run is going).
press_until() {
    local key="$1" colour="$2" i
    for i in $(seq 1 40); do
        xdotool key "$key"
        poll_for 0.5 pixel_is 5 5 "$colour" && return 0
    done
    return 1
}
press_until F5 "$GREEN" || fail "F5 did not start the run"

xdotool key F8 # pause before alarm 2 at 0:04
if poll_for 5 pixel_is 5 5 "$RED"; then fail "the run went on after F8"; fi
xdotool key F8 # continue
wait_for 10 "alarm 2 after continuing" pixel_is 5 5 "$RED"

xdotool key F11 # stop: the look stays until the reset
xdotool key F5  # reset after a stop
wait_for 10 "the reset to the start colours" pixel_is 5 5 "$BLUE"
e2e_quit() { open_menu 40 40; xdotool key Up Return; wait_for 10 "the process to end" app_gone; }
e2e_quit

# A second timer in another directory holds F8 first (its start and stop are other keys).
HOLDER_DIR="$E2E_DIR/holder"
mkdir "$HOLDER_DIR"
cp "$E2E_BINARY" "$HOLDER_DIR/horavox"
printf '[SYSTEM]\r\nHotkey=1\r\nShowMode=1\r\n[Hotkey]\r\nstart=F2\r\npause=F8\r\nstop=F3\r\n' >"$HOLDER_DIR/js.ini"
(cd "$HOLDER_DIR" && exec ./horavox) >/dev/null 2>&1 &
stop_at_exit $!
# Wait until the holder has grabbed F8: its pause item is disabled, so its F8 does nothing visible;
# wait for its window, then the 1.5 s registration.
wait_for 10 "the holder window" bash -c "xdotool search --onlyvisible --name '^Horavox' | grep -q ."
poll_for 2.5 false || true # the holder registers its keys 1.5 s after start

start_app
# The holder's time-only window is small; ours fills the screen.
full_window() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Horavox'); do
        xdotool getwindowgeometry "$w" | grep -q 1280x800 && { echo "$w"; return 0; }
    done
    return 1
}
wait_for 20 "the second timer window" full_window
E2E_WID="$(full_window)"
wait_for 15 "the balloon about the held key" window_named "提示"
xdotool windowfocus "$other"
press_until F5 "$GREEN" || fail "F5 did not start the run beside the held F8"
xdotool key F11
xdotool key F5
wait_for 10 "the reset after F11" pixel_is 5 5 "$BLUE"
echo PASS
