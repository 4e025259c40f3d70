#!/usr/bin/env bash
# The tree stays formatted with the project's .clang-format: lists every file that is not.
# Exit 77 (skipped) when clang-format is not installed.
set -euo pipefail
root="${1:?source folder}"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed: format check skipped (./rix.sh test installs it)"
  exit 77
fi
cd "$root"
mapfile -d '' files < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted"
