#!/usr/bin/env bash
# distinct_shots.sh DIR...: passes when no two PNG screenshots in the DIRs
# are the same picture (window_test.sh compares each only with the one
# before it).
set -euo pipefail
shots=()
for dir in "$@"; do
  found=("$dir"/*.png)
  [ -e "${found[0]}" ] || { echo "distinct shots: no screenshot in $dir"; exit 1; }
  shots+=("${found[@]}")
done
for ((i = 0; i < ${#shots[@]}; i++)); do
  for ((j = i + 1; j < ${#shots[@]}; j++)); do
    differing=$(compare -metric AE "${shots[i]}" "${shots[j]}" null: 2>&1 || true)
    if [ "$differing" = 0 ]; then
      echo "distinct shots: $(basename "${shots[j]}") is the same picture as $(basename "${shots[i]}")"
      exit 1
    fi
  done
done
echo "distinct shots: ${#shots[@]} screenshots, no two the same"
