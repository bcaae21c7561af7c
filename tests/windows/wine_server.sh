#!/usr/bin/env bash
# Starts or stops the wine server that the Windows tests share (WINEPREFIX names its prefix).
#
#   wine_server.sh start|stop WINE WINESERVER
#
# start makes the prefix when it is missing (some seconds, once per build directory) and
# leaves a persistent server running; stop ends it.
set -eu
action=$1 wine=$2 wineserver=$3
: "${WINEPREFIX:?WINEPREFIX names the wine prefix}"
export WINEDEBUG=-all
case $action in
start)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$wine" wineboot --init </dev/null >/dev/null 2>&1
    fi
    # A server still running for the prefix (the one wineboot started, or one left from an
    # earlier run) ends first; the persistent one then runs until stop, detached from this
    # script's output so that CTest does not wait for it.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    "$wineserver" -p </dev/null >/dev/null 2>&1
    # The first program of a server starts wine's own services, which keep the descriptors
    # they got; started here with none of CTest's, they let every test end when it ends.
    "$wine" wineboot </dev/null >/dev/null 2>&1
    ;;
stop) "$wineserver" -k || true ;;
*)
    echo "wine_server.sh: unknown action $action" >&2
    exit 2
    ;;
esac
