#!/usr/bin/env python3
"""The program driven as another program drives it.

Usage: interactive_test.py PROGRAM EDITLINE SCENARIO

EDITLINE is ON when the program was built with libedit.  SCENARIO is one of:

  pipe      standard input and output pipes: each answer can be read before
            standard input is closed

Exit status 0: passed; 77: skipped (the scenario needs what is not there).
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30.0   # seconds for any one answer (the sanitizer build is slow)
SKIP = 77


class Failure(Exception):
    pass


def pipe(program, editline, home):
    """Another program asks, reads the answer, then asks again: the answer
    must arrive while standard input is still open."""
    p = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, cwd=home)
    got = b""

    def read_until(text):
        nonlocal got
        end = time.time() + TIMEOUT
        while text not in got:
            left = end - time.time()
            if left <= 0 or not select.select([p.stdout], [], [], left)[0]:
                raise Failure("no answer %r while input is open; got %r" % (text, got))
            data = os.read(p.stdout.fileno(), 65536)
            if not data:
                raise Failure("output ended: %r" % got)
            got += data

    read_until(b"[1]")
    p.stdin.write(b"(+ 1 2)\n")
    p.stdin.flush()
    read_until(b"[1]3\n[2]")
    p.stdin.write(b"(progn (princ \"name? \") (read-line))\n")
    p.stdin.flush()
    read_until(b"name? ")
    p.stdin.write(b"Taro\n")
    p.stdin.flush()
    read_until(b'name? "Taro" ;\nNIL\n[3]')
    p.stdin.close()
    rest, err = p.stdout.read(), p.stderr.read()
    p.wait(timeout=TIMEOUT)
    if p.returncode != 0 or rest != b"" or err != b"":
        raise Failure("status %d, then %r, error %r" % (p.returncode, rest, err))


def main():
    program, editline, scenario = os.path.abspath(sys.argv[1]), sys.argv[2] == "ON", sys.argv[3]
    home = tempfile.mkdtemp(prefix="tanpopo-interactive-")
    try:
        result = globals()[scenario](program, editline, home)
    except Failure as e:
        print("FAIL %s: %s" % (scenario, e))
        return 1
    finally:
        shutil.rmtree(home, ignore_errors=True)
    if result == SKIP:
        print("SKIP %s" % scenario)
        return SKIP
    print("PASS %s" % scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
