#!/usr/bin/env bash
# The start sound is heard when the run starts: in a count down of two seconds
# with a start sound and an overtime sound, the two tones begin two seconds
# apart in what SDL's disk driver mixed, give or take the driver's unsteady
# pace on a loaded machine (a device opened at the start made it 300 ms
# less). The device is opened ahead of the start.
source "$(dirname "$0")/lib.sh"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$E2E_DIR/mixed.raw"

# Two short tones, mono 16-bit WAV at 44.1 kHz.
/usr/bin/python3 - "$E2E_DIR" <<'PY'
import math, struct, sys, wave
for name, hertz in (("low.wav", 440), ("high.wav", 880)):
    with wave.open(f"{sys.argv[1]}/{name}", "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
        w.writeframes(b"".join(struct.pack("<h", int(16000 * math.sin(2 * math.pi * hertz * i / 44100)))
                               for i in range(int(44100 * 0.4))))
PY

write_ini <<'INI'
[SYSTEM]
jsMode=1
ShowButtons=0
[TIME]
Time_H_ST1=0
Time_M_ST1=0
Time_S_ST1=2
[BK]
BKC0=16711680
BKC10=16711680
BKC7=65280
BKC17=65280
[Sound]
SF0=low.wav
SF7=high.wav
INI

start_xvfb
start_app
wait_for 10 "the start colours" pixel_is 5 5 0000FF
# Opened in the background at start-up, and past the first moments of a new device.
frames() { echo $(($(stat -c %s "$E2E_DIR/mixed.raw" 2>/dev/null || echo 0) / 4)); }
wait_for 10 "the sound device to open ahead of the start" test -e "$E2E_DIR/mixed.raw"
wait_for 10 "the device to run a second" bash -c "(( \$(stat -c %s '$E2E_DIR/mixed.raw') / 4 > 44100 ))"

xdotool mousemove --window "$E2E_WID" 1265 190
asked_us="$(now_us)" asked="$(frames)"
xdotool click --repeat 2 --delay 80 1
wait_for 10 "the overtime colours" pixel_is 5 5 00FF00
started="$(frames)"
wait_for 10 "the overtime sound to be mixed" bash -c "(( \$(stat -c %s '$E2E_DIR/mixed.raw') / 4 > $started + 44100 ))"
# The driver writes in real time only roughly: on a loaded machine it falls
# behind, and two seconds of the clock are fewer seconds of the file.
rate="$(awk -v f="$(($(frames) - asked))" -v us="$(($(now_us) - asked_us))" 'BEGIN { printf "%.4f", f / 44100 / (us / 1e6) }')"

# Where each tone begins: the first 10-ms block above the threshold, and the
# first one after the start tone has ended.
read -r start over < <(/usr/bin/python3 - "$E2E_DIR/mixed.raw" <<'PY'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
block = 441 * 2
loud = [max(abs(s) for s in samples[i:i + block]) > 3000 for i in range(0, len(samples) - block, block)]
first = loud.index(True)
end = loud.index(False, first)
second = loud.index(True, end)
print(first * 0.01, second * 0.01)
PY
)
echo "start asked at $(awk -v f="$asked" 'BEGIN { print f / 44100 }') s, start tone at ${start} s, overtime tone at ${over} s, file seconds per second ${rate}"
apart="$(awk -v a="$start" -v b="$over" -v r="$rate" 'BEGIN { printf "%d", (b - a) / r * 1000 }')"
# The start tone begins with the double-click (xdotool's own 100 ms included);
# the overtime tone two seconds later, as far as the driver's pace tells.
late="$(awk -v a="$asked" -v s="$start" -v r="$rate" 'BEGIN { printf "%d", (s - a / 44100) / r * 1000 }')"
((late <= 300)) || fail "the start tone began ${late} ms after the double-click was sent"
((apart >= 1700 && apart <= 2300)) || fail "the tones are ${apart} ms apart, not 2000 ms"
echo PASS
