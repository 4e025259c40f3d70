#!/usr/bin/env bash
# RIX: install what is missing, build, and run the program or the tests.
#   ./rix.sh run    install, build and start RIX
#   ./rix.sh test   install, build (the benchmark programs too, so one that no longer compiles
#                   fails the run) and run every test; arguments go to ctest and select tests
#                   by case (e.g. -R WerkplekTest)
#   ./rix.sh bench  install, build the benchmarks in Release and run them (arguments go to
#                   each benchmark, e.g. --benchmark_filter=Insert); ends with one table of
#                   every ratio of bench/grenzen.tsv against its limit, and fails when a ratio
#                   is over it or a row's program, benchmark or counter is missing
# RIX_JOBS=n limits the parallel build and test jobs (default: every core).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache lld
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libqt6sql6-psql postgresql qt6-translations-l10n
  libjpeg62-turbo-dev libarchive-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils fonts-liberation xvfb xauth locales clang-format python3 ledger
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "rix: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

as_root() {
  if [[ $(id -u) -ne 0 ]]; then sudo "$@"; else "$@"; fi
}

# The tests run a second time under a comma-decimal locale: users run Dutch machines.
DUTCH_LOCALE=nl_NL.UTF-8
ensure_dutch_locale() {
  if ! locale -a 2>/dev/null | grep -qix 'nl_NL\.utf-\?8'; then
    echo "rix: generating $DUTCH_LOCALE"
    as_root localedef -i nl_NL -f UTF-8 "$DUTCH_LOCALE"
  fi
}

jobs() { echo "${RIX_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the checkout, and the build folder left out of the hash of a debug build,
# so another clone of the tree hits the same cache.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

build() { # build DIR [cmake options...]
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

case "${1:-}" in
  run)
    shift
    install_missing
    # line tables only: backtraces keep their lines, the first build is a fifth quicker
    build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
      -DRIX_TESTS=OFF -DRIX_BENCH=OFF
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
      echo "rix: er is geen beeldscherm (DISPLAY is leeg)." >&2
      echo "rix: start RIX onder een virtueel scherm, bijvoorbeeld:" >&2
      echo "       xvfb-run -s '-screen 0 1280x1024x24' $ROOT/build/release/rix" >&2
      exit 1
    fi
    exec "$ROOT/build/release/rix" "$@"
    ;;
  test)
    shift
    install_missing
    build "$ROOT/build/test" -DCMAKE_BUILD_TYPE=Debug -DRIX_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DRIX_BENCH=ON
    export QT_QPA_PLATFORM=offscreen
    # A whole run starts a process per group of cases, not per case (cmake/test-shards.py); a
    # selection runs its cases one process each, as ctest lists them.
    if (($# == 0)); then
      export RIX_TEST_SHARDS=1
    fi
    # A small quarantine of freed memory (the default holds 256 MB): a test's allocations then
    # reuse pages instead of faulting in fresh ones, which halves the CPU time of a run. A
    # use after free is still caught while the block is among the last 16 MB freed.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:quarantine_size_mb=16}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
    cd "$ROOT/build/test"
    ensure_dutch_locale
    # The server tests start their own throwaway PostgreSQL cluster (CTest's
    # pg_cluster_start/pg_cluster_stop, a Unix socket under /tmp); no system service is used.
    echo "rix: tests under the C locale"
    LC_ALL=C.UTF-8 LANG=C.UTF-8 ctest --output-on-failure -j "$(jobs)" "$@"
    # The subsystem suites' server runs (label serverrun) once: the Dutch run is there for the
    # client's number formats, which the engine does not change.
    echo "rix: tests under $DUTCH_LOCALE"
    LC_ALL="$DUTCH_LOCALE" LANG="$DUTCH_LOCALE" ctest --output-on-failure -j "$(jobs)" \
      -LE serverrun "$@"
    ;;
  bench)
    shift
    install_missing
    build "$ROOT/build/bench" -DCMAKE_BUILD_TYPE=Release -DRIX_TESTS=OFF -DRIX_BENCH=ON
    export QT_QPA_PLATFORM=offscreen
    status=0
    # each program's results as JSON too, for the table of every ratio at the end
    uitvoer="$(mktemp -d)"
    trap 'rm -rf "$uitvoer"' EXIT
    while IFS= read -r b; do
      echo "== $(basename "$b")"
      "$b" --benchmark_out="$uitvoer/$(basename "$b").json" --benchmark_out_format=json "$@" ||
        status=1
    done < <(find "$ROOT/build/bench/bench" -type f -name 'bench_*' -perm -u+x | sort)
    # a row the filter leaves out is listed, not judged; any other row missing fails
    filter=()
    for a in "$@"; do
      case "$a" in --benchmark_filter=*) filter=(--filter "${a#--benchmark_filter=}") ;; esac
    done
    python3 "$ROOT/bench/verhoudingen.py" "$uitvoer" "$ROOT/bench/grenzen.tsv" "${filter[@]}" ||
      status=1
    exit "$status"
    ;;
  *)
    echo "gebruik: $0 run|test|bench" >&2
    exit 2
    ;;
esac
