#!/usr/bin/env bash
# Reads a manual page as rendered text on standard input and prints every line where a
# character that the output device lacks has been dropped or marked instead of shown;
# exits 1 when there is one.
#
#   groff -man -Tascii PAGE | tests/lost_characters.sh
#
# A dropped pi leaves a fraction without its numerator ("near /2)", "at /2, 3/2") or a
# bare "2 or more" where "2pi or more" was; man-db marks what it cannot convert as "<pi>".
# groff's own warning ("can't find special character") is for the caller to check.
set -u
grep -nE -e '(^|[[:space:](])/[0-9]' -e '(^|[^0-9.])2 +or +more' -e '<pi>' && exit 1
exit 0
