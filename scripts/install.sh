#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are not
# installed yet. Quiet and quick when nothing is missing. A package marked
# with a leading "?" is optional: when it cannot be installed, this says so
# and goes on (the tests that need it skip themselves).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/packages.txt" | grep -v '^$')
missing=()
optional=()
for entry in "${wanted[@]}"; do
    pkg="${entry#\?}"
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        if [ "$pkg" = "$entry" ]; then missing+=("$pkg"); else optional+=("$pkg"); fi
    fi
done
[ ${#missing[@]} -eq 0 ] && [ ${#optional[@]} -eq 0 ] && exit 0
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
for pkg in "${optional[@]}"; do
    echo "Installing (optional): $pkg"
    $sudo_cmd apt-get install -y -qq --no-install-recommends "$pkg" >/dev/null ||
        echo "Could not install $pkg; the tests that need it will be skipped"
done
