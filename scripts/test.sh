#!/usr/bin/env bash
# Builds everything and runs every test twice: in the normal build and in the
# sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer), with
# compiler warnings as errors in both. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for preset in default asan; do
  echo "== $preset"
  cmake --preset "$preset" -DQEL_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset"
done
