#!/bin/sh
# The runs a profile-guided build learns from: every benchmark and example
# program typed into PROGRAM, in the scratch directory DIR (print and load
# work in the current directory), their output dropped.  Fails when one of
# them does not end normally.
#
# Usage: bench/train.sh PROGRAM DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$1
dir=$2
mkdir -p "$dir"
sh "$here/gen-load.sh" "$dir"
for f in "$here"/*.lisp "$here"/../examples/*.lisp; do
    if ! (cd "$dir" && "$program" < "$f" > /dev/null); then
        echo "training run of $f failed" >&2
        exit 1
    fi
done
