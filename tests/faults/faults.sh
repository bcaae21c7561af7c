#!/usr/bin/env bash
# Fault injection from outside: runs the built programs with standard output on a full
# device or on a broken pipe, with standard input closed, with arguments of 100000
# characters, with keyboard breaks, with non-blocking standard input or output and with a
# file-size limit, and checks the exit code, the bytes written and that standard error stays
# empty. Cases that a golden case can express are golden cases (tests/golden).
#
#   faults.sh GROUP CLOSED_PIPE CONSOLE_HARNESS GOLDEN_DIR [--emulator EMULATOR BREAK_LAUNCHER]
#             NAME=PATH...
#
# GROUP is full_device, broken_pipe, closed_input, long_arguments, keyboard_break,
# nonblocking or file_size_limit. CLOSED_PIPE is the helper that runs a program with its
# output on a pipe whose reader is gone (closed_pipe.cpp); CONSOLE_HARNESS sends breaks,
# gives late input and makes standard input or output non-blocking (console_harness.cpp);
# GOLDEN_DIR holds the golden cases whose screens some groups reuse. Each NAME=PATH names a
# program (all of cmake/programs.cmake) and its built executable; the groups that treat
# every program alike go through all of them (the pause between two pages: those with a
# golden case instructions_with_input.case), the others run zerofind, areacalc, linpair
# and curveplot in the ways that reach each fault.
#
# With EMULATOR (wine) the programs are Windows programs run by it. The long arguments then
# have 16000 characters: a Windows command line holds at most 32767. The break reaches the
# program as the console's Ctrl+C (wine turns the SIGINT into it); BREAK_LAUNCHER
# (tests/windows/ctrl_break.cpp) starts a program with Ctrl+C ignored, Windows' counterpart
# of a SIGINT ignored by the parent. Two groups have no Windows counterpart and are not run
# there: nonblocking (O_NONBLOCK and EAGAIN are POSIX's; a read or write on a Windows
# standard handle waits) and file_size_limit (Windows has no per-process file-size limit and
# no SIGXFSZ; a full disk is full_device).
set -u
export LC_ALL=C  # lengths and patterns count bytes

group=$1
closed_pipe=$2
harness=$3
golden_dir=$4
shift 4
launch=()
break_launcher=
long=100000
if [ "${1:-}" = --emulator ]; then
    launch=("$2")
    break_launcher=${3:?a Windows run needs the break launcher}
    long=16000
    shift 3
fi
declare -A program=()
names=()   # in the order given
paused=()  # those whose instruction screen pauses between two pages
for pair in "$@"; do
    program[${pair%%=*}]=${pair#*=}
    names+=("${pair%%=*}")
    [ -f "$golden_dir/${pair%%=*}/instructions_with_input.case" ] && paused+=("${pair%%=*}")
done
if [ ${#paused[@]} -eq 0 ]; then
    echo "faults.sh: no program has a golden case instructions_with_input.case in $golden_dir"
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/sixbyte-faults.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# NAME ARGUMENT...: the command for messages, long arguments shown by their length.
describe() {
    local text=$1 argument
    shift
    for argument in "$@"; do
        if [ ${#argument} -gt 24 ]; then
            text+=" <${#argument} characters>"
        else
            text+=" $(printf '%q' "$argument")"
        fi
    done
    printf '%s' "$text"
}

# COUNT TEXT: TEXT written COUNT times.
repeat() {
    local run
    printf -v run '%*s' "$1" ''
    printf '%s' "${run// /$2}"
}

# Sets golden to the expected standard output of a golden case, trailing line feeds included.
read_golden() {
    golden=$(sed '1,/^--- stdout$/d' "$1"; printf x)
    golden=${golden%x}
}

expect_quiet() {
    [ -s "$work/err" ] && fail "$1: standard error is not empty: $(head -c 300 "$work/err")"
}

# Arguments of $long characters.
long_formula=x$(repeat $((long / 2 - 1)) +1)x  # a sum, far beyond the formula length limit
long_number=$(repeat $((long - 2)) 0)1x        # refused at its last character, the x
long_five=$(repeat $((long - 1)) 0)5           # reads as 5

# The first flush comes when 4096 bytes are pending, so these runs fail in the middle of
# their output; the short outputs, written at the stop, are golden cases (output_device_full).
full_device() {
    local runs=(
        "zerofind|$long_formula|0|5"
        "areacalc|$long_formula|0|1"
        "linpair|$long_number|1|1|1|1|1"
        "curveplot|x|0|1|10000"
    )
    local row fields label
    for row in "${runs[@]}"; do
        IFS='|' read -r -a fields <<<"$row"
        label=$(describe "${fields[@]}")
        "${launch[@]}" "${program[${fields[0]}]}" "${fields[@]:1}" </dev/null >/dev/full 2>"$work/err"
        local status=$?
        [ "$status" -eq 101 ] || fail "$label >/dev/full: exit code $status, expected 101"
        expect_quiet "$label >/dev/full"
    done
}

# A pipe whose reader is gone: the failed write ends the program through the runtime-error
# stop with the system's code for a broken pipe (EPIPE, 32), as a normal exit, not as a
# death by SIGPIPE. Long outputs fail at a flush in the middle, short ones at the stop.
broken_pipe() {
    local runs=(
        "zerofind|$long_formula|0|5"
        "zerofind|x^2-7*x+5|0|5|5"
        "areacalc|$long_formula|0|1"
        "areacalc|x+ln(x)|1|2.7182818|100|5"
        "linpair|$long_number|1|1|1|1|1"
        "linpair|5|5|400|200|300|2100|5"
        "curveplot|x|0|1|10000"
        "curveplot|x^2-7*x+5|0|10"
    )
    local row fields label ended
    for row in "${runs[@]}"; do
        IFS='|' read -r -a fields <<<"$row"
        label="$(describe "${fields[@]}") on a broken pipe"
        ended=$("$closed_pipe" "${launch[@]}" "${program[${fields[0]}]}" "${fields[@]:1}" </dev/null 2>"$work/err")
        [ "$ended" = "exit 32" ] || fail "$label: $ended, expected exit 32"
        expect_quiet "$label"
    done
}

# With standard input closed the pause between the two pages cannot read (EBADF, 9): the
# first page is out, the runtime-error message follows the prompt on its line, and the exit
# code is 9. The one-page screens (golden case instructions.case, as LINPAIR and CURVEPLOT
# have) read nothing and do not notice.
closed_input() {
    local prompt=$'TO CONTINUE: PRESS \xAE\xCD\xBC '
    local name golden expected status want_status
    for name in "${names[@]}"; do
        want_status=9
        if [ -f "$golden_dir/$name/instructions.case" ]; then
            read_golden "$golden_dir/$name/instructions.case"
            expected=$golden
            want_status=0
        else
            read_golden "$golden_dir/$name/instructions_input_at_end.case"
            if [[ $golden != *"$prompt"* ]]; then
                fail "$name: no pause prompt in the golden instruction screen"
                continue
            fi
            expected="${golden%%"$prompt"*}${prompt}Runtime error 009 at 0004:0002."$'\r\n'
        fi
        "${launch[@]}" "${program[$name]}" '?' <&- >"$work/out" 2>"$work/err"
        status=$?
        [ "$status" -eq "$want_status" ] || fail "$name ? <&-: exit code $status, expected $want_status"
        printf '%s' "$expected" >"$work/expected"
        cmp -s "$work/expected" "$work/out" \
            || fail "$name ? <&-: standard output differs; its last 200 bytes: $(tail -c 200 "$work/out" | od -c)"
        expect_quiet "$name ? <&-"
    done
}

# NAME ARGUMENT...: runs the program with its input at its end; the output is in $work/out.
run_long() {
    label=$(describe "$@")
    "${launch[@]}" "${program[$1]}" "${@:2}" </dev/null >"$work/out" 2>"$work/err"
    local status=$?
    [ "$status" -eq 0 ] || fail "$label: exit code $status, expected 0"
    expect_quiet "$label"
    mapfile -t lines <"$work/out"
}

# MESSAGE ECHO COLUMN NAME ARGUMENT...: the output holds the line MESSAGE (empty: a blank
# line), the line ECHO and the caret line with the caret in COLUMN.
expect_caret() {
    local message=$1 echo=$2 column=$3
    shift 3
    run_long "$@"
    local caret i
    printf -v caret '%*s^\r' $((column - 1)) ''
    for ((i = 2; i < ${#lines[@]}; i++)); do
        if [ "${lines[i]}" = "$caret" ]; then
            [ "${lines[i - 1]}" = "$echo"$'\r' ] || fail "$label: the line above the caret is not the echo line"
            [ "${lines[i - 2]}" = "$message"$'\r' ] || fail "$label: no line \"$message\" above the echo line"
            return
        fi
    done
    local lengths=() line
    for line in "${lines[@]}"; do lengths+=(${#line}); done
    fail "$label: no caret in column $column; line lengths with CR: ${lengths[*]}"
}

# LINE NAME ARGUMENT...: the output holds LINE.
expect_line() {
    local expected=$1$'\r' line
    shift
    run_long "$@"
    for line in "${lines[@]}"; do
        [ "$line" = "$expected" ] && return
    done
    fail "$label: no line \"${expected%$'\r'}\""
}

# Each program, each kind of argument at $long characters. Columns count from 1 on the
# echo line, whose items stand one blank apart; the defaults of the omitted arguments are
# echoed too.
long_arguments() {
    # A formula beyond the length limit: the caret stands one column behind it.
    expect_caret "INVALID EXPRESSION" "$long_formula" $((long + 1)) zerofind "$long_formula" 0 5
    expect_caret "INVALID EXPRESSION" "$long_formula" $((long + 1)) areacalc "$long_formula" 0 1
    expect_caret "INVALID EXPRESSION" "$long_formula" $((long + 1)) curveplot "$long_formula" 0 1
    # A number refused at its last character.
    expect_caret "" "x-1 0 $long_number 5" $((6 + long)) zerofind x-1 0 "$long_number"
    expect_caret "" "x 0 $long_number 100 5" $((4 + long)) areacalc x 0 "$long_number"
    expect_caret "" "$long_number 1 1 1 1 1 5" $long linpair "$long_number" 1 1 1 1 1
    expect_caret "" "x 0 $long_number 10 5" $((4 + long)) curveplot x 0 "$long_number"
    # Steps refused at their last character.
    expect_caret "" "x 0 1 $long_number 5" $((6 + long)) curveplot x 0 1 "$long_number"
    # Decimals refused at their last character.
    expect_caret "" "x-1 0 5 $long_number" $((8 + long)) zerofind x-1 0 5 "$long_number"
    expect_caret "" "x 0 1 2 $long_number" $((8 + long)) areacalc x 0 1 2 "$long_number"
    expect_caret "" "1 1 1 1 1 1 $long_number" $((12 + long)) linpair 1 1 1 1 1 1 "$long_number"
    # Accepted: leading zeros do not count, so these read as 5.
    expect_line "X = 1.00000" zerofind x-1 0 "$long_five" "$long_five"
    expect_line "result = 12.50000" areacalc x 0 "$long_five" 2 "$long_five"
    expect_line "X1 = 219.00000" linpair "$long_five" 5 400 200 300 2100 "$long_five"
    # Three long arguments do not fit a Windows command line: there the steps are a plain 5.
    local steps=$long_five
    [ ${#launch[@]} -gt 0 ] && steps=5
    expect_line "ROOT EXACTLY AT X = 1: zerofind 'X-1' 0.999 1.001" curveplot x-1 0 "$long_five" "$steps" "$long_five"
}

# LABEL EXPECTED-CODE STATUS EXPECTED-FILE ACTUAL-FILE: the exit code and the exact bytes.
expect_run() {
    local label=$1 want=$2 status=$3
    [ "$status" -eq "$want" ] || fail "$label: exit code $status, expected $want"
    cmp -s "$4" "$5" \
        || fail "$label: standard output differs; its last 200 bytes: $(tail -c 200 "$5" | od -c)"
    expect_quiet "$label"
}

# A keyboard break keeps what was written before it: the console writes out what is pending
# and the program ends with 255. A break ignored by the parent (a background job of a
# script; on Windows a process group started with Ctrl+C ignored) stays ignored.
keyboard_break() {
    # Thousands of evaluations with no output between the integral sign and the result: the
    # break arrives while areacalc computes, with the banner and the sign still in its buffer.
    local formula status
    formula=x$(repeat 12 '+fact(33)/fact(33)')
    {
        printf '\r\nIntegral by Simpson'"'"'s rule - by the sixbyte team, (Ver. 1.1a) 3-Nov-88\r\n'
        printf 'sixbyte, 12 Example Road, 00100 Exampletown\r\n\r\n'
        printf ' \xF40.50000\r\n \xB3%s\r\n \xF51.00000\r\n' "${formula^^}"
    } >"$work/expected"
    # The sum takes some tens of milliseconds of processor time; under an emulation the break
    # may come later than asked. A run that ended before the break came (exit code 0 and the
    # result written) is tried again with the break asked for earlier.
    local cpu
    for cpu in 50 35 20 10; do
        "$harness" --interrupt-after-cpu "$cpu" "${launch[@]}" "${program[areacalc]}" "$formula" \
            0.5 1 10000 >"$work/out" 2>"$work/err"
        status=$?
        [ "$status" -eq 0 ] && grep -q 'result = ' "$work/out" || break
    done
    expect_run "areacalc <heavy formula> 0.5 1 10000 >file, break while it computes" 255 "$status" \
        "$work/expected" "$work/out"

    local prompt=$'TO CONTINUE: PRESS \xAE\xCD\xBC ' name
    if [ -n "$break_launcher" ]; then
        # Windows has no non-blocking standard input: the break at the pause is the golden
        # cases' (instructions_break_at_pause, and instructions_ctrl_break_at_pause in
        # tests/windows/golden). Started with Ctrl+C ignored, the program reads on after a
        # Ctrl+C at the pause. The times leave room for the start of two wine processes.
        for name in "${paused[@]}"; do
            read_golden "$golden_dir/$name/instructions_with_input.case"
            printf '%s' "$golden" >"$work/expected"
            "$harness" --interrupt-after 1000 --input-after 2000 '\n' \
                "${launch[@]}" "$break_launcher" --ctrl-c-ignored "${program[$name]}" '?' \
                >"$work/out" 2>"$work/err"
            expect_run "$name ? with Ctrl+C ignored, Ctrl+C at the pause" 0 $? "$work/expected" "$work/out"
        done
        return
    fi

    # A break at the pause while standard input is non-blocking: the first page stays.
    for name in "${paused[@]}"; do
        read_golden "$golden_dir/$name/instructions_with_input.case"
        printf '%s' "${golden%%"$prompt"*}$prompt" >"$work/expected"
        "$harness" --nonblocking-input --input-after 10000 '\n' --interrupt-after 300 \
            "${program[$name]}" '?' >"$work/out" 2>"$work/err"
        expect_run "$name ?, non-blocking input, break at the pause" 255 $? "$work/expected" "$work/out"
    done

    # Started with the break ignored: the break at the pause changes nothing, the line that
    # comes later continues the screen.
    for name in "${paused[@]}"; do
        read_golden "$golden_dir/$name/instructions_with_input.case"
        printf '%s' "$golden" >"$work/expected"
        "$harness" --ignore-interrupt --interrupt-after 200 --input-after 400 '\n' \
            "${program[$name]}" '?' >"$work/out" 2>"$work/err"
        expect_run "$name ? with the break ignored, break at the pause" 0 $? "$work/expected" "$work/out"
    done
}

# A read or write that would block on a non-blocking descriptor waits: the empty input pipe
# until its line comes, the full output pipe until its reader takes more.
nonblocking() {
    local name
    for name in "${paused[@]}"; do
        read_golden "$golden_dir/$name/instructions_with_input.case"
        printf '%s' "$golden" >"$work/expected"
        "$harness" --nonblocking-input --input-after 300 '\n' "${program[$name]}" '?' \
            >"$work/out" 2>"$work/err"
        expect_run "$name ?, non-blocking input that comes late" 0 $? "$work/expected" "$work/out"
    done
    # About 200 KB in one piece (the echo line and the caret line of a 100000-character
    # formula), more than the pipe holds; the harness starts reading after 300 ms.
    "${program[zerofind]}" "$long_formula" 0 5 </dev/null >"$work/expected" 2>"$work/err"
    expect_quiet "zerofind <100000 characters> 0 5"
    "$harness" --nonblocking-output "${program[zerofind]}" "$long_formula" 0 5 </dev/null \
        >"$work/out" 2>"$work/err"
    expect_run "zerofind <100000 characters> 0 5, non-blocking output" 0 $? "$work/expected" "$work/out"
}

# A file beyond the size limit (ulimit -f, here 1024 bytes) ends the program like a full
# device: exit code 101, the file holds the first 1024 bytes, and no signal kills it.
file_size_limit() {
    local name status
    for name in "${names[@]}"; do
        "${program[$name]}" '?' </dev/null >"$work/full" 2>"$work/err"
        head -c 1024 "$work/full" >"$work/expected"
        (ulimit -f 1 && exec "${program[$name]}" '?' </dev/null >"$work/out" 2>"$work/err")
        status=$?
        expect_run "$name ? with a file-size limit of 1024 bytes" 101 "$status" "$work/expected" "$work/out"
    done
}

case $group in
full_device | broken_pipe | closed_input | long_arguments | keyboard_break | nonblocking | file_size_limit)
    "$group"
    ;;
*)
    echo "faults.sh: unknown group $group"
    exit 2
    ;;
esac
if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s) in $group"
    exit 1
fi
echo "PASS: $group"
