#!/bin/sh
# Writes the linker's dynamic list of the game's own names that the window
# module calls: those its objects leave undefined and the game's library
# defines.  The game binary exports these and no others, so nothing of the
# game can take the place of a library's name, and the module keeps to its
# own copies of the system libraries.
#   window_exports.sh OUTPUT GAME_LIBRARY OBJECT...
set -e
out=$1
lib=$2
shift 2
nm -u -P "$@" | awk 'NF >= 2 && $1 !~ /:$/ {print $1}' | sort -u >"$out.wanted"
nm --defined-only -P "$lib" | awk 'NF >= 2 && $1 !~ /:$/ && $2 != "U" {print $1}' | sort -u >"$out.defined"
{
	echo '{'
	comm -12 "$out.wanted" "$out.defined" | awk '{print "  " $1 ";"}'
	echo '};'
} >"$out.tmp"
rm -f "$out.wanted" "$out.defined"
mv "$out.tmp" "$out"
