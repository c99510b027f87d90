# Sourced by build.sh, ./test and ./run: the build folder of a release of the
# module (9 in build/, 7 in build-r7/), or a message and exit status 2 for a
# release that is not made.
release_build_dir() {
    case "$1" in
        9) echo "$root/build" ;;
        7) echo "$root/build-r7" ;;
        *) echo "unknown release $1 (9 or 7)" >&2; return 2 ;;
    esac
}
