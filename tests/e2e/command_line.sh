#!/bin/bash
# The real binary's command line: usage text, exit statuses and messages.
set -u
# Without a display the graphical module cannot start, whoever runs this.
unset DISPLAY
bin=${VESKLAR_BINARY_DIR:?}/vesklar
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

check() { # name expected-status expected-stderr-text -- args...
	local name=$1 want=$2 text=$3; shift 4
	local status=0
	"$bin" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
	if [[ $status != "$want" ]]; then
		echo "FAIL $name: status $status, wanted $want"; fail=1
	fi
	if [[ -n $text ]] && ! grep -qF -- "$text" "$work/err"; then
		echo "FAIL $name: stderr lacks '$text':"; cat "$work/err"; fail=1
	fi
}

cat >"$work/usage" <<'TXT'
Usage: vesklar [options] [-- subopts]
  -n       Start a new character
  -f       Request fiddle mode
  -w       Request wizard mode
  -v       Request sound mode
  -g       Request graphics mode
  -o       Request original keyset
  -r       Request rogue-like keyset
  -s<num>  Show <num> high scores
  -u<who>  Use your <who> savefile
  -m<sys>  Force 'main-<sys>.c' usage
  -d<def>  Define a 'lib' dir sub-path
TXT

for args in "-q" "-X" "-C" "word" "-u" "-m" "-xmovie -z"; do
	# shellcheck disable=SC2086
	check "usage $args" 0 "" -- $args
	if ! cmp -s "$work/out" "$work/usage"; then
		echo "FAIL usage $args: text differs"; diff "$work/usage" "$work/out"; fail=1
	fi
done

check "bad -d letter" 1 "Bad semantics in '-dq=/tmp'" -- -dq=/tmp
check "-d without =" 1 "Try '-d<what>=<path>' not '-dx'" -- -dx
check "unknown module" 1 "Unable to prepare any 'display module'!" -- -mfoo
check "no terminal" 1 "Unable to prepare any 'display module'!" -- -mibm
check "no module at all" 1 "Unable to prepare any 'display module'!" --
check "upper-case -D" 1 "Unable to prepare any 'display module'!" -- -Dx=/tmp -mfoo
check "long name" 1 "is too long!" -- -uABCDEFGHIJKLMNOP

if ((fail)); then exit 1; fi
echo "command line: all checks passed"
