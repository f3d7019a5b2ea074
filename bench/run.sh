#!/bin/sh
# Runs the benchmarks: start-up to (BYE), then every bench/*.lisp program.
# Prints the wall time (best of several runs) and the peak resident memory.
# Usage: bench/run.sh [BUILD-DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
program=$(cd "$build" && pwd)/tanpopo
runs=${RUNS:-5}

now() { date +%s%N; }

# best wall time in milliseconds of $runs runs of the program on file $1
best_ms() {
    best=""
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(now)
        "$program" < "$1" > /dev/null
        end=$(now)
        t=$(( (end - start) / 1000 ))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
        i=$((i + 1))
    done
    printf '%d.%03d' $((best / 1000)) $((best % 1000))
}

peak_kb() {
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f %M "$program" < "$1" 2>&1 > /dev/null | tail -1
    else
        echo "?"
    fi
}

bye=$(mktemp)
echo '(bye)' > "$bye"
printf '%-24s %10s ms %10s KB\n' "start-up" "$(best_ms "$bye")" "$(peak_kb "$bye")"
rm -f "$bye"

# Reading 1 MB files: forms with load, lines with READ-LINE.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { for (i = 0; i < 12000; i++)
    printf "(setq x (quote (a b \"c; d\" #\\; (e f) %d)))  ; comment\n", i }' > "$work/forms.lisp"
awk 'BEGIN { for (i = 0; i < 16000; i++)
    printf "a line with \"quotes\" and \\ backslashes %d\r\n", i }' > "$work/lines.txt"
echo "(load \"$work/forms.lisp\")" > "$work/load.in"
cat > "$work/lines.in" <<LISP
(setq s (open "$work/lines.txt"))
(setq n 0)
(loop (if (multiple-value-bind (line end) (read-line s) end) (return n)) (setq n (+ n 1)))
LISP
printf '%-24s %10s ms %10s KB\n' "load 1 MB of forms" "$(best_ms "$work/load.in")" "$(peak_kb "$work/load.in")"
printf '%-24s %10s ms %10s KB\n' "read-line 1 MB" "$(best_ms "$work/lines.in")" "$(peak_kb "$work/lines.in")"

# The programs run in the scratch directory: print writes its file there and
# load reads the forms written for it.
sh "$here/gen-load.sh" "$work"
cd "$work"
for f in "$here"/*.lisp; do
    [ -e "$f" ] || continue
    printf '%-24s %10s ms %10s KB\n' "$(basename "$f" .lisp)" "$(best_ms "$f")" "$(peak_kb "$f")"
done
