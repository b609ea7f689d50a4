#!/usr/bin/env bash
# Fails when a C++ source or header differs from what clang-format-14 makes of it with .clang-format,
# and names the files and the command that formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src app tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "${#files[@]}" -eq 0 ]; then
  echo "no C++ files found under src/ app/ tests/ bench/ fuzz/" >&2
  exit 1
fi
status=0
output=$(clang-format-14 --dry-run --Werror "${files[@]}" 2>&1) || status=$?
[ "$status" -eq 0 ] && exit 0
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$output" | uniq)
if [ "${#unformatted[@]}" -eq 0 ]; then
  # clang-format itself failed (a broken .clang-format, an unreadable file).
  echo "$output" >&2
  exit 1
fi
echo "These files are not formatted with clang-format-14 and .clang-format:" >&2
printf '  %s\n' "${unformatted[@]}" >&2
echo "From the repository's root, format them with:" >&2
echo "  clang-format-14 -i ${unformatted[*]}" >&2
exit 1
