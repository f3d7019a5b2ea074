#!/bin/sh
# Runs the benchmarks side by side with the Lisp systems that are installed
# and prints, as Markdown tables, the median wall times, the ratios, the peak
# resident memory and the start-up times.
#
# Usage: bench/compare.sh [BUILD-DIR [BENCHMARK...]]      (make compare)
#
#   BUILD-DIR   where the interpreter was built (default: build)
#   BENCHMARK   names of bench/*.lisp to run (default: all of them)
#
# Environment:
#   RUNS=5      timed runs of each program (the median is shown)
#   WARMUP=1    untimed runs before them
#   PEERS="picolisp clisp ecl sbcl"   the peers to compare with; those not
#               installed are skipped.  PEERS= runs tanpopo alone (make bench).
#
# The peers are what Debian packages:
#   apt-get install picolisp clisp ecl sbcl hyperfine time
# hyperfine times the runs (without it each program runs RUNS times under a
# simple clock); GNU time (/usr/bin/time) measures the peak memory (without
# it that table is left out).
#
# Each benchmark NAME is bench/NAME.lisp for tanpopo (typed at the prompt as
# it is), NAME.cl for CLISP, ECL and SBCL, and NAME.l for PicoLisp (float has
# none: PicoLisp has no floating-point numbers).  Every version prints
# "checksum N"; before timing anything the script checks that all of them
# print the same N.  The programs run in a scratch directory, where print
# writes its file and gen-load.sh writes the forms that load reads.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
[ $# -gt 0 ] && shift
program=$(cd "$build" && pwd)/tanpopo
runs=${RUNS:-5}
warmup=${WARMUP:-1}
peers=${PEERS-picolisp clisp ecl sbcl}

if [ ! -x "$program" ]; then
    echo "no interpreter at $program: run make build first" >&2
    exit 2
fi
if [ $# -gt 0 ]; then
    benchmarks=$*
else
    benchmarks=$(cd "$here" && ls ./*.lisp | sed 's|^\./||; s|\.lisp$||')
fi

# The command that runs benchmark $2 with implementation $1 (from the
# scratch directory), or nothing when that implementation has no version.
command_for() {
    case $1 in
        tanpopo) [ -f "$here/$2.lisp" ] && echo "'$program' < '$here/$2.lisp'" ;;
        picolisp) [ -f "$here/$2.l" ] && echo "pil '$here/$2.l'" ;;
        clisp) [ -f "$here/$2.cl" ] && echo "clisp -q -norc '$here/$2.cl'" ;;
        ecl) [ -f "$here/$2.cl" ] && echo "ecl --norc --shell '$here/$2.cl'" ;;
        sbcl) [ -f "$here/$2.cl" ] && echo "sbcl --script '$here/$2.cl'" ;;
    esac
    return 0
}

executable_for() {
    case $1 in
        picolisp) echo pil ;;
        *) echo "$1" ;;
    esac
}

systems=tanpopo
for p in $peers; do
    if command -v "$(executable_for "$p")" > /dev/null 2>&1; then
        systems="$systems $p"
    else
        echo "($p is not installed: skipped)" >&2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
sh "$here/gen-load.sh" "$work"
: > "$work/empty.cl"
echo '(bye)' > "$work/empty.l"
cd "$work"

checksum() {
    sh -c "$1" < /dev/null 2>&1 | grep -io 'checksum [-0-9.]*' | tail -1 | awk '{ print $2 }'
}

# 1. Every version of a benchmark prints the same checksum.
echo "Checking the checksums ..." >&2
bad=0
for b in $benchmarks; do
    want=$(checksum "$(command_for tanpopo "$b")")
    if [ -z "$want" ]; then
        echo "  $b: tanpopo printed no checksum" >&2
        bad=1
        continue
    fi
    line="  $b: $want"
    for s in $systems; do
        [ "$s" = tanpopo ] && continue
        c=$(command_for "$s" "$b")
        [ -n "$c" ] || continue
        got=$(checksum "$c")
        if [ "$got" != "$want" ]; then
            line="$line, $s printed '${got}'"
            bad=1
        fi
    done
    echo "$line" >&2
done
if [ "$bad" != 0 ]; then
    echo "The checksums differ: nothing was timed." >&2
    exit 1
fi

# 2. Median wall time in milliseconds of each command given, one per line.
# The commands run through a shell, whose own start hyperfine subtracts;
# with "direct" as the argument they run without one (for the start-up,
# which is too short to subtract anything from).
if command -v hyperfine > /dev/null 2>&1; then
    medians() {
        shell=
        [ "${1:-}" = direct ] && shell=-N
        set --
        while IFS= read -r c; do set -- "$@" "$c"; done
        hyperfine $shell --style none --warmup "$warmup" --runs "$runs" \
            --export-csv "$work/times.csv" "$@" > /dev/null || { echo "a run failed" >&2; exit 1; }
        awk -F, 'NR > 1 { printf "%.1f\n", $4 * 1000 }' "$work/times.csv"
    }
else
    echo "(hyperfine is not installed: a simple clock times the runs)" >&2
    medians() {
        while IFS= read -r c; do
            i=0
            while [ "$i" -lt "$warmup" ]; do sh -c "$c" < /dev/null > /dev/null 2>&1; i=$((i + 1)); done
            i=0
            while [ "$i" -lt "$runs" ]; do
                start=$(date +%s%N)
                sh -c "$c" < /dev/null > /dev/null 2>&1
                end=$(date +%s%N)
                echo $(((end - start) / 1000))
                i=$((i + 1))
            done | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f\n", t[int((NR + 1) / 2)] / 1000 }'
        done
    }
fi

# Peak resident memory in MB of one run of a command (its last program
# runs under GNU time directly, so the shell is not what is measured).
memory=yes
if [ -x /usr/bin/time ]; then
    peak_mb() {
        sh -c "exec /usr/bin/time -f '%M' -o '$work/peak' $1" < /dev/null > /dev/null 2>&1 || true
        awk '{ printf "%.1f", $1 / 1024 }' "$work/peak"
    }
else
    echo "(GNU time is not installed: no memory figures)" >&2
    memory=no
fi

header() {
    printf '| %s |' "$1"
    for s in $systems; do printf ' %s |' "$s"; done
    printf '\n|---|'
    for s in $systems; do printf -- '---|'; done
    printf '\n'
}

# One row: the label, then each system's figure; with ratios, the peer's
# figure divided by tanpopo's follows in brackets.
row() {
    label=$1 ratios=$2
    shift 2
    printf '| %s | %s |' "$label" "$1"
    base=$1
    shift
    for v in "$@"; do
        if [ "$v" = - ] || [ "$ratios" = no ]; then
            printf ' %s |' "$v"
        else
            printf ' %s (%s) |' "$v" "$(awk -v a="$v" -v b="$base" 'BEGIN { printf "%.2f", a / b }')"
        fi
    done
    printf '\n'
}

time_rows=""
memory_rows=""
for b in $benchmarks; do
    echo "Timing $b ..." >&2
    cmds=""
    for s in $systems; do
        c=$(command_for "$s" "$b")
        [ -n "$c" ] && cmds="$cmds$c
"
    done
    times=$(printf '%s' "$cmds" | medians)
    set --
    n=1
    for s in $systems; do
        if [ -n "$(command_for "$s" "$b")" ]; then
            set -- "$@" "$(echo "$times" | sed -n "${n}p")"
            n=$((n + 1))
        else
            set -- "$@" -
        fi
    done
    time_rows="$time_rows$(row "$b" yes "$@")
"
    if [ "$memory" = yes ]; then
        set --
        for s in $systems; do
            c=$(command_for "$s" "$b")
            if [ -n "$c" ]; then set -- "$@" "$(peak_mb "$c")"; else set -- "$@" -; fi
        done
        memory_rows="$memory_rows$(row "$b" no "$@")
"
    fi
done

echo "Timing the start-up ..." >&2
startup=$(for s in $systems; do
    case $s in
        tanpopo) echo "'$program'" ;;
        picolisp) echo "pil empty.l" ;;
        clisp) echo "clisp -q -norc empty.cl" ;;
        ecl) echo "ecl --norc --shell empty.cl" ;;
        sbcl) echo "sbcl --script empty.cl" ;;
    esac
done | medians direct)
# shellcheck disable=SC2086
set -- $startup

echo
echo "Median wall time in ms of $runs runs after $warmup warm-up run(s), process start included;"
echo "in brackets the peer's time divided by tanpopo's (above 1: tanpopo is faster)."
echo
header benchmark
printf '%s' "$time_rows"
row start-up yes "$@"
if [ "$memory" = yes ]; then
    echo
    echo "Peak resident memory in MB (one run)."
    echo
    header benchmark
    printf '%s' "$memory_rows"
fi
