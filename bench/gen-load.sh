#!/bin/sh
# Writes the file the load benchmark reads, 40,000 forms (about 1 MB):
# load-forms.lisp for tanpopo and Common Lisp, load-forms.l for PicoLisp
# (whose comments start with "#"), in the directory given (default: here).
set -eu
dir=${1:-.}
for dialect in lisp l; do
    if [ "$dialect" = l ]; then comment='#'; else comment=';'; fi
    awk -v c="$comment" 'BEGIN {
        for (i = 0; i < 40000; i++) {
            if (i % 4 == 0)
                printf "(setq x \047(item %d \"a string\" (a b) end))  %s form %d\n", i, c, i
            else
                printf "(setq n (+ n %d))\n", i % 97
        }
    }' > "$dir/load-forms.$dialect"
done
