#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: says nothing and touches nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-serialport-dev
  qt6-image-formats-plugins libqt6svg6 libgl-dev
  firebird-dev firebird3.0-server-core firebird3.0-server firebird3.0-utils
  libzint-dev libxlsxwriter-dev libshp-dev zlib1g-dev libjpeg-dev libqpdf-dev
  fonts-dejavu-core fonts-liberation2 breeze-icon-theme
  xvfb xauth poppler-utils unzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Pacotes ausentes: ${missing[*]}" >&2
  echo "Execute como root (apt-get install)." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
echo "Instalando: ${missing[*]}"
apt-get update -qq
# The server package would start a system service; we run our own servers.
printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d.qel
chmod +x /usr/sbin/policy-rc.d.qel
if [ ! -e /usr/sbin/policy-rc.d ]; then
  cp /usr/sbin/policy-rc.d.qel /usr/sbin/policy-rc.d
  trap 'rm -f /usr/sbin/policy-rc.d' EXIT
fi
rm -f /usr/sbin/policy-rc.d.qel
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
