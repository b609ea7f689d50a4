#!/usr/bin/env bash
# Runs the game on a store of its own and passes when it exits with 0 and writes nothing to standard
# error (a sanitizer's report, an error line): clean_run.sh INKLING [options...]
set -uo pipefail
inkling=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
XDG_DATA_HOME=$work "$inkling" --prefs "$work/prefs.sqlite3" "$@" >/dev/null 2>"$work/stderr"
status=$?
if [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
  echo "exit $status; standard error:"
  head -n 60 "$work/stderr"
  exit 1
fi
