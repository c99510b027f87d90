#!/usr/bin/env bash
# Configures (once) and builds a release of the project: release 9 into
# build/, or with --release 7 the earlier release into build-r7/. Further
# arguments go to the first configuration. A failed build stops here with the
# compiler's messages, so no test runs against a stale tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/release.sh"
release=9
if [ "${1:-}" = "--release" ]; then
    release="${2:-}"
    shift 2 || { echo "--release needs 9 or 7" >&2; exit 2; }
fi
build="$(release_build_dir "$release")"
"$root/scripts/install.sh"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DKWT_RELEASE="$release" "$@" >/dev/null
fi
# Ninja's progress lines are dropped; everything else (warnings, errors) shows.
status=0
cmake --build "$build" -- -j"$(nproc)" | { grep -v '^\[' || true; } || status=$?
if [ "$status" -ne 0 ]; then
    echo "build failed (exit $status)" >&2
    exit "$status"
fi
