#!/usr/bin/env bash
# Builds the program and starts it in the shop folder (default: ./loja), which
# gets an embedded database with the whole schema on first run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target QelVendasLight criarbanco
shop=${QEL_PASTA:-$root/loja}
mkdir -p "$shop"
cd "$shop"
if [ ! -e BDDADOS.FDB ]; then
  "$root/build/default/src/data/criarbanco" "$shop"
fi
# The repair script of "Reorganizar Dados" lives in the shop folder.
[ -e corrigir.sh ] || cp "$root/corrigir.sh" corrigir.sh
exec "$root/build/default/src/program/QelVendasLight" "$@"
