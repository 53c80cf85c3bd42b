#!/usr/bin/env bash
# Installs what is missing, builds, and starts the configurator.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
echo "Built. Once the configurator is part of the build, this starts build/simulator/tessaro-sim on loopback and the"
echo "configurator connected to it, with a settings profile of its own. The configurator is not built yet: nothing started."
