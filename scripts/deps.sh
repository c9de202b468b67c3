#!/bin/bash
# Installs the Debian packages the game and its tests need, only those missing.
#   deps.sh play    what building and playing needs
#   deps.sh test    that, plus what the test suite drives (tmux, Xvfb, ...)
#                   and clang with its libFuzzer runtime for the fuzz stage
set -euo pipefail

need=(cmake g++ make pkg-config libncurses-dev liballegro4-dev)
if [[ ${1:-play} == test ]]; then
	need+=(libgtest-dev libgmock-dev libbenchmark-dev tmux xvfb xauth xdotool)
	# libclang_rt.fuzzer of Debian 12's clang 14 is in libclang-rt-14-dev.
	need+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${need[@]}"; do
	status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
	[[ $status == "install ok installed" ]] || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}" >&2
if [[ $(id -u) -ne 0 ]]; then
	echo "Missing packages; run as root (or: sudo apt-get install ${missing[*]})" >&2
	exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
