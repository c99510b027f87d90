#!/usr/bin/env bash
# Configures (once) and builds the project into build/. A failed build stops
# here with the compiler's messages, so no test runs against a stale tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install.sh"
if [ ! -f "$root/build/build.ninja" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja "$@" >/dev/null
fi
# Ninja's progress lines are dropped; everything else (warnings, errors) shows.
status=0
cmake --build "$root/build" -- -j"$(nproc)" | { grep -v '^\[' || true; } || status=$?
if [ "$status" -ne 0 ]; then
    echo "build failed (exit $status)" >&2
    exit "$status"
fi
