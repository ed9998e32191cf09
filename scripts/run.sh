#!/usr/bin/env bash
# Sets up, builds and starts the program. Where no display can be opened (over SSH, on a
# server, in a container) the program says so, and the command-line companion runs worked
# sample 1 of the help text instead, so the calculation is still seen at work.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
no_display_status=3
if [ -x build/app/tandelo ]; then
  status=0
  build/app/tandelo "$@" || status=$?
  [ "$status" -eq "$no_display_status" ] || exit "$status"
  echo
  echo "Worked sample 1 of the help text, with tandelo-calc:"
fi
printf '.996\n.007\n.982\n.449\n-.004\n' > build/sample1-factor1.txt
printf '.981\n.015\n.963\n.524\n-.022\n' > build/sample1-factor2.txt
build/cli/tandelo-calc --variables 5 --subjects1 100 --subjects2 100 --salience .30 \
  --factor1 build/sample1-factor1.txt --factor2 build/sample1-factor2.txt --read-back
exit "${status:-0}"
