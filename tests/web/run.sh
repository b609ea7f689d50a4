#!/usr/bin/env bash
# The browser test (browser_test.js) against the site ./test has built in build/web/: renders the
# desktop's frame to compare with, serves the site on a free loopback port and drives Chromium.
# Usage: run.sh INKLING_EXECUTABLE SITE_DIR WORK_DIR
set -euo pipefail
inkling=$1
site=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for need in /usr/bin/chromium "$root/node_modules/playwright-core/package.json" "$site/inkling.wasm"; do
  if [ ! -e "$need" ]; then
    echo "skipped: $need is missing (tools/setup.sh installs Chromium and the driver, ./test builds the site)"
    exit 77
  fi
done
mkdir -p "$work"
frame=59
prefs="$work/desktop-prefs.sqlite3"
rm -f "$prefs"*
SDL_VIDEODRIVER=offscreen "$inkling" --headless --prefs "$prefs" --screenshot "$frame:$work/desktop.png"
/usr/bin/python3 "$root/web/tools/serve.py" "$site" 0 >"$work/server.out" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
# A loaded machine can take seconds to start Python.
for _ in $(seq 600); do
  [ -s "$work/server.out" ] && break
  sleep 0.05
done
url=$(head -1 "$work/server.out")
if [ -z "$url" ]; then
  echo "browser test failed: the site's server printed no address in 30 s" >&2
  exit 1
fi
node "$here/browser_test.js" "$url" "$work/desktop.png" "$frame"
