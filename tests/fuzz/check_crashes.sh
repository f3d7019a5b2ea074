#!/bin/sh
# Lists what the fuzzer left in the artifact directory (crashes, leaks,
# timeouts, memory exhaustion) and fails when there is anything.
dir=${1:-build-fuzz/crashes}
found=0
for f in "$dir"/*; do
    [ -f "$f" ] || continue
    case "$(basename "$f")" in
        *slow-unit-*) echo "slow input (not a failure): $f"; continue ;;
    esac
    found=1
    echo "fuzzer artifact: $f ($(wc -c < "$f") bytes)"
    od -c "$f" | head -20
done
if [ "$found" = 1 ]; then
    echo "the fuzzer found failing inputs: fix them and add each to tests/fuzz/regressions"
    exit 1
fi
echo "the fuzzer found no failing input"
