#!/usr/bin/env bash
# Makes Horavox's own sounds with sox, from nothing but sine waves, so that
# they carry the program's licence: a start tone, a warning chime, a tick for
# the final seconds and an overtime bell. Mono Ogg Vorbis at 22.05 kHz, a few
# KB each. Run it from anywhere; it writes beside itself and the results are
# committed, so a build needs no sox.
set -euo pipefail
cd "$(dirname "$0")"
RATE=(-r 22050 -c 1)
OUT=(-C 3)
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# One struck partial: a sine of FREQ Hz, LENGTH seconds, decaying from GAIN.
partial() { # file freq length gain(dB) fade-out(s)
    sox -n "${RATE[@]}" "$1" synth "$3" sine "$2" gain "$4" fade l 0.005 "$3" "$5"
}

# Start: two rising notes (C5, G5), soft edges, 0.6 s.
partial "$TMP/c5.wav" 523.25 0.25 -6 0.08
partial "$TMP/g5.wav" 783.99 0.35 -6 0.2
sox "$TMP/c5.wav" "$TMP/g5.wav" "${OUT[@]}" start-tone.ogg gain -n -3

# Warning: a chime of E6 with its octave and twelfth over it, ringing out over 1.2 s.
partial "$TMP/w1.wav" 1318.5 1.2 -9 1.15
partial "$TMP/w2.wav" 2637.0 0.8 -18 0.75
partial "$TMP/w3.wav" 3955.5 0.5 -24 0.45
sox -m "$TMP/w1.wav" "$TMP/w2.wav" "$TMP/w3.wav" "${OUT[@]}" warning-chime.ogg gain -n -3

# Final seconds: a short wooden tick, 1 kHz and 2.5 kHz dying within 60 ms.
partial "$TMP/t1.wav" 1000 0.06 -6 0.05
partial "$TMP/t2.wav" 2500 0.03 -14 0.022
sox -m "$TMP/t1.wav" "$TMP/t2.wav" "${OUT[@]}" final-seconds-tick.ogg gain -n -3

# Overtime: a bell struck three times, with a bell's uneven partials.
for p in "587.3 1.0 -8" "1409.5 0.7 -14" "1762 0.5 -16" "2936.5 0.3 -22"; do
    read -r freq length gain <<<"$p"
    partial "$TMP/b$freq.wav" "$freq" "$length" "$gain" "$(awk -v l="$length" 'BEGIN { print l - 0.01 }')"
done
sox -m "$TMP"/b*.wav "$TMP/strike.wav"
sox "$TMP/strike.wav" "$TMP/strike.wav" "$TMP/strike.wav" "$TMP/bell.wav" # each strike rings 1 s
sox "$TMP/bell.wav" "${OUT[@]}" overtime-bell.ogg gain -n -3

ls -l ./*.ogg
