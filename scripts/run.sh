#!/usr/bin/env bash
# Installs what is missing, builds Horavox and starts the timer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/bin/horavox "$@"
