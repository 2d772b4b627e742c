#!/usr/bin/env bash
# Installs what the build needs when the machine lacks it (Debian packages): the compilers, the test
# and benchmark libraries, libpng for the host program's images, clang's sanitizer and libFuzzer
# runtimes for the sanitizer build, and the 32-bit headers with which CI compiles the print-module
# blocks' 32-bit layout.
set -euo pipefail

apt_install() {
  echo "setup: installing $*"
  local sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "$@"
}

needed=()
command -v cmake >/dev/null || needed+=(cmake)
command -v g++ >/dev/null || needed+=(g++)
command -v clang++ >/dev/null || needed+=(clang)
[ -f /usr/include/gtest/gtest.h ] || needed+=(libgtest-dev libgmock-dev)
[ -f /usr/include/benchmark/benchmark.h ] || needed+=(libbenchmark-dev)
[ -f /usr/include/png.h ] || needed+=(libpng-dev)
echo '#include <string>' | g++ -m32 -std=c++20 -x c++ -fsyntax-only - 2>/dev/null || needed+=(g++-multilib)
if [ ${#needed[@]} -gt 0 ]; then
  apt_install "${needed[@]}"
fi

# The runtimes come in a package named for clang's major version.
if ! compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null; then
  clang_major=$(clang++ --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
  apt_install "libclang-rt-${clang_major}-dev"
fi
