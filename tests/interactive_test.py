#!/usr/bin/env python3
"""The program driven as a person and as another program drive it.

Usage: interactive_test.py PROGRAM EDITLINE SCENARIO

EDITLINE is ON when the program was built with libedit.  SCENARIO is one of:

  terminal  a session on a pseudo-terminal, typed key by key: editing with the
            cursor keys, Home and End, recalling with Up, UTF-8 text edited as
            characters, a pasted definition, Ctrl-C in an endless loop, in
            READ-LINE and at the prompt, a typo like 1/0, hints on standard
            error, Ctrl-D at the end
  history   the history of one session recalled with Up in the next
  locale    a locale with a decimal comma changes no number read or written
  tee       standard input a terminal, standard output a pipe: no editor
            codes on standard output, Ctrl-C still stops a form
  pipe      standard input and output pipes: each answer can be read before
            standard input is closed
  version   --version names the line editor the build has

Exit status 0: passed; 77: skipped (the scenario needs what is not there).
"""
import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

TIMEOUT = 30.0   # seconds for any one answer (the sanitizer build is slow)
SKIP = 77


class Failure(Exception):
    pass


class Session:
    """The program on a pseudo-terminal (standard input, and standard output
    unless stdout_pipe), with standard error on a pipe of its own."""

    def __init__(self, program, home, env=None, stdout_pipe=False, editline=False):
        self.editline = editline
        err_r, err_w = os.pipe()
        out_r, out_w = os.pipe() if stdout_pipe else (None, None)
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                       "HOME": home, "TERM": "xterm", "LANG": "C.UTF-8"}
        environment.update(env or {})
        pid, fd = pty.fork()
        if pid == 0:
            os.dup2(err_w, 2)
            if out_w is not None:
                os.dup2(out_w, 1)
            os.chdir(home)
            os.execve(program, [program], environment)
        os.close(err_w)
        if out_w is not None:
            os.close(out_w)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 100, 0, 0))
        self.pid, self.fd, self.err_fd, self.out_fd = pid, fd, err_r, out_r
        self.screen = b""     # what the terminal received
        self.out = b""        # standard output, when it is a pipe
        self.err = b""
        self.mark = 0         # expect() looks at what came after this
        self.status = None

    def pump(self, seconds):
        end = time.time() + seconds
        fds = [f for f in (self.fd, self.err_fd, self.out_fd) if f is not None]
        while fds:
            left = end - time.time()
            if left <= 0:
                return
            ready, _, _ = select.select(fds, [], [], left)
            if not ready:
                return
            for f in ready:
                try:
                    data = os.read(f, 65536)
                except OSError:
                    data = b""
                if not data:
                    fds.remove(f)
                elif f == self.fd:
                    self.screen += data
                elif f == self.err_fd:
                    self.err += data
                else:
                    self.out += data
            return

    def stream(self, which):
        if which == "screen":
            # bracketed paste is turned on and off around each read
            return self.screen.replace(b"\x1b[?2004h", b"").replace(b"\x1b[?2004l", b"")
        return {"out": self.out, "err": self.err}[which]

    def expect(self, text, which="screen"):
        """Waits until `text` has arrived after the mark; moves the mark past it."""
        wanted = text.encode() if isinstance(text, str) else text
        end = time.time() + TIMEOUT
        while True:
            data = self.stream(which)
            at = data.find(wanted, self.mark if which == "screen" else 0)
            if at >= 0:
                if which == "screen":
                    self.mark = at + len(wanted)
                return
            if time.time() > end:
                raise Failure("waited for %r on %s; it has:\n%r" % (wanted, which, data[-600:]))
            self.pump(0.05)

    def wait_editor(self):
        """Waits until the line editor has the terminal (canonical mode off).
        A key typed ahead of that is the terminal's own: it echoes an escape
        sequence as text and takes Ctrl-D as end of file, so the keys only
        the editor understands wait for it, as a person waits for the prompt
        of a slow machine."""
        end = time.time() + TIMEOUT
        while termios.tcgetattr(self.fd)[3] & termios.ICANON:
            if time.time() > end:
                raise Failure("the line editor never took the terminal:\n%r"
                              % self.screen[-600:])
            self.pump(0.01)

    def type(self, keys, pause=0.01):
        """Sends the keys, one write per key, as a person's typing arrives;
        with the line editor, an editing key or Ctrl-D waits for it."""
        for key in keys:
            if self.editline and isinstance(key, str) and (key.startswith("\x1b") or key == CTRL_D):
                self.wait_editor()
            os.write(self.fd, key.encode() if isinstance(key, str) else key)
            time.sleep(pause)
            self.pump(0)

    def answer(self, line, value):
        """Types a line and Enter, and waits for its value on a line of its own."""
        self.type(list(line) + ["\r"])
        self.expect("\r\n" + value + "\r\n")

    def wait(self):
        end = time.time() + TIMEOUT
        while self.status is None:
            self.pump(0.05)
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done == self.pid:
                self.status = status
            elif time.time() > end:
                os.kill(self.pid, signal.SIGKILL)
                raise Failure("the program did not end:\n%r" % self.screen[-600:])
        self.pump(0.2)
        return os.waitstatus_to_exitcode(self.status)


LEFT, RIGHT, UP = "\x1b[D", "\x1b[C", "\x1b[A"
HOME_KEY, END_KEY, DELETE = "\x1b[H", "\x1b[F", "\x1b[3~"
HOME_KEY2, END_KEY2 = "\x1b[1~", "\x1b[4~"
BACKSPACE, CTRL_C, CTRL_D = "\x7f", "\x03", "\x04"


def interrupt_loop(s, form):
    """Starts an endless form, lets it run, then Ctrl-C."""
    s.type(list(form) + ["\r"])
    s.expect("\r\n")
    time.sleep(0.5)
    s.type([CTRL_C])
    s.expect("エラー: 中断しました\r\n")


def terminal(program, editline, home):
    s = Session(program, home, editline=editline)
    s.expect("[1]")
    s.answer("(defun sq (x) (* x x))", "SQ")
    if editline:
        # cdr typed, then Home, past "(", three Deletes, car, End, Enter
        s.type(list("(cdr (quote (a b)))") + [HOME_KEY, RIGHT, DELETE, DELETE, DELETE]
               + list("car") + [END_KEY, "\r"])
        s.expect("\r\nA\r\n")
        # the line again with Up, edited in the middle: (car (quote (a b c)))
        s.type([UP, END_KEY2] + [LEFT] * 3 + list(" c") + [HOME_KEY2, RIGHT] + [DELETE] * 3
               + list("cdr") + ["\r"])
        s.expect("\r\n(B C)\r\n")
        # UTF-8 edited as characters: Backspace and Left take a whole character
        s.type(list('(length "日本語x")') + [LEFT, LEFT, BACKSPACE, LEFT, BACKSPACE, "\r"])
        s.expect("\r\n6\r\n")
        # a pasted definition over two lines arrives whole, with Enter
        s.type(["\x1b[200~(defun cube (x)\r  (* x (sq x)))\r\x1b[201~", "\r"])
        s.expect("\r\nCUBE\r\n")
        s.answer("(cube 3)", "27")
        # two pasted forms: the second is read without asking the editor
        s.type(["\x1b[200~(+ 1 2)\r(cube 2)\x1b[201~", "\r"])
        s.expect("\r\n3\r\n")
        s.expect("8\r\n")
        # READ-LINE after a question on the same line, edited
        s.type(list('(progn (princ "name? ") (read-line))') + ["\r"])
        s.expect("name? ")
        s.type(list("Hanako") + [LEFT, LEFT, "X", "\r"])
        s.expect('\r\n"HanaXko" ;\r\nNIL\r\n')
    interrupt_loop(s, "(loop (setq n 1))")
    s.answer("(sq 12)", "144")
    s.answer("1/0", "エラー: 0で割りました。")
    s.answer("(sq 5)", "25")
    # Ctrl-C at the prompt drops the text typed so far, over lines too
    s.type(list("(car 'zzz") + [CTRL_C])
    s.answer("(+ 1 2)", "3")
    s.type(list("(+ 1") + ["\r"] + list("  2)") + ["\r"])
    s.expect("\r\n3\r\n")
    s.type(list("(+ 1") + ["\r", CTRL_C])
    s.answer("(+ 5 5)", "10")
    # Ctrl-C breaks READ-LINE waiting for its line; the definitions stay
    interrupt_loop(s, "(read-line)")
    s.answer("(sq 2)", "4")
    s.type(list("(read)") + ["\r"] + list("(a b)") + ["\r"])
    s.expect("\r\n(A B)\r\n")
    # a hint on standard error names what the message refers to
    s.answer("sqq", "エラー: その変数には代入されていません")
    s.expect("  → SQQ\n", "err")
    s.answer("(sqr 2)", "エラー: 未定義の関数またはマクロです")
    s.expect("  → SQR\n", "err")
    # an open string after a complete expression: the session goes on
    s.type(list('(sq 1) "abc') + ["\r"])
    s.answer("(sq 6)", "36")
    s.type([CTRL_D])
    status = s.wait()
    if status != 0:
        raise Failure("status %d after Ctrl-D" % status)
    if not s.screen.endswith(b"\r\n"):
        raise Failure("no line break after Ctrl-D: %r" % s.screen[-80:])
    if s.err.replace(b"  \xe2\x86\x92 SQQ\n", b"").replace(b"  \xe2\x86\x92 SQR\n", b""):
        raise Failure("unexpected standard error: %r" % s.err)


def history(program, editline, home):
    if not editline:
        return SKIP
    s = Session(program, home, editline=editline)
    s.expect("[1]")
    s.answer("(list 'first 1)", "(FIRST 1)")
    s.answer("(list 'second 2)", "(SECOND 2)")
    s.type([CTRL_D])
    s.wait()
    path = os.path.join(home, ".tanpopo_history")
    mode = os.stat(path).st_mode & 0o777
    if mode != 0o600:
        raise Failure("history file mode %o" % mode)
    s = Session(program, home, editline=editline)
    s.expect("[1]")
    s.type([UP, UP, "\r"])
    s.expect("\r\n(FIRST 1)\r\n")
    s.type([UP, "\r"])              # the line just run is the newest entry
    s.expect("\r\n(FIRST 1)\r\n")
    s.type([CTRL_D])
    if s.wait() != 0:
        raise Failure("status after Ctrl-D")


def locale(program, editline, home):
    """Under a locale whose decimal separator is a comma, numbers are read
    and written as everywhere else; only the character type follows it."""
    localedef = shutil.which("localedef")
    if not localedef or not os.path.exists("/usr/share/i18n/locales/de_DE"):
        return SKIP
    path = os.path.join(home, "locales")
    os.mkdir(path)
    subprocess.run([localedef, "-i", "de_DE", "-f", "UTF-8", os.path.join(path, "de_DE.UTF-8")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = {"LOCPATH": path, "LC_ALL": "de_DE.UTF-8"}
    check = subprocess.run(["locale", "decimal_point"], env=dict(os.environ, **env),
                           capture_output=True, text=True)
    if check.stdout.strip() != ",":
        return SKIP
    s = Session(program, home, env)
    s.expect("[1]")
    s.answer("(+ 1.5 2.25)", "3.75")
    s.answer("(/ 1 4.0)", "0.25")
    s.answer("(* 3 0.5)", "1.5")
    s.answer("3.0", "3.0")
    if editline:
        s.type(list('(length "äöx")') + [LEFT, LEFT, BACKSPACE, LEFT, BACKSPACE, "\r"])
        s.expect("\r\n2\r\n")
    s.type([CTRL_D])
    if s.wait() != 0:
        raise Failure("status after Ctrl-D")


def tee(program, editline, home):
    s = Session(program, home, stdout_pipe=True)
    s.expect("[1]", "out")
    s.type(list("(+ 1 2)") + ["\r"])
    s.expect("[1]3\n[2]", "out")
    s.type(list("(loop (setq n 1))") + ["\r"])
    time.sleep(0.5)
    s.type([CTRL_C])
    s.expect("エラー: 中断しました\n[3]", "out")
    s.type(list("(* 6 7)") + ["\r"])
    s.expect("[3]42\n[4]", "out")
    s.type([CTRL_D])
    if s.wait() != 0:
        raise Failure("status after Ctrl-D")
    if b"\x1b" in s.out:
        raise Failure("terminal codes on standard output: %r" % s.out)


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


def version(program, editline, home):
    out = subprocess.run([program, "--version"], capture_output=True, text=True)
    expected = "line editing: libedit" if editline else "line editing: none (built without libedit)"
    lines = out.stdout.splitlines()
    if out.returncode != 0 or len(lines) != 3 or lines[2] != expected or out.stderr:
        raise Failure("--version: %d %r %r" % (out.returncode, out.stdout, out.stderr))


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
