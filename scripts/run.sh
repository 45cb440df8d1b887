#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
# Extra arguments go to the program, e.g. --home /path/to/folder
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
BUILD_DIR="$build" bash "$here/scripts/build.sh" --target hanvara
exec "$build/src/hanvara" "$@"
