The file forms of the start-up library: load and with-open-file.

=== load evaluates the forms of a file without printing them
--- file defs.lsp
; a comment line
(defun sq (x) (* x x))
(setq a (sq 3)) ; a comment after a form
(setq b
  'done)
(print 'printed-by-the-file)
--- in
(load "defs.lsp")
a
b
(sq 5)
--- out
[1]
PRINTED-BY-THE-FILE T
[2]9
[3]DONE
[4]25
[5]
=== load of a name that cannot be opened yields nil
--- file defs.lsp
(setq a 1)
--- in
(load "missing.lsp")
(load 'defs.lsp)
(load 5)
--- out
[1]エラー: ファイルを開くことができません。
NIL
[2]エラー: ファイルを開くことができません。
NIL
[3]NIL
[4]
=== a form that reads as nil ends the load like the end of the file
--- file stop.lsp
(setq c 1)
()
(setq d 2)

--- file empty.lsp
; nothing but a comment

--- in
(load "stop.lsp")
c
d
(load "empty.lsp")
(open "stop.lsp")
--- out
[1]T
[2]1
[3]エラー: その変数には代入されていません
[4]T
[5]1
[6]
=== a failing form ends the load with no value and leaves the stream open
--- file bad.lsp
(setq e 1)
(car 5)
(setq g 2)

--- in
(load "bad.lsp")
e
g
(open "bad.lsp")
--- out
[1]エラー: 文法エラー
[2]1
[3]エラー: その変数には代入されていません
[4]2
[5]
=== a loaded file can load another
--- file outer.lsp
(load "inner.lsp")
(setq o (+ i 1))

--- file inner.lsp
(setq i 41)
--- in
(load "outer.lsp")
(list o i)
--- out
[1]T
[2](42 41)
[3]
=== with-open-file yields its last value and closes the stream
--- in
(with-open-file (s "w.txt" :direction :output) (print 'hello s) (print '(1 "two") s) 42)
(with-open-file (s "w.txt") (list (read s) (read s) (read s nil 'end)))
(with-open-file (s "w.txt") (read-line s) (read-line s))
(with-open-file (s "w.txt") s)
(open "w.txt")
(macroexpand '(with-open-file (s "f" :direction :output) (print 1 s)))
--- expect-file w.txt esc
\r\nHELLO \r\n(1 "two") 
--- out
[1]42
[2](HELLO (1 "two") END)
[3]"HELLO " ;
NIL
[4]1
[5]1
[6](LET ((S (OPEN "f" :DIRECTION :OUTPUT))) (IF (NULL S) NIL (PROG1 (PROGN (PRINT 1 S)) (CLOSE S))))
[7]
=== with-open-file of a file that cannot be opened yields nil
--- in
(with-open-file (s "missing.txt") (print 'never))
(with-open-file (s 5) (print 'never))
--- out
[1]エラー: ファイルを開くことができません。
NIL
[2]NIL
[3]
=== a failing body leaves the stream of with-open-file open
--- file r.txt
(a b)
--- in
(with-open-file (s "r.txt") (car 5))
(with-open-file (s "r.txt") (list s (read s)))
--- out
[1]エラー: 文法エラー
[2](2 (A B))
[3]
