#!/bin/sh
# Installs the build into a temporary prefix, runs the installed program and
# renders both manual pages with man (or groff).  Skipped (77) when neither
# man nor groff is there.
# Usage: install_test.sh CMAKE BUILD-DIR
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tanpopo-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" > /dev/null
for f in bin/tanpopo share/man/man1/tanpopo.1 share/man/ja/man1/tanpopo.1; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
answer=$(printf '(+ 1 2)\n' | "$prefix/bin/tanpopo" | sed -n 3p)
[ "$answer" = "[1]3" ] || fail "the installed program answered '$answer'"

# The page renders without a warning, under its name, with its sections.
render() {
    if command -v man > /dev/null 2>&1; then
        LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$1"
    else
        LC_ALL=C.UTF-8 groff -Kutf8 -Tutf8 -man "$1"
    fi
}
if ! command -v man > /dev/null 2>&1 && ! command -v groff > /dev/null 2>&1; then
    echo "SKIP: neither man nor groff to render the manual page"
    exit 77
fi
check() {
    page=$1
    shift
    render "$page" > "$prefix/page.txt" 2> "$prefix/warnings.txt" || fail "cannot render $page"
    [ -s "$prefix/warnings.txt" ] && fail "$page: $(cat "$prefix/warnings.txt")"
    for text in "$@"; do
        grep -q -- "$text" "$prefix/page.txt" || fail "$page: no '$text' in the rendered page"
    done
}
check "$prefix/share/man/man1/tanpopo.1" "TANPOPO(1)" "tanpopo \[-i\] \[file...\]" \
    "EXIT STATUS" "\.tanpopo_history" "32 bits" "no comments"
check "$prefix/share/man/ja/man1/tanpopo.1" "TANPOPO(1)" "終了状態" "32 ビット" "注釈は書けません"
if command -v man > /dev/null 2>&1; then
    found=$(man -M "$prefix/share/man" -w tanpopo)
    [ "$found" = "$prefix/share/man/man1/tanpopo.1" ] || fail "man finds '$found'"
fi
echo "installed and rendered in $prefix"
