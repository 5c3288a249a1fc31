#!/usr/bin/env bash
# What a screen reader reads of the real binary (AT-SPI): the read-out is
# a label named by its caption, follows a count-up run second by second,
# and the note line shows the stop text.
if [[ -z "${E2E_IN_DBUS:-}" ]]; then
    exec dbus-run-session -- env E2E_IN_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"


names() { /usr/bin/python3 "$(dirname "$0")/a11y_names.py" 2>/dev/null; }
reads() { names | grep -xF -- "$1" >/dev/null; }
# The separator blinks: a running read-out shows "00:00:02" and "00 00 02" by turns.
reads_time() { names | grep -xE -- "label\|00[: ]00[: ]$1" >/dev/null; }

write_ini <<'INI'
[SYSTEM]
jsMode=0
ShowButtons=0
INI
start_xvfb
start_a11y_bus
start_app
wait_for 20 "the read-out as a label" reads "label|00:00:00"
reads "label|Velkaro工作室" || fail "title line 1 is not read: $(names)"

xdotool mousemove --window "$E2E_WID" 1265 190 click --repeat 2 --delay 80 1
wait_for 10 "the run to reach 00:00:02" reads_time 02
xdotool mousemove --window "$E2E_WID" 1265 190 click --repeat 2 --delay 80 1
wait_for 10 "the stop text" reads "label|实际用时"
echo PASS
