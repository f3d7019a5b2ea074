#!/bin/sh
# both_ways.sh PROGRAM RUNNER TESTS-DIR SOURCE-DIR
# Types every input of the transcripts, the examples, the benchmarks and
# tests/differential into PROGRAM twice, with the code cache and the quiet
# collections and with TANPOPO_PLAIN=1 TANPOPO_RECYCLE=0 (the plain evaluator
# and allocator), each in a scratch directory of its
# own, and fails if any output or exit status differs.  Where a runaway
# recursion meets the guard, how deep a recursion may go and how a limit is
# reached depend on the native stack each way takes: inputs whose plain
# output reports the guard, and the transcripts of runaway recursion, depth
# and limits, are not compared.
set -u
program=$1
runner=$2
tests=$3
source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/inputs" "$work/failed"
"$runner" --extract-inputs "$work/inputs" "$tests"/transcripts/*.t > /dev/null || exit 2
rm -f "$work"/inputs/runaway* "$work"/inputs/depth-* "$work"/inputs/limits-*
for f in "$source"/examples/*.lisp "$source"/bench/*.lisp "$tests"/differential/*.lisp; do
    cp "$f" "$work/inputs/$(basename "$(dirname "$f")")-$(basename "$f")"
done

# One input both ways: run by xargs, several at a time.
cat > "$work/compare.sh" <<'SCRIPT'
#!/bin/sh
program=$1 source=$2 work=$3 input=$4
name=$(basename "$input")
dir=$(mktemp -d "$work/run.XXXXXX")
for mode in plain cache; do
    mkdir "$dir/$mode"
    case $name in bench-load.lisp) sh "$source/bench/gen-load.sh" "$dir/$mode" ;; esac
    if [ $mode = plain ]; then
        (cd "$dir/$mode" && TANPOPO_PLAIN=1 TANPOPO_RECYCLE=0 timeout 300 "$program" < "$input" > ../$mode.out 2>&1
         echo "status $?" >> ../$mode.out)
        grep -q "再帰が深すぎます" "$dir/plain.out" && { rm -rf "$dir"; exit 0; }
    else
        (cd "$dir/$mode" && timeout 300 "$program" < "$input" > ../$mode.out 2>&1
         echo "status $?" >> ../$mode.out)
    fi
done
if ! cmp -s "$dir/plain.out" "$dir/cache.out"; then
    { echo "differs: $name"; diff "$dir/plain.out" "$dir/cache.out" | head -20; } > "$work/failed/$name"
fi
rm -rf "$dir"
SCRIPT
jobs=$(nproc 2>/dev/null || echo 2)
ls "$work"/inputs/* | xargs -P "$jobs" -n 1 sh "$work/compare.sh" "$program" "$source" "$work"
if ls "$work"/failed/* > /dev/null 2>&1; then
    cat "$work"/failed/*
    exit 1
fi
echo "$(ls "$work/inputs" | wc -l) inputs: the fast layers and the plain evaluator and allocator agree"
