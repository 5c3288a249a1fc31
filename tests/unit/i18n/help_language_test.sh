#!/usr/bin/env bash
# The command line's help and errors in the locale's language: English under
# an English locale, Chinese under a Chinese one and under plain C.
# Usage: help_language_test.sh path/to/horavox
set -uo pipefail
BINARY="$1"
failures=0
expect() { # NAME EXPECTED-STATUS PATTERN ENV... -- ARGS...
    local name=$1 status=$2 pattern=$3
    shift 3
    local env=()
    while [[ $1 != -- ]]; do env+=("$1"); shift; done
    shift
    local out code
    out=$(env -i PATH=/usr/bin:/bin "${env[@]}" "$BINARY" "$@" 2>&1)
    code=$?
    if [[ $code -ne $status ]] || ! grep -q -- "$pattern" <<<"$out"; then
        echo "FAIL $name: status $code, output:"
        echo "$out" | head -5
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
expect "English help" 0 "^Usage: horavox \[options\]" LANG=en_US.UTF-8 -- --help
expect "German locale gets English" 0 "^Usage: horavox" LANG=de_DE.UTF-8 -- --help
expect "Chinese help" 0 "^用法：horavox \[选项\]" LANG=zh_CN.UTF-8 -- --help
expect "C locale gets Chinese" 0 "^用法：horavox" LANG=C.UTF-8 -- --help
expect "LANGUAGE first" 0 "^Usage: horavox" LANG=zh_CN.UTF-8 LANGUAGE=en -- --help
expect "English error" 2 "^horavox: Unknown option: --bogus" LANG=en_US.UTF-8 -- --bogus
expect "Chinese error" 2 "^horavox：未知选项：--bogus" LANG=C.UTF-8 -- --bogus
exit $((failures > 0))
