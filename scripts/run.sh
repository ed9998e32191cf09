#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -x build/app/tandelo ]; then
  exec build/app/tandelo "$@"
fi
# Until the desktop program exists: the command-line companion on worked sample 1.
printf '.996\n.007\n.982\n.449\n-.004\n' > build/sample1-factor1.txt
printf '.981\n.015\n.963\n.524\n-.022\n' > build/sample1-factor2.txt
exec build/cli/tandelo-calc --variables 5 --subjects1 100 --subjects2 100 --salience .30 \
  --factor1 build/sample1-factor1.txt --factor2 build/sample1-factor2.txt --read-back
