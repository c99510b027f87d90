#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz under libFuzzer: builds them and the
# libraries they reach with clang, coverage-guided and with AddressSanitizer
# and UndefinedBehaviorSanitizer, into build-fuzz/, then runs each for the
# seconds given (default 60) over a working corpus seeded from
# tests/fuzz/corpus/<target> (new inputs it finds stay in
# build-fuzz/corpus/<target>; copy the useful ones into tests/fuzz/corpus).
# A fault stops with libFuzzer's report and the input that caused it.
#
# Usage: scripts/libfuzzer.sh [SECONDS] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
"$root/scripts/install.sh"
# clang and its fuzzer run-time are needed here only, not by ./test.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    apt-get install -y -qq clang libclang-rt-dev >/dev/null 2>&1 || apt-get install -y -qq clang "libclang-rt-$(clang++ --version | sed -n 's/.*version \([0-9]*\).*/\1/p')-dev" >/dev/null
fi
build="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKWT_LIBFUZZER=ON -DKWT_BUILD_DESKTOP=OFF -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for corpus in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi
cmake --build "$build" --target "${targets[@]}" -- -j"$(nproc)" | { grep -v '^\[' || true; }
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    mkdir -p "$work"
    echo "== $target, $seconds s"
    log="$build/corpus/$target.log"
    status=0
    (cd "$work" && "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 "$work" \
        "$root/tests/fuzz/corpus/$target" >"$log" 2>&1) || status=$?
    grep -E "^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY|artifact_prefix|Test unit written)" "$log" || true
    [ "$status" -eq 0 ] || { echo "$target found a fault (see $log)" >&2; exit 1; }
done
