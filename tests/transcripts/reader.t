The parser: what typed text reads as, shown through QUOTE and the readable
printer.

=== lists, dotted pairs and dotted tails
--- in
(quote ())
(quote ( ))
(quote (a))
(quote (a . b))
(quote (a (b) . 3))
(quote (a  .  b))
(quote (a . b c))
(quote (a . (b c)))
(quote (a . b . c))
(quote (a .b))
(quote (a .5))
(quote (a.b))
(quote ( . x))
(quote (. x))
(quote (  a   b  ))
--- out
[1]NIL
[2]NIL
[3](A)
[4](A . B)
[5](A (B) . 3)
[6](A . B)
[7](A . B)
[8](A B C)
[9](A . B)
[10](A .B)
[11](A 0.5)
[12](A.B)
[13]X
[14]X
[15](A B)
[16]
=== the empty name after a dot
--- in
(quote (a . ))
(cdr (quote (a . )))
(symbolp (cdr (quote (a . ))))
(eq (cdr (quote (a . ))) (cdr (quote (b . ))))
--- out
[1](A . )
[2]
[3]T
[4]T
[5]
=== symbols and keyword symbols
--- in
(quote abc)
(quote Abc-Def)
(quote 1+)
(quote 1-)
(quote +5)
(quote -)
(quote -a)
:key
:
(quote (a"b c"d e))
(quote 日本)
--- out
[1]ABC
[2]ABC-DEF
[3]1+
[4]1-
[5]+5
[6]-
[7]-A
[8]:KEY
[9]:
[10](A"b c"D E)
[11]日本
[12]
=== integers: a leading digit makes a number whatever follows
--- in
(quote 12)
(quote -7)
(quote 00012)
(quote 12AB)
(quote 1-2)
(quote 2+)
(quote 1.)
(quote 1.E5)
(quote 1E)
(quote -0)
(quote 2147483647)
(quote -2147483648)
--- out
[1]12
[2]-7
[3]12
[4]12
[5]1
[6]2
[7]1
[8]1
[9]1
[10]0
[11]2147483647
[12]-2147483648
[13]
=== integers beyond 32 bits read as the nearest 32-bit value
--- in
(quote 2147483648)
(quote 99999999999999999999)
(quote -2147483649)
--- out
[1]2147483647
[2]2147483647
[3]-2147483648
[4]
=== floats
--- native-only valgrind computes long double in double precision
--- in
(quote 1.5)
(quote .5)
(quote -.5)
(quote 1e3)
(quote 1E+3)
(quote 1e-3)
(quote -2e2)
(quote 1.5e3)
(quote 3.14159265358979)
(quote 1.5.6)
(quote 1e+)
(quote 1e5000)
--- out
[1]1.5
[2]0.5
[3]-0.5
[4]1000.0
[5]1000.0
[6]0.001
[7]-200.0
[8]1500.0
[9]3.14159265358979
[10]1.5
[11]1.0
[12]inf.0
[13]
=== ratios are reduced, and collapse to integers
--- in
(quote 2/4)
(quote -6/4)
(quote 4/2)
(quote 6/3)
(quote 0/7)
(quote -0/7)
(quote 0/0)
(quote 1/2X)
(quote 2/-4)
(quote 0/abc)
(quote 35/64)
(quote -2147483648/2)
(quote -2147483648/3)
(quote 2147483647/2147483647)
(quote (1/2 . 3/4))
--- out
[1]1/2
[2]-3/2
[3]2
[4]2
[5]0
[6]0
[7]0
[8]1/2
[9]2
[10]0
[11]35/64
[12]-1073741824
[13]-2147483648/3
[14]1
[15](1/2 . 3/4)
[16]
=== a zero denominator ends the program
--- in
(quote a)
1/0
(quote b)
--- out
[1]A
[2]エラー: 0で割りました。

--- status 0
=== a zero denominator inside a list ends the program too
--- in
(quote (1 2 -5/0))
(quote b)
--- out
[1]エラー: 0で割りました。

=== every element that cannot be read says so before the list fails
--- in
(quote (1/0 (2 3/0) . 4/0))
(quote b)
--- out
[1]エラー: 0で割りました。
エラー: 0で割りました。
エラー: 0で割りました。

=== characters take exactly one byte after #\
--- in
(quote #\a)
(quote #\A)
(quote #\space)
(quote (#\  a))
(quote (#\( #\) #\" #\;))
(quote #\\)
--- out
[1]#\a
[2]#\A
[3]#\s
[4](#\  A)
[5](#\( #\) #\" #\;)
[6]#\\
[7]
=== a lone #\ at the very end of input is a symbol
--- in noeol
#\
--- out
[1]エラー: その変数には代入されていません
[2]
=== #\ at the end of a line takes the line feed, and the rest of its token is ignored
--- in
(quote (#\
a))
--- out esc
[1](#\\\n)\n[2]
=== strings keep their case and decode backslashes
--- in
"Ab c"
""
"a\"b\\c"
"x\ny"
"ab"cd
(quote ("a)" b))
--- out
[1]"Ab c"
[2]""
[3]"a\"b\\c"
[4]"xny"
[5]"ab"
[6]("a)" B)
[7]
=== a backslash escapes exactly the next byte, so an escaped backslash can end a string
--- in
"a\\"
(setq p "C:\\dir\\")
(length p)
(char p 6)
(list "x\\" 'y "\\\\" "\\\"" 'z)
'("a\\" b ("c\\") . "d\\")
(length '("\\" "\\"))
--- out
[1]"a\\"
[2]"C:\\dir\\"
[3]7
[4]#\\
[5]("x\\" Y "\\\\" "\\\"" Z)
[6]("a\\" B ("c\\") . "d\\")
[7]2
[8]
=== only the first expression of a text is read
--- in
(setq abc 5)
abc(def)
(quote x) (quote y)
--- out
[1]5
[2]5
[3]X
[4]
