#!/bin/sh
# Shows a golden case as text for git diff: CR as \r, backslashes doubled, other control
# bytes and bytes above 127 as \xHH; the line feeds stay line breaks. Set up once per clone
# (check.sh does it too):
#
#   git config diff.golden.textconv tests/golden/show.sh
exec perl -pe 's/\\/\\\\/g; s/\r/\\r/g; s/([\x00-\x09\x0B-\x1F\x7F-\xFF])/sprintf("\\x%02X", ord $1)/ge' "$1"
