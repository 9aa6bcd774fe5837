#!/usr/bin/env bash
# Checks that the C++ sources of the tree follow .clang-format, or with --fix
# formats them in place. The files are the tracked (and new, not ignored) *.cpp
# and *.h files, so build folders never count.
#   scripts/check-format.sh         lists each file that differs, fails if any does
#   scripts/check-format.sh --fix   formats them all
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
files_found=()
for f in "${files[@]}"; do
  [[ -f "$f" ]] && files_found+=("$f")
done
if [[ ${#files_found[@]} -eq 0 ]]; then
  echo "check-format: no C++ sources found" >&2
  exit 2
fi

if [[ $fix -eq 1 ]]; then
  printf '%s\0' "${files_found[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
  echo "check-format: formatted ${#files_found[@]} files with $(clang-format --version)"
  exit 0
fi

# Each file is checked on its own, in parallel; the names of those that differ are collected.
mapfile -t unformatted < <(printf '%s\0' "${files_found[@]}" |
  xargs -0 -n 1 -P "$(nproc)" sh -c 'clang-format --dry-run -Werror "$0" >/dev/null 2>&1 || echo "$0"' | sort)

if [[ ${#unformatted[@]} -gt 0 ]]; then
  printf 'check-format: not formatted: %s\n' "${unformatted[@]}"
  echo "check-format: ${#unformatted[@]} of ${#files_found[@]} files differ from .clang-format" \
       "(scripts/check-format.sh --fix formats them)"
  exit 1
fi
echo "check-format: ${#files_found[@]} files follow .clang-format ($(clang-format --version))"
