#!/usr/bin/env bash
# The memory soak: one headless autoplay of many levels, its resident memory sampled twice a second.
#   bench/soak_rss.sh [LEVELS] [INKLING]        defaults: 100000, build/bin/inkling
# After a warm-up (the first tenth of the run), RSS must stay within 1 MiB of where it stood: the run
# prints the figures and exits 1 when it grew more.
set -euo pipefail
levels=${1:-100000}
inkling=${2:-build/bin/inkling}
limit_kib=1024

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
XDG_DATA_HOME=$work "$inkling" --headless --autoplay "$levels" --prefs "$work/prefs.sqlite3" \
  >/dev/null 2>"$work/stderr" &
pid=$!
: >"$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null >>"$work/rss" || true
  sleep 0.5
done
status=0
wait "$pid" || status=$?
seconds=$(($(date +%s) - start))
if [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
  echo "the run failed (exit $status):" >&2
  head -n 20 "$work/stderr" >&2
  exit 2
fi
awk -v levels="$levels" -v seconds="$seconds" -v limit="$limit_kib" '
  NF { rss[n++] = $1 }
  END {
    if (n < 10) { print "too few samples (" n "): give more levels"; exit 2 }
    warm = int(n / 10)
    base = rss[warm]; top = base
    for (i = warm; i < n; i++) if (rss[i] > top) top = rss[i]
    growth = top - base
    printf "soak: %d levels in %.0f s, %d samples; RSS %d KiB at the end of the warm-up, at most %d KiB after it, %d KiB at the end: growth %d KiB (limit %d)\n", levels, seconds, n, base, top, rss[n-1], growth, limit
    exit growth > limit ? 1 : 0
  }' "$work/rss"
