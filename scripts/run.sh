#!/usr/bin/env bash
# Installs what is missing, builds Veruda and starts it in this terminal.
# Arguments are passed to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" --program
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DVERUDA_TESTS=OFF >/dev/null
cmake --build "$top/build" --target veruda -j "$(nproc)"
exec "$top/build/veruda" "$@"
