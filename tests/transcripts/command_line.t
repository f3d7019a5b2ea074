The command line: scripts (tanpopo FILE...), loading before the session
(tanpopo -i FILE...), --help and the usage.  A script prints only what the
program prints; where it stopped goes to standard error.

=== a script runs to its end: comments, no banner, no prompts, no values
--- file prog.lisp
; squares, printed one per line
(defun sq (x) (* x x))   ; a comment after a form
(dolist (i '(1 2 3))
  ; a comment inside a form
  (print (sq i)))
(princ "a ; in a string is no comment")
nil
(terpri)
(princ #\;)
--- args prog.lisp
--- in noeol
--- out raw

1 
4 
9 a ; in a string is no comment
;
=== the first form that fails ends the script with status 1 and says where
--- file prog.lisp
(print 'before)

  ; the form below fails
  (car
     5)
(print 'never)
--- args prog.lisp
--- in noeol
--- out raw

BEFORE エラー: 文法エラー

--- err
prog.lisp:4: この式で止まりました
--- status 1
=== a list left open at the end of the script is an error, not the end
--- file prog.lisp
(print 1)
(print (+ 1
  2)
--- args prog.lisp
--- in noeol
--- out raw

1 エラー: 括弧の数が合いません。

--- err
prog.lisp:2: この式で止まりました
--- status 1
=== a text the reader refuses stops the script where it stands
--- file ratio.lisp
(print 1)
1/0
(print 2)
--- args ratio.lisp
--- in noeol
--- out raw

1 エラー: 0で割りました。

--- err
ratio.lisp:2: この式で止まりました
--- status 1
=== a surplus ) is refused by the stream reader
--- file bracket.lisp
(print 1)
 ) (print 2)
--- args bracket.lisp
--- in noeol
--- out raw

1 エラー: )が多すぎます。

--- err
bracket.lisp:2: この式で止まりました
--- status 1
=== several files run in order as one program; BYE ends it with status 0
--- file lib.lisp
(defun twice (x) (* 2 x))
--- file main.lisp
(print (twice 21))
(bye)
(print 'never)
--- file unused.lisp
(print 'never)
--- args lib.lisp main.lisp unused.lisp
--- in noeol
--- out raw

42 
=== a script reads its standard input with READ and READ-LINE
--- file ask.lisp
(setq name (read-line))
(setq n (read))
(princ name)
(print (* n n))
--- args ask.lisp
--- in
Hanako
12
--- out raw
Hanako
144 
=== -i loads the files, then the session runs on standard input
--- file lib.lisp
; a library
(defun sq (x) (* x x))
(princ "loaded")
(terpri)
--- args -i lib.lisp
--- in
(sq 7)
--- out raw
loaded
tanpopo Kotorin for Linux vesion1.02
(c) 2026 the tanpopo developers
[1]49
[2]
=== -i stops loading at a failing form and starts the session all the same
--- file a.lisp
(defun one () 1)
(undefined-function)
(defun two () 2)
--- file b.lisp
(defun three () 3)
--- args -i a.lisp b.lisp
--- in
(one)
(three)
--- out raw
エラー: 未定義の関数またはマクロです
tanpopo Kotorin for Linux vesion1.02
(c) 2026 the tanpopo developers
[1]1
[2]エラー: 未定義の関数またはマクロです
[3]
--- err
a.lisp:2: この式で止まりました
=== a file that cannot be read is a command-line mistake: status 2
--- args missing.lisp
--- in noeol
--- out raw
--- err
tanpopo: ファイルを読むことができません: missing.lisp
--- status 2
=== after --, a name that starts with - is a file
--- file -x.lisp
(princ "ran")
--- args -- -x.lisp
--- in noeol
--- out raw
ran
=== --help
--- args --help
--- in noeol
--- out raw
usage: tanpopo [-i] [FILE...]
       tanpopo --help | --version

The tanpopo Lisp interpreter.  Without FILE it reads forms typed at the
prompt [1], [2], ... and prints each value.  With FILE it runs the files
as one script (";" starts a comment), printing only what the program
prints; the status is 0 at the end and 1 at the first form that fails.

  -i          load the FILEs, then start the interactive session
  -h, --help  print this help and exit
  --version   print the version and exit

At a terminal: line editing and history (~/.tanpopo_history), Ctrl-C
stops the running form, Ctrl-D at an empty prompt ends the session.
See tanpopo(1).

=== an unknown option prints the usage on standard error: status 2
--- args -x prog.lisp
--- in noeol
--- out raw
--- err
tanpopo: 知らないオプションです: -x
usage: tanpopo [-i] [FILE...]
       tanpopo --help | --version
--- status 2
