#!/usr/bin/env bash
# Installs what is missing, builds Horavox and runs every test: unit tests,
# widget tests (offscreen) and end-to-end tests of the real binary (each
# starts its own Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/clang_check.sh # the tree compiles with clang 14 too (clang-tidy is a separate, slower run: --tidy)
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir build --output-on-failure -j2 --timeout 300 "$@"
