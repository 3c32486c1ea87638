#!/usr/bin/env bash
# Sets Trellis Beam Design up on a Debian 12 machine.
#   ./setup.sh run       install what is missing, build, start the program
#   ./setup.sh test      install what is missing, build with sanitizers, run every test, then
#                        build the Debian package, install it and run the installed programs
#   ./setup.sh package   install what is missing, build the Debian package trellis_*.deb here
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-run}"
case "$mode" in run|test|package) ;; *) echo "usage: $0 run|test|package" >&2; exit 2 ;; esac

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libcli11-dev fonts-liberation)
[ "$mode" = test ] && packages+=(poppler-utils python3)
# cpack's Debian generator: dpkg-shlibdeps (dpkg-dev) for the dependencies, file to find the
# programs; lintian checks the package.
[ "$mode" != run ] && packages+=(dpkg-dev file)
[ "$mode" = test ] && packages+=(lintian)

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

# The Debian package from an optimised build of the two programs (build-package/); prints its path.
build_package() {
  cmake --preset package >&2
  cmake --build --preset package -j "$jobs" >&2
  rm -f build-package/trellis_*.deb
  cpack --preset package >&2
  ls build-package/trellis_*.deb
}

if [ "$mode" = package ]; then
  deb="$(build_package)"
  rm -f trellis_*.deb
  cp "$deb" .
  echo
  echo "Built $(basename "$deb"). Install it with:"
  echo "  sudo apt-get install ./$(basename "$deb")"
  exit 0
fi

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

  # The package as a user gets it: lintian finds no error in it, apt-get installs it (as root;
  # otherwise it is unpacked into a scratch folder), and the installed programs run from a
  # folder that is not the checkout.
  deb="$(build_package)"
  lintian --fail-on error "$deb"
  outside="$(mktemp -d)"
  trap 'rm -rf "$outside"' EXIT
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall "./$deb"
    bin=/usr/bin
  else
    dpkg-deb -x "$deb" "$outside/unpacked"
    bin="$outside/unpacked/usr/bin"
  fi
  cp tests/data/single_span/golden/simple_point.ssb "$outside/"
  (
    cd "$outside"
    "$bin/trellis-cli" single-span simple_point.ssb --json > single_span.json
    grep -q '"R1"' single_span.json
    # The shape tables of the package, found beside the program.
    "$bin/trellis-cli" shapes W W14X22 > w14x22.txt
    grep -q '^AREA =  6.49$' w14x22.txt
    # The AISC 360-16 property table too (Example F.1-1A: W18X50, Mn = 421 kip-ft).
    "$bin/trellis-cli" member-check W18X50 --method asd --json > w18x50.json
    grep -q '"flexure":{"Mn":42[01]\.' w18x50.json
    QT_QPA_PLATFORM=offscreen "$bin/trellis" --version 2>/dev/null | grep -q '^Trellis Beam Design [0-9]'
    # The desktop program starts and keeps running (offscreen, with no siunits.ini here, it waits
    # on its first message box) until timeout stops it: 124, not a crash.
    status=0
    # A job named on the command line is opened in its tool as it starts.
    QT_QPA_PLATFORM=offscreen timeout 5 "$bin/trellis" simple_point.ssb > trellis.log 2>&1 ||
      status=$?
    if [ "$status" -ne 124 ]; then
      cat trellis.log
      echo "The installed trellis ended with status $status instead of running." >&2
      exit 1
    fi
  )
  echo "The installed package works: $deb"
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
