The printing built-ins PRINT, PRIN1, PRINC, TERPRI and SPACES, on the
terminal and to files.

=== on the terminal
--- in
(print 'a)
(prin1 "a\"b")
(princ "a\"b")
(prin1 #\a)
(princ #\a)
(prin1 '(a "s" #\c . 1/2))
(princ '(a "s" #\c . 1/2))
(terpri)
(spaces 3)
(spaces 0)
(print 1.0)
--- out
[1]
A A
[2]"a\"b""a\"b"
[3]a"b"a\"b"
[4]#\a#\a
[5]a#\a
[6](A "s" #\c . 1/2)(A "s" #\c . 1/2)
[7](A s c . 1/2)(A "s" #\c . 1/2)
[8]
T
[9]   T
[10]T
[11]
1.0 1.0
[12]
=== wrong arguments
--- in
(print)
(prin1)
(princ)
(spaces)
(spaces -1)
(spaces 1.0)
(spaces 'a)
(print (car nil))
(print 1 (car nil))
(spaces (car nil))
(spaces 2 (car nil))
(terpri (car nil))
(print 1 2 3)
--- out
[1]エラー: 文法エラー
[2]エラー: 文法エラー
[3]エラー: 文法エラー
[4]エラー: 文法エラー
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]エラー: 文法エラー
[9]エラー: 文法エラー
[10]エラー: 文法エラー
[11]エラー: 文法エラー
[12]エラー: 文法エラー
[13]エラー: 文法エラー
[14]
=== to a file, lines end in a carriage return and a line feed
--- in
(setq o (open "out" :direction :output))
(print 1 o)
(print 2 o)
(prin1 "a\"b" o)
(princ "a\"b" o)
(terpri o)
(spaces 3 o)
(spaces 0 o)
(princ #\a o)
(prin1 #\a o)
(print '(x (y) nil . z) o)
(prin1 1.5 o)
(close o)
--- out
[1]1
[2]1
[3]2
[4]"a\"b"
[5]"a\"b"
[6]T
[7]T
[8]T
[9]#\a
[10]#\a
[11](X (Y) NIL . Z)
[12]1.5
[13]T
[14]
--- expect-file out esc
\r\n1 \r\n2 "a\\"b"a"b\r\n   a#\\a\r\n(X (Y) NIL . Z) 1.5
=== what print wrote reads back by line
--- in
(setq o (open "out" :direction :output))
(print 1 o)
(print 2 o)
(close o)
(setq s (open "out"))
(read-line s)
(read-line s)
(read-line s)
(read-line s)
--- out
[1]1
[2]1
[3]2
[4]T
[5]1
[6]"" ;
NIL
[7]"1 " ;
NIL
[8]"2 " ;
T
[9]"" ;
T
[10]
--- expect-file out esc
\r\n1 \r\n2 
=== arrays other than strings are refused in the readable form to a file
--- in
(setq o (open "out" :direction :output))
(prin1 (set-array '(1 nil 7 8)) o)
(print (set-array '(2 nil 7 8)) o)
(terpri o)
(prin1 (cons 'a (cons (set-array '(1 nil 7)) '(b))) o)
(prin1 (cons 'a (set-array '(1 nil 7))) o)
(prin1 (cons 'a (set-array '(1 character #\s))) o)
(terpri o)
(princ (set-array '(1 nil 7 8)) o)
(princ (cons 'a (set-array '(1 nil 7))) o)
(close o)
--- out
[1]1
[2]エラー: 配列はファイルに出力できません
#A(7 8) 
[3]エラー: 配列はファイルに出力できません
#2A(7 8) 
[4]T
[5]エラー: 配列はファイルに出力できません
(A #A(7) B)
[6]エラー: 配列はファイルに出力できません
(A . #A(7) )
[7](A . "s")
[8]T
[9]#A(7 8) 
[10](A . #A(7) )
[11]T
[12]
--- expect-file out esc
\r\n \r\n(A B)(A )(A . "s")\r\n#A(7 8) (A . #A(7) )
=== everything is written when the program ends without close
--- in
(setq o (open "out" :direction :output))
(princ "kept" o)
(bye)
--- out
[1]1
[2]"kept"
[3]
--- expect-file out
kept
