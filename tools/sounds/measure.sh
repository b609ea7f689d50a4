#!/usr/bin/env bash
# Measures the clips in content/sounds with sox: one line of `sox stats` figures per clip, and a spectrogram
# of each in build/sound-figures/<clip>.png (the music's first 30 s). Installs sox when it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
INKLING_EXTRA_PACKAGES=(sox libsox-fmt-base)
source tools/setup.sh
out=build/sound-figures
mkdir -p "$out"
stat() { grep "^$1" | awk '{print $(NF>4 ? 4 : NF)}'; }
printf "%-11s %8s %8s %8s %8s %10s\n" clip "Pk dB" "RMS dB" "RMS Pk" "Flat" "seconds"
for file in content/sounds/*.ogg; do
  name=$(basename "$file" .ogg)
  stats=$(sox "$file" -n stats 2>&1)
  # sox's windowed RMS reads low for a sound that starts on its first sample: that one is measured after
  # half a second of silence.
  padded=$(sox "$file" -p pad 0.5 0 | sox - -n stats 2>&1)
  printf "%-11s %8s %8s %8s %8s %10.3f\n" "$name" "$(stat 'Pk lev dB' <<<"$stats")" \
    "$(stat 'RMS lev dB' <<<"$stats")" "$(stat 'RMS Pk dB' <<<"$padded")" "$(stat 'Flat factor' <<<"$stats")" \
    "$(soxi -D "$file")"
  length=$(soxi -D "$file")
  span=$(awk -v l="$length" 'BEGIN { print (l < 30 ? l : 30) }')
  sox "$file" -n remix - trim 0 "$span" spectrogram -x 1000 -y 300 -z 90 -t "$name" -o "$out/$name.png"
done
