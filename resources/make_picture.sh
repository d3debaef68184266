#!/usr/bin/env bash
# Makes the built-in picture: a 284 x 400 scene drawn here from scratch (a
# seeded plasma sky over gradient hills, a sun and a striped foreground),
# encoded as a progressive JFIF with libjpeg's cjpeg. It is asymmetric and
# full of colour so that mirroring and channel filtering show at a glance.
# Needs imagemagick and libjpeg-turbo-progs; the result is committed.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 284x400 -seed 7 plasma:skyblue-navy -blur 0x2 "$tmp/sky.png"
convert "$tmp/sky.png" \
  -fill '#f4c430' -draw 'circle 210,80 240,80' \
  -fill '#2e8b57' -draw 'polygon 0,260 60,200 130,240 200,170 284,230 284,400 0,400' \
  -fill '#556b2f' -draw 'polygon 0,320 90,270 170,310 284,280 284,400 0,400' \
  -fill '#b22222' -draw 'rectangle 20,340 70,390' \
  -fill '#ffffff' -draw 'rectangle 80,350 110,390' \
  -fill '#8a2be2' -draw 'circle 160,365 180,365' \
  -fill '#000000' -draw 'line 0,399 283,330' \
  -depth 8 -type TrueColor "$tmp/scene.ppm"
cjpeg -quality 85 -progressive -optimize -outfile builtin_picture.jpg "$tmp/scene.ppm"
