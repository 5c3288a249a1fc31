#!/usr/bin/env bash
# CPU and memory of the real timer while a count down runs, beside a trivial
# X11 clock repainting every second (the floor), all measured over the same
# window of time. Each program gets its own Xvfb of 1920x1080 (3840x2160 for
# the 4k case); CPU is the nanoseconds on CPU from /proc/PID/task/*/schedstat
# (all threads of the process), given as CPU seconds per minute. Wake-ups are
# the voluntary context switches of all threads (/proc/PID/task/*/status) per
# second: each is a thread that slept and was woken.
#
#   scripts/bench_cpu.sh [-s SECONDS] [-w WARM_UP_SECONDS] [-b BEFORE_BINARY] [BINARY] [CASE...]
#   scripts/bench_cpu.sh --growth MINUTES [BINARY] [CASE...]
#   scripts/bench_cpu.sh --rounds N [-s SECONDS] [-w WARM_UP_SECONDS] [-b BEFORE_BINARY] [BINARY]
#
# THREADS=1 also prints each thread's wake-ups. BINARY defaults to build/bin/horavox; with -b an older binary runs beside it
# in the same windows. Beside the floor runs the toolkit's floor: a plain Qt
# label counting down at the size of the case's read-out (build/bin/qt_label_clock,
# QT_CLOCK= to name another), so the figures show what Qt itself costs. CASES (all but the variants by default):
#   default   a new user's settings: the read-out fills the screen (AutoFit), count down
#   4k        the same on a screen of 3840x2160
#   countup   the same counting up
#   fixed     AutoFit off: the read-out at its stored size, count down
#   steady    the default with the separator not blinking (MaoHao off)
#   effects   shadow, blur and gradient at 160 pt over a stretched picture
#   timeonly  the time-only window
#   idle      Ready, nothing running
#   remote    the default with remote control on (loopback, nobody connected)
# --growth runs the cases side by side (default: default effects) for MINUTES
# and prints the RSS of each after every minute.
# --rounds runs the default case at 1920x1080 and at 3840x2160 side by side
# (with -b the older binary as well, and the plain Qt label at both sizes), all
# measured over the same windows, N rounds of fresh programs; it prints each
# round, then the median and the range of CPU, wake-ups and RSS of each, and of
# the ratio 4K / 1080p of each binary within a round.
set -euo pipefail

seconds=60
warm_up=8 # past the first pictures and the sound device's quiet time
before=""
growth=0
rounds=0
if [[ "${1:-}" == --growth ]]; then
    growth="${2:?--growth needs the minutes}"
    shift 2
elif [[ "${1:-}" == --rounds ]]; then
    rounds="${2:?--rounds needs the number of rounds}"
    shift 2
fi
while getopts "s:w:b:" opt; do
    case "$opt" in
    s) seconds="$OPTARG" ;;
    w) warm_up="$OPTARG" ;;
    b) before="$OPTARG" ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
binary="${1:-build/bin/horavox}"
qt_clock="${QT_CLOCK:-$(dirname "$binary")/qt_label_clock}"
shift || true
cases=("$@")
if ((!${#cases[@]})); then
    if ((growth)); then cases=(default effects); else cases=(default 4k countup fixed effects timeonly idle); fi
fi

work="$(mktemp -d /tmp/horavox-bench.XXXXXX)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    # Displays are started inside $(...), whose changes to pids are lost: their pids are in files.
    for f in "$work"/*.xvfb-pid; do [[ -f "$f" ]] && kill "$(cat "$f")" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset QT_QPA_PLATFORM

# The screen of a case.
screen_of() { if [[ "$1" == 4k ]]; then echo 3840x2160; else echo 1920x1080; fi; }

# start_display NAME [SIZE]: a private Xvfb of 1920x1080 (or SIZE); prints its display.
start_display() {
    local fd="$work/$1.display"
    : >"$fd"
    Xvfb -displayfd 3 -screen 0 "${2:-1920x1080}x24" -nolisten tcp -noreset 3>"$fd" >/dev/null 2>&1 &
    echo $! >"$work/$1.xvfb-pid"
    for _ in $(seq 150); do
        grep -q '[0-9]' "$fd" && break
        sleep 0.1
    done
    echo ":$(tr -dc '0-9' <"$fd")"
}

# The nanoseconds on CPU of each thread of a process, one "TID NS" a line.
cpu_sample() {
    local task
    for task in /proc/"$1"/task/*; do
        [[ -r "$task/schedstat" ]] && echo "${task##*/} $(awk '{ print $1 }' "$task/schedstat" 2>/dev/null)"
    done
    return 0
}
# CPU seconds per minute between two samples: every thread alive at the end
# (one started meanwhile counts from zero). A thread that ended meanwhile (the
# sound device's) is not counted.
cpu_per_minute() {
    awk -v s="$seconds" 'NR == FNR { a[$1] = $2; next } { d += $2 - a[$1] } END { printf "%.4f", d / 1e9 * 60 / s }' \
        <(printf '%s\n' "$1") <(printf '%s\n' "$2")
}
# The voluntary context switches of all threads of a process, one "TID COUNT" a line.
wake_sample() {
    local task
    for task in /proc/"$1"/task/*; do
        [[ -r "$task/status" ]] && echo "${task##*/} $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)"
    done
    return 0
}
# Wake-ups per second between two samples, counted as cpu_per_minute counts.
wakes_per_second() {
    awk -v s="$seconds" 'NR == FNR { a[$1] = $2; next } { d += $2 - a[$1] } END { printf "%.1f", d / s }' \
        <(printf '%s\n' "$1") <(printf '%s\n' "$2")
}
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# The settings of a case, written as GBK with CRLF ends.
write_case() {
    local dir="$1" name="$2"
    {
        local mode=1
        [[ "$name" == countup ]] && mode=0
        printf '[SYSTEM]\njsMode=%d\nShowButtons=0\n' "$mode"
        [[ "$name" == timeonly ]] && printf 'ShowMode=1\n'
        printf '[TIME]\nTime_H_ST1=1\nTime_M_ST1=0\nTime_S_ST1=0\n'
        [[ "$name" == fixed ]] && printf '[TIMELABEL]\nAutoFit=0\n'
        [[ "$name" == steady ]] && printf '[TIMELABEL]\nMaoHao=0\n'
        # A port of its own for each program; nothing connects to it.
        [[ "$name" == remote ]] && printf '[REMOTE]\nEnabled=1\nPort=%s\nToken=bench0123456789abcdef0123456789ab\n' \
            "$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
        if [[ "$name" == effects ]]; then
            printf '[TimeLabel]\nFontSize=160\nShadow=1\nBlur=10\nGradual=1\nGradualStartColor=255\nGradualEndColor=65535\n'
            printf '[BK]\nImageStyle=3\nBKBMP0=1\nBKF0=back.png\n'
        fi
    } | iconv -f UTF-8 -t GB18030 | sed 's/$/\r/' >"$dir/js.ini"
    if [[ "$name" == effects ]]; then
        convert -size 1600x900 gradient:'#204060-#a0c0e0' -fill '#ffffff30' -draw 'circle 800,450 800,100' "$dir/back.png"
    fi
}

# start_timer LABEL CASE BINARY: prints the PID of the timer, running its case.
start_timer() {
    local label="$1" name="$2" bin="$3" dir="$work/$1-$2"
    mkdir -p "$dir"
    cp "$bin" "$dir/horavox"
    write_case "$dir" "$name"
    local display
    display="$(start_display "$label-$name" "$(screen_of "$name")")"
    (cd "$dir" && DISPLAY="$display" exec ./horavox) >"$dir/app.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    local wid=""
    for _ in $(seq 200); do
        wid="$(DISPLAY="$display" xdotool search --onlyvisible --name '^Horavox' 2>/dev/null | head -n 1 || true)"
        [[ -n "$wid" ]] && break
        sleep 0.1
    done
    [[ -n "$wid" ]] || { echo "no window for $label $name" >&2; exit 1; }
    if [[ "$name" != idle ]]; then
        # A double-click on the background starts the run.
        DISPLAY="$display" xdotool mousemove --window "$wid" 30 30 click --repeat 2 --delay 80 1
    fi
    echo "$pid"
}

if ((growth)); then
    timers=()
    for name in "${cases[@]}"; do timers+=("$(start_timer now "$name" "$binary")"); done
    printf '%-7s' minute
    printf ' %12s' "${cases[@]/%/ RSS MB}"
    printf '\n'
    sleep 8 # past the first pictures
    for ((minute = 0; minute <= growth; minute++)); do
        ((minute == 0)) || sleep 60
        printf '%-7s' "$minute"
        for t in "${timers[@]}"; do printf ' %12s' "$(rss_mb "$t")"; done
        printf '\n'
    done
    exit 0
fi

# start_floor_clock CASE: prints the PID of the X11 clock on a screen of the case's size.
start_floor_clock() {
    local size display
    size="$(screen_of "$1")"
    display="$(start_display "clock-$1" "$size")"
    DISPLAY="$display" xclock -digital -update 1 -geometry "$size+0+0" >/dev/null 2>&1 &
    pids+=("$!")
    echo "$!"
}

# start_qt_clock CASE: prints the PID of the plain Qt label doing the case's job, or nothing.
start_qt_clock() {
    local args=()
    case "$1" in
    default | countup | 4k | remote) args=(fit) ;;
    steady) args=(fit steady) ;;
    idle) return 0 ;;
    effects) args=(213) ;; # 160 pt at 96 dpi
    *) args=(64) ;;
    esac
    [[ -x "$qt_clock" ]] || return 0
    local display
    display="$(start_display "qt-$1" "$(screen_of "$1")")"
    DISPLAY="$display" "$qt_clock" "${args[@]}" >/dev/null 2>&1 &
    pids+=("$!")
    echo "$!"
}

if ((rounds)); then
    # Every program of a round: LABEL KIND CASE [BINARY]; KIND is timer or qt.
    programs=("now-1080p timer default $binary" "now-4k timer 4k $binary")
    [[ -n "$before" ]] && programs+=("before-1080p timer default $before" "before-4k timer 4k $before")
    [[ -x "$qt_clock" ]] && programs+=("qt-1080p qt default" "qt-4k qt 4k")
    results="$work/rounds"
    : >"$results"
    printf '%-6s %-13s %10s %8s %8s\n' round program "CPU s/min" "wake/s" "RSS MB"
    for ((round = 1; round <= rounds; round++)); do
        running=()
        for program in "${programs[@]}"; do
            read -r label kind name bin <<<"$program"
            if [[ "$kind" == timer ]]; then
                running+=("$label $(start_timer "$label-r$round" "$name" "$bin")")
            else
                running+=("$label $(start_qt_clock "$name")")
            fi
        done
        sleep "$warm_up"
        declare -A start=() wake=()
        for entry in "${running[@]}"; do
            t="${entry#* }"
            start[$t]="$(cpu_sample "$t")"
            wake[$t]="$(wake_sample "$t")"
        done
        sleep "$seconds"
        for entry in "${running[@]}"; do
            label="${entry%% *}" t="${entry#* }"
            line="$(printf '%-6s %-13s %10s %8s %8s' "$round" "$label" \
                "$(cpu_per_minute "${start[$t]}" "$(cpu_sample "$t")")" \
                "$(wakes_per_second "${wake[$t]}" "$(wake_sample "$t")")" "$(rss_mb "$t")")"
            echo "$line"
            echo "$line" >>"$results"
        done
        for entry in "${running[@]}"; do kill "${entry#* }" 2>/dev/null || true; done
        for f in "$work"/*.xvfb-pid; do [[ -f "$f" ]] && kill "$(cat "$f")" 2>/dev/null && rm -f "$f"; done
        unset start wake
        sleep 2
    done
    # Medians and ranges; the 4K / 1080p ratio of each binary is taken within each round.
    echo
    printf '%-13s %24s %18s %18s\n' program "CPU s/min median (range)" "wake/s median" "RSS MB median"
    awk '
        function median(list, n,    a, i, j, t) {
            n = split(list, a, " ")
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        function range(list,    a, n, i, lo, hi) {
            n = split(list, a, " "); lo = a[1]; hi = a[1]
            for (i = 2; i <= n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
            return sprintf("%.3f-%.3f", lo, hi)
        }
        { cpu[$2] = cpu[$2] " " $3; wk[$2] = wk[$2] " " $4; rss[$2] = rss[$2] " " $5; at[$1, $2] = $3
          if (!($2 in seen)) { seen[$2] = 1; order[++k] = $2 } ; last = $1 }
        END {
            for (i = 1; i <= k; i++) {
                p = order[i]
                printf "%-13s %8.3f (%s) %18.1f %18.1f\n", p, median(cpu[p]), range(cpu[p]), median(wk[p]), median(rss[p])
            }
            for (i = 1; i <= k; i++) {
                p = order[i]; if (p !~ /-1080p$/) continue
                q = p; sub(/-1080p$/, "-4k", q); list = ""
                for (r = 1; r <= last; r++) if (at[r, p] > 0) list = list " " sprintf("%.3f", at[r, q] / at[r, p])
                if (list != "") printf "%-13s 4K / 1080p median %.2f (range %s)\n", substr(p, 1, length(p) - 6), median(list), range(list)
            }
        }' "$results"
    exit 0
fi

printf '%-9s %-7s %10s %10s %7s %10s %7s %8s %8s %8s %8s\n' case binary "CPU s/min" "floor" ratio "Qt label" "÷ Qt" \
    "RSS MB" "wake/s" "Qt wk/s" "floor wk"
for name in "${cases[@]}"; do
    clock="$(start_floor_clock "$name")"
    labels=(now)
    timers=("$(start_timer now "$name" "$binary")")
    qt="$(start_qt_clock "$name")"
    if [[ -n "$before" ]]; then
        labels+=(before)
        timers+=("$(start_timer before "$name" "$before")")
    fi
    sleep "$warm_up"
    declare -A start=() wake=()
    for t in "${timers[@]}" "$clock" $qt; do
        start[$t]="$(cpu_sample "$t")"
        wake[$t]="$(wake_sample "$t")"
    done
    sleep "$seconds"
    floor="$(cpu_per_minute "${start[$clock]}" "$(cpu_sample "$clock")")"
    floor_wakes="$(wakes_per_second "${wake[$clock]}" "$(wake_sample "$clock")")"
    kill "$clock" 2>/dev/null || true
    qt_cpu="-"
    qt_wakes="-"
    if [[ -n "$qt" ]]; then
        qt_cpu="$(cpu_per_minute "${start[$qt]}" "$(cpu_sample "$qt")")"
        qt_wakes="$(wakes_per_second "${wake[$qt]}" "$(wake_sample "$qt")")"
        kill "$qt" 2>/dev/null || true
    fi
    for i in "${!timers[@]}"; do
        t="${timers[$i]}"
        cpu="$(cpu_per_minute "${start[$t]}" "$(cpu_sample "$t")")"
        wakes="$(wakes_per_second "${wake[$t]}" "$(wake_sample "$t")")"
        ratio="$(awk -v c="$cpu" -v f="$floor" 'BEGIN { if (f > 0) printf "%.1f", c / f; else print "-" }')"
        qt_ratio="$(awk -v c="$cpu" -v f="$qt_cpu" 'BEGIN { if (f + 0 > 0) printf "%.2f", c / f; else print "-" }')"
        printf '%-9s %-7s %10s %10s %7s %10s %7s %8s %8s %8s %8s\n' "$name" "${labels[$i]}" "$cpu" "$floor" "$ratio" \
            "$qt_cpu" "$qt_ratio" "$(rss_mb "$t")" "$wakes" "$qt_wakes" "$floor_wakes"
        if [[ -n "${THREADS:-}" ]]; then
            # Where the wake-ups come from: each thread by its name.
            awk -v s="$seconds" 'NR == FNR { a[$1] = $2; next } { printf "    %-18s %5.1f wake/s\n", $3, ($2 - a[$1]) / s }' \
                <(printf '%s\n' "${wake[$t]}") \
                <(wake_sample "$t" | while read -r tid n; do echo "$tid $n $(tr ' ' _ <"/proc/$t/task/$tid/comm")"; done)
        fi
        kill "$t" 2>/dev/null || true
    done
    unset start wake
done
