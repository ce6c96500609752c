#!/bin/sh
# The screen shows what a pixel check asks for: a screenshot of the X root to SHOT, then
# check_pixels.py MODE SHOT ARG... on it. For "until run sh shows.sh ... => 0", which takes
# screenshots until the check holds.
# Usage: shows.sh MODE SHOT [ARG...]
mode=$1 shot=$2
shift 2
import -window root "$shot" && exec python3 "$(dirname "$0")/check_pixels.py" "$mode" "$shot" "$@"
