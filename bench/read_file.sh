#!/bin/sh
# read_file.sh - time reading a 1 MB file form by form with READ and line by
# line with READ-LINE.  Usage: bench/read_file.sh [BUILD-DIR]
# Until the control forms can loop, the reads are typed at the top level,
# one prompt per read; the printed results are discarded.
set -e
build=${1:-build}
program=$(cd "$build" && pwd)/tanpopo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - <<'PY'
small = '(defun f (x y) (cond ((null x) y) (t (cons (car x) "a; b" #\; (f (cdr x) y)))))  ; c\n'
large = '(' + ' '.join(['ab'] * 6300) + ')\n'
line = 'a line with "quotes" and \\ backslashes, ended as files are\r\n'
with open('small', 'w') as f: f.write(small * (1_000_000 // len(small)))
with open('large', 'w') as f: f.write(large * (1_000_000 // len(large)))
with open('lines', 'w') as f: f.write(line * (1_000_000 // len(line)))
def script(name, path, form, count):
    with open(name, 'w') as f:
        f.write('(setq s (open "%s"))\n' % path)
        f.write((form + '\n') * (count + 1))
script('small.in', 'small', '(length (read s nil))', 1_000_000 // len(small))
script('large.in', 'large', '(length (read s nil))', 1_000_000 // len(large))
script('lines.in', 'lines', '(length (read-line s))', 1_000_000 // len(line))
PY

for case in small large lines; do
    start=$(date +%s.%N)
    "$program" < "$case.in" > /dev/null
    end=$(date +%s.%N)
    printf '%-6s %s s\n' "$case" "$(echo "$end - $start" | bc)"
done
