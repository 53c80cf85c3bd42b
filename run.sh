#!/usr/bin/env bash
# Installs what is missing, builds, and starts the configurator connected to the register simulator.
# On a machine without a display: xvfb-run -a ./run.sh
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec scripts/run-with-simulator.sh "$@"
