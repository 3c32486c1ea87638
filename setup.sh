#!/usr/bin/env bash
# Sets Trellis Beam Design up on a Debian 12 machine.
#   ./setup.sh run    install what is missing, build, start the program
#   ./setup.sh test   install what is missing, build with sanitizers, run every test
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-run}"
case "$mode" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libcli11-dev fonts-liberation)
[ "$mode" = test ] && packages+=(poppler-utils python3)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this command again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

jobs="$(nproc)"
if [ "$mode" = test ]; then
  # The folders include one another in one direction only (see ARCHITECTURE.md).
  python3 tools/include_graph.py
  cmake --preset test
  cmake --build --preset test -j "$jobs"
  ctest --preset test -j "$jobs"
  # The batch tool also builds without Qt (no --pdf); its own tests run on that build too. Only
  # the batch tool and those tests are built, to keep this step short.
  cmake --preset core
  cli_tests=$(ctest --preset core -N -R '_cli_test$' | awk '/Test +#/ {print $3}')
  # shellcheck disable=SC2086
  cmake --build --preset core -j "$jobs" --target trellis-cli $cli_tests
  ctest --preset core -j "$jobs" -R '_cli_test$'
  exit 0
fi

cmake --preset run
cmake --build --preset run -j "$jobs"

# The program works in a folder that holds its data files and where it writes siunits.ini.
work="build/work"
mkdir -p "$work"
cp -r data/. "$work/"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo
  echo "Built build/bin/trellis and build/bin/trellis-cli, but there is no display to open a window on."
  echo "Run the desktop program under a virtual display:"
  echo "  (cd $work && xvfb-run -a ../bin/trellis)      # needs: apt-get install xvfb"
  echo "or use the batch tool, for example:"
  echo "  build/bin/trellis-cli --help"
  echo "  build/bin/trellis-cli single-span JOBFILE --json"
  exit 0
fi
cd "$work"
exec ../bin/trellis
