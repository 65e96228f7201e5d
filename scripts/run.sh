#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exe="${BUILD_DIR:-$top/build}/mrza64"
if [ ! -x "$exe" ]; then
  echo "The editor program was not built: see the build output above." >&2
  exit 1
fi
exec "$exe" "$@"
