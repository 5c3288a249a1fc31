#!/usr/bin/env bash
# Installs the Companion module's npm packages exactly as package-lock.json
# names them, unless the same lock was installed already.
set -euo pipefail
cd "${1:?usage: $0 path/to/companion}"
command -v node >/dev/null && command -v npm >/dev/null || {
    echo "node and npm are needed (scripts/setup.sh installs them)" >&2
    exit 1
}
stamp=node_modules/.installed-lock.sha256
wanted="$(sha256sum package-lock.json | cut -d' ' -f1)"
if [[ -f "$stamp" && "$(cat "$stamp")" == "$wanted" ]]; then
    echo "node_modules matches package-lock.json"
    exit 0
fi
npm ci --no-audit --no-fund
echo "$wanted" >"$stamp"
