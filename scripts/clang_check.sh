#!/usr/bin/env bash
# The tree compiles with clang 14 as well as gcc: each entry of the gcc build's
# compile_commands.json (program, tests, generated moc files) is compiled again
# with clang++-14 -fsyntax-only, two at a time.
#   scripts/clang_check.sh [REGEX]          clang's errors and warnings
#   scripts/clang_check.sh --tidy [REGEX]   the checks of .clang-tidy over src/ (slow: minutes)
# REGEX narrows the check to the files whose path it matches. Run after
# scripts/build.sh; BUILD_DIR names another build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
[[ -f "$build/compile_commands.json" ]] || { echo "no $build/compile_commands.json: build first" >&2; exit 1; }

tidy=false
if [[ "${1:-}" == "--tidy" ]]; then
    tidy=true
    shift
fi
filter="${1:-.}"

if $tidy; then
    # clang-tidy counts the warnings it suppressed in headers outside src/ on stderr; only findings matter.
    python3 - "$build" "$filter" <<'PY' | xargs -0 -r -n 4 -P 2 clang-tidy-14 --quiet --warnings-as-errors='*' -p "$build" \
        2> >(grep -v ' warnings generated\.$' >&2)
import json, os, re, sys
entries = json.load(open(os.path.join(sys.argv[1], "compile_commands.json")))
src = os.path.realpath("src") + os.sep
files = [e["file"] for e in entries if os.path.realpath(e["file"]).startswith(src) and re.search(sys.argv[2], e["file"])]
sys.stdout.write("".join(f + "\0" for f in files))
PY
    echo "clang-tidy: clean"
    exit 0
fi

# One NUL-separated shell command per entry: clang in place of the compiler, no object written.
python3 - "$build" "$filter" <<'PY' | xargs -0 -r -n 1 -P 2 bash -c
import json, os, re, shlex, sys
for e in json.load(open(os.path.join(sys.argv[1], "compile_commands.json"))):
    if not re.search(sys.argv[2], e["file"]):
        continue
    args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
    out, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a != "-c":
            out.append(a)
    cmd = ["clang++-14", "-fsyntax-only", "-Werror"] + out
    sys.stdout.write("cd " + shlex.quote(e["directory"]) + " && " + shlex.join(cmd) + "\0")
PY
echo "clang++-14: the tree compiles"
