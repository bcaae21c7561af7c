#!/usr/bin/env bash
# Installs the current build into a fresh temporary prefix and checks what lands there.
#
#   install_check.sh CMAKE BUILD_DIR SOURCE_DIR BINDIR MANDIR files
#       the programs (installed, executable, and each one runs and shows its usage screen)
#       and their manual pages (byte for byte the ones in man/); also that the
#       formula-language section is the same in zerofind.1, areacalc.1 and curveplot.1; and
#       that the component "programs" installed alone with --strip brings the programs,
#       stripped, and their pages, and nothing of the component "development".
#   install_check.sh CMAKE BUILD_DIR SOURCE_DIR BINDIR MANDIR pages
#       every installed page renders without a single groff warning and without a dropped
#       character (tests/lost_characters.sh), through groff for UTF-8 and for ASCII (as the
#       Windows zip's text pages) and, where man-db is there, through `man -l` in the C
#       locale; exits 77 (skipped) when groff is missing.
#   install_check.sh CMAKE BUILD_DIR SOURCE_DIR BINDIR MANDIR consumer CXX [CXX_FLAGS]
#       tests/consumer, a project outside the tree, finds the installed package with
#       find_package(sixbyte 1.0), builds with the compiler CXX (and the flags the library
#       was built with) and prints the values and the fault it is expected to print; asked
#       for version 2.0, find_package refuses the package. The same program built with the
#       flags that `pkg-config --cflags --libs sixbyte` gives (the installed sixbyte.pc) and
#       no -std flag of its own prints the same lines.
#
# BINDIR and MANDIR are the install directories relative to the prefix. The programs are
# those of cmake/programs.cmake. BUILD_DIR "installed:PREFIX" checks what is already
# installed in PREFIX (an unpacked package, tests/packages/artefacts.sh) instead.
set -u

cmake_command=$1
build_dir=$2
source_dir=$3
bin_dir=$4
man_dir=$5
mode=$6
consumer_compiler=${7:-c++}
consumer_flags=${8:-}

mapfile -t programs < <("$cmake_command" -P "$source_dir/cmake/programs.cmake")
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

work=$(mktemp -d "${TMPDIR:-/tmp}/sixbyte-install.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

if [[ $build_dir == installed:* ]]; then
    prefix=${build_dir#installed:}
else
    prefix=$work/prefix
    if ! "$cmake_command" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
        cat "$work/install.log"
        echo "FAIL: cmake --install did not succeed"
        exit 1
    fi
fi

check_files() {
    local program page usage
    for program in "${programs[@]}"; do
        if [ ! -x "$prefix/$bin_dir/$program" ]; then
            fail "$bin_dir/$program is not installed as an executable"
            continue
        fi
        # Without arguments each program shows its usage screen and ends with status 0;
        # its usage line names the program in capitals.
        usage=$("$prefix/$bin_dir/$program" </dev/null)
        local status=$?
        [ "$status" -eq 0 ] || fail "installed $program without arguments exits with $status"
        grep -q "Usage: ${program^^} " <<<"$usage" \
            || fail "installed $program without arguments shows no usage line"
    done
    for program in "${programs[@]}"; do
        page="$man_dir/man1/$program.1"
        if [ ! -f "$prefix/$page" ]; then
            fail "$page is not installed"
        elif ! cmp -s "$prefix/$page" "$source_dir/man/$program.1"; then
            fail "$page differs from man/$program.1"
        fi
    done
    # The formula language is described in the pages of the three formula programs; the
    # copies must not drift apart.
    local section='/^\.\\" BEGIN formula-language/,/^\.\\" END formula-language/p'
    local zerofind_section other_section other
    zerofind_section=$(sed -n "$section" "$source_dir/man/zerofind.1")
    [ -n "$zerofind_section" ] || fail "man/zerofind.1 has no marked formula-language section"
    for other in areacalc curveplot; do
        other_section=$(sed -n "$section" "$source_dir/man/$other.1")
        [ "$zerofind_section" = "$other_section" ] \
            || fail "the formula-language sections of zerofind.1 and $other.1 differ"
    done
    check_programs_component
}

# The component "programs" alone, stripped: exactly the programs and their pages.
check_programs_component() {
    local alone="$work/programs-only" expected actual program
    if ! "$cmake_command" --install "$build_dir" --prefix "$alone" --component programs --strip \
            >"$work/programs-only.log" 2>&1; then
        cat "$work/programs-only.log"
        fail "cmake --install --component programs --strip did not succeed"
        return
    fi
    expected=$(for program in "${programs[@]}"; do
                   echo "$bin_dir/$program"
                   echo "$man_dir/man1/$program.1"
               done | LC_ALL=C sort)
    actual=$(cd "$alone" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [ "$expected" = "$actual" ] \
        || fail "the component programs installs \"$(echo $actual)\", expected \"$(echo $expected)\""
    for program in "${programs[@]}"; do
        [ -f "$alone/$bin_dir/$program" ] || continue
        if readelf -S "$alone/$bin_dir/$program" | grep -q '\.symtab'; then
            fail "$program installed with --strip still has its symbol table"
        fi
    done
}

# Renders one page and checks that no warning came out and that the sections are there.
check_rendering() {
    local tool=$1 page=$2 program=$3 text warnings heading
    local headings=(NAME SYNOPSIS DESCRIPTION ARGUMENTS OUTPUT "EXIT STATUS" EXAMPLES NOTES)
    [ "$program" = linpair ] || headings+=("THE FORMULA LANGUAGE")
    warnings=$(mktemp "$work/warnings.XXXXXX")
    case $tool in
    groff) text=$(groff -man -Tutf8 -ww -P-cbou "$page" 2>"$warnings") ;;
    # As scripts/windows-release.sh renders the zip's text pages.
    ascii) text=$(groff -man -Tascii -ww -P-c -P-b -P-u "$page" 2>"$warnings") ;;
    man) text=$(LC_ALL=C MANWIDTH=80 man --warnings=w -l "$page" 2>"$warnings") ;;
    esac
    [ -s "$warnings" ] && fail "$tool warns on $program.1: $(cat "$warnings")"
    local lost
    lost=$(bash "$source_dir/tests/lost_characters.sh" <<<"$text") \
        || fail "$tool drops a character in $program.1: $lost"
    for heading in "${headings[@]}"; do
        grep -q "^$heading\$" <<<"$text" || fail "$tool shows no $heading section in $program.1"
    done
    grep -q "^ *$program - " <<<"$text" || fail "$tool shows no name line in $program.1"
}

check_pages() {
    if ! command -v groff >/dev/null; then
        echo "SKIP: groff is not installed, so the pages cannot be rendered"
        exit 77
    fi
    local have_man=yes program
    command -v man >/dev/null || have_man=no
    [ "$have_man" = yes ] || echo "NOTE: man is not installed; the pages are rendered with groff only"
    for program in "${programs[@]}"; do
        local page="$prefix/$man_dir/man1/$program.1"
        if [ ! -f "$page" ]; then
            fail "$man_dir/man1/$program.1 is not installed"
            continue
        fi
        check_rendering groff "$page" "$program"
        check_rendering ascii "$page" "$program"
        [ "$have_man" = no ] || check_rendering man "$page" "$program"
    done
}

# The consumer's lines: f(x) = -x^2 + ln x at 1 and 2.5 (-6.25 + 0.91629073187 =
# -5.33370926813), and at 0 the value fault of LN(0) (kind 2) with its caret three columns
# before the character after the argument: the 42nd of the substituted text, so column 39.
# Then the bisection of x*x - 2 from 0 to 2: found (status 0), sqrt 2 = 1.41421356237...,
# at iteration 36, the first whose interval (2 / 2^35) is narrower than 1E-10; Simpson's
# sum of x^3 from 0 to 2 with 4 intervals, exact for a cubic: (0 + 4/8*4 + 2 + 4*27/8 + 8)
# * 0.5 / 3 = 4, every step exact in binary; and the sum of 1/x from 0 to 1, whose last
# point, x = 0, is the value fault (kind 2) of the division by zero. Last the proven roots of
# x*x - 2 from -2 to 2: two simple roots, -sqrt 2 and sqrt 2, each alone in its bracket
# (status 0, proven), nothing else in the range.
check_consumer() {
    local build="$work/consumer-build" output
    if ! "$cmake_command" -S "$source_dir/tests/consumer" -B "$build" -DCMAKE_PREFIX_PATH="$prefix" \
            -DCMAKE_CXX_COMPILER="$consumer_compiler" -DCMAKE_CXX_FLAGS="$consumer_flags" \
            >"$work/consumer.log" 2>&1 \
        || ! "$cmake_command" --build "$build" >>"$work/consumer.log" 2>&1; then
        cat "$work/consumer.log"
        fail "the consumer project does not build against the installed package"
        return
    fi
    output=$("$build/consumer")
    local expected="1 -1.0000000000E+00
2.5 -5.3337092681E+00
0 fault 2 column 39 in 0-0.0000000000E+00^2+LN(0.0000000000E+00)
bisection 0 1.41421356 after 36
simpson  4.0000000000E+00 fault 0
simpson fault 2 in 1/0.0000000000E+00
isolation 0 unique 2 rest 1 held 1"
    [ "$output" = "$expected" ] || fail "the consumer prints \"$output\", expected \"$expected\""
    # The same program built by a plain compiler call with pkg-config's flags and no -std of
    # its own: sixbyte.pc must give the C++20 flag.
    local pc_file
    pc_file=$(find "$prefix" -name sixbyte.pc -path '*/pkgconfig/*' | head -1)
    if [ -z "$pc_file" ]; then
        fail "no sixbyte.pc is installed"
    elif ! command -v pkg-config >/dev/null; then
        fail "pkg-config is missing (scripts/install-tools.sh test installs it)"
    else
        local pc_flags
        # shellcheck disable=SC2086  # the flags are words
        if ! pc_flags=$(PKG_CONFIG_PATH=$(dirname "$pc_file") pkg-config --cflags --libs sixbyte) \
            || ! "$consumer_compiler" $consumer_flags "$source_dir/tests/consumer/consumer.cpp" \
                 $pc_flags -o "$work/consumer-pc" >"$work/consumer-pc.log" 2>&1; then
            cat "$work/consumer-pc.log"
            fail "the consumer does not build with pkg-config --cflags --libs sixbyte ($pc_flags)"
        elif [ "$("$work/consumer-pc")" != "$expected" ]; then
            fail "the consumer built with pkg-config prints \"$("$work/consumer-pc")\""
        fi
    fi
    # Another major version is refused.
    if "$cmake_command" -S "$source_dir/tests/consumer" -B "$work/consumer-2" \
            -DCMAKE_PREFIX_PATH="$prefix" -DSIXBYTE_WANTED_VERSION=2.0 >"$work/consumer-2.log" 2>&1; then
        fail "find_package(sixbyte 2.0) accepts the installed version"
    elif ! grep -q 'sixbyteConfig.cmake, version: ' "$work/consumer-2.log"; then
        fail "find_package(sixbyte 2.0) fails for another reason: $(head -20 "$work/consumer-2.log")"
    fi
    [ ! -e "$prefix/include/sixbyte/console.h" ] || fail "a frame header is installed"
}

case "$mode" in
    files) check_files ;;
    pages) check_pages ;;
    consumer) check_consumer ;;
    *) echo "unknown mode: $mode"; exit 2 ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install check ($mode): all passed"
