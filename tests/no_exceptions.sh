#!/usr/bin/env bash
# Fails when an object file of the project's own libraries and programs refers to the
# machinery of C++ exceptions: throwing (__cxa_throw and the allocation of what is thrown),
# catching, resuming an unwinding, or a personality routine (the hook through which the
# unwinder runs a function's cleanups and handlers). The libraries, the frame and the
# programs are built with -fno-exceptions, so none should.
#
#   tests/no_exceptions.sh NM FILE...     (static libraries and object files)
set -euo pipefail

nm=${1:?usage: tests/no_exceptions.sh NM FILE...}
shift
[ $# -gt 0 ] || { echo "no files to look at" >&2; exit 2; }

# -A names the archive member in front of each symbol; -u lists what each one refers to.
undefined=$("$nm" -A -u "$@")
[ -n "$undefined" ] || { echo "$nm found no undefined symbols at all in $*" >&2; exit 2; }
pattern='__cxa_(throw|rethrow|allocate_exception|begin_catch|end_catch)|__gxx_personality|_Unwind_Resume'
if found=$(grep -E "$pattern" <<<"$undefined"); then
    echo "exception machinery referred to:" >&2
    echo "$found" >&2
    exit 1
fi
echo "$# files, none refers to the exception machinery"
