#!/usr/bin/env bash
# Builds both releases of the project with AddressSanitizer and
# UndefinedBehaviorSanitizer (release 9 into build-asan/, release 7 into
# build-asan-r7/) and runs every test of each. Any report fails the run: an
# error of either sanitizer ends the test that met it, and leaks fail it at
# exit (system libraries' own leaks are suppressed in
# tests/sanitizers/lsan.supp).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# intercept_tls_get_addr=0: this compiler's sanitizer runtime takes a dynamic
# TLS block that happens to start 16 bytes into a page for one carrying a
# header that glibc no longer writes, records a garbage range, and the leak
# checker's tracer then faults scanning it ("Tracer caught signal 11") at
# the exit of a process that loaded libcurl's TLS-using libraries. It depends
# on heap layout, so it came and went between machines. Without the
# interception dynamic TLS is not scanned for roots; nothing here keeps its
# only pointer to a block there.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
result=0
for release in 9 7; do
    build="$root/build-asan"
    [ "$release" = 9 ] || build="$root/build-asan-r$release"
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKWT_RELEASE="$release" \
            -DCMAKE_CXX_FLAGS="$flags -O1" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
            >/dev/null
    fi
    status=0
    cmake --build "$build" -- -j"$(nproc)" | { grep -v '^\[' || true; } || status=$?
    [ "$status" -eq 0 ] || { echo "sanitized build of release $release failed (exit $status)" >&2; exit "$status"; }
    echo "Sanitized tests of release $release"
    (cd "$build" && ctest --output-on-failure -j"$(nproc)" --timeout 600) || result=$?
done
exit "$result"
