#!/usr/bin/env bash
# Installs what the build needs when the machine lacks it (Debian packages).
set -euo pipefail
needed=()
command -v cmake >/dev/null || needed+=(cmake)
command -v g++ >/dev/null || needed+=(g++)
[ -f /usr/include/gtest/gtest.h ] || needed+=(libgtest-dev libgmock-dev)
[ -f /usr/include/benchmark/benchmark.h ] || needed+=(libbenchmark-dev)
if [ ${#needed[@]} -gt 0 ]; then
  echo "setup: installing ${needed[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${needed[@]}"
fi
