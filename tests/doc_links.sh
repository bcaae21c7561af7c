#!/usr/bin/env bash
# Checks that every relative link in README.md and docs/*.md names a file or folder that
# exists, relative to the linking file; exits 1 and names each one that does not.
#
#   tests/doc_links.sh SOURCE-DIR
#
# Links are the inline ones, [text](target) and ![alt](target), and reference definitions,
# [label]: target, outside fenced code blocks and code spans. Addresses with a scheme
# (https:, mailto:, ...) are not followed, and anchors (#section, file.md#section) are not
# checked: only the file part of a link is.
set -u
cd "$1" || exit 2

# FILE: its link targets, one a line.
targets_of() {
    awk '/^[[:space:]]*(```|~~~)/ { fenced = !fenced; next } !fenced' "$1" \
        | sed 's/`[^`]*`//g' \
        | grep -oE -e '\]\([^)[:space:]]+' -e '^ {0,3}\[[^]]+\]:[[:space:]]*[^[:space:]]+' \
        | sed -E -e 's/^\]\(//' -e 's/^ {0,3}\[[^]]+\]:[[:space:]]*//' -e 's/^<(.*)>$/\1/'
}

failures=0
checked=0
for file in README.md docs/*.md; do
    [ -f "$file" ] || continue
    while IFS= read -r target; do
        [[ $target =~ ^[A-Za-z][A-Za-z0-9+.-]*: || $target == '#'* ]] && continue
        path=${target%%#*}
        checked=$((checked + 1))
        if [ ! -e "$(dirname "$file")/$path" ]; then
            echo "FAIL: $file links to $target, which does not exist"
            failures=$((failures + 1))
        fi
    done < <(targets_of "$file")
done
if [ "$failures" -ne 0 ]; then
    echo "$failures broken link(s) of $checked"
    exit 1
fi
echo "PASS: $checked relative links resolve"
