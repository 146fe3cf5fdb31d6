#!/usr/bin/env bash
# Runs a program inside a fresh virtual X display with Mesa's software renderer, so window tests
# need neither a screen nor a GPU. xvfb-run -a picks a free display number.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "run_on_virtual_display: xvfb-run is missing (Debian packages xvfb and xauth)" >&2
  exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1
# No sound card on a virtual display; SDL's dummy driver keeps the audio path running.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
