#!/bin/sh
# Writes the linker's dynamic list of the names the window module's objects
# leave undefined, which the game binary exports for it and no others.
#   window_exports.sh OUTPUT OBJECT...
set -e
out=$1
shift
{
	echo '{'
	nm -u -P "$@" | awk 'NF >= 2 && $1 !~ /:$/ {print "  " $1 ";"}' | sort -u
	echo '};'
} >"$out.tmp"
mv "$out.tmp" "$out"
