Prefix rewriting: #'x, 'x and `x become list forms, "," and "@" become
symbols of their own, and every step keeps the text below 19,999 bytes.

=== quote, function and backquote prefixes
--- in
(quote ''a)
(quote #'car)
(quote '#'car)
(quote #''a)
(quote `(a 'b))
(quote '(a (b c) "d)" #\)))
(quote '   a)
'x
''x
'(a . b)
--- out
[1](QUOTE (QUOTE A))
[2](FUNCTION CAR)
[3](QUOTE (FUNCTION CAR))
[4](FUNCTION (QUOTE A))
[5](BACKQUOTE (A (QUOTE B)))
[6](QUOTE (A (B C) "d)" #\)))
[7](QUOTE A)
[8]X
[9](QUOTE X)
[10](A . B)
[11]
=== a quote before a closing bracket quotes nothing
--- in
(quote (a '))
(car (cdr (quote (a ')))))
--- out
[1](A (QUOTE))
[2](QUOTE)
[3]
=== comma and at sign split names and stand alone
--- in
(quote (a@b a,b))
(quote (a ,b d))
(quote (a ,@b))
(quote ,@x)
(quote `(a . ,b))
(quote (",@" ,"s"))
--- out
[1](A@ B A, B)
[2](A , B D)
[3](A , @ B)
[4],
[5](BACKQUOTE (A . ,))
[6](",@" , "s")
[7]
=== character literals are never rewritten
--- in
(quote (#\' #\, #\@ #\`))
(quote (#\' a))
(quote '#\')
--- out
[1](#\' #\, #\@ #\`)
[2](#\' A)
[3](QUOTE #\')
[4]
=== an unclosed string after the expression ends the program silently
--- in
(quote a) "abc
(quote b)
--- out
[1]
=== a text of 19,998 bytes passes every step
--- in esc
(quote a\{19988: })
(quote b)
--- out
[1]A
[2]B
[3]
=== a text of 19,999 bytes is gathered, then refused by the first step, which ends the program
--- in esc
(quote a\{19989: })
(quote b)
--- out
[1]エラー: Ｓ式が長すぎます

=== one comma in 19,997 bytes passes
--- in esc
(quote a,\{19986: })
--- out
[1]A,
[2]
=== one comma in 19,998 bytes is refused
--- in esc
(quote a,\{19987: })
(quote b)
--- out
[1]エラー: Ｓ式が長すぎます

=== one at sign in 19,998 bytes is refused
--- in esc
(quote a@\{19987: })
(quote b)
--- out
[1]エラー: Ｓ式が長すぎます

=== a quote grows the text by 7 bytes: 19,991 pass
--- in esc
(quote 'a\{19980: })
--- out
[1](QUOTE A)
[2]
=== a quote in 19,992 bytes fails when the closing bracket is inserted
--- in esc
(quote 'a\{19981: })
(quote b)
--- out
[1]エラー: Ｓ式が長すぎます

=== #' grows the text by 9 bytes: 19,989 pass
--- in esc
(quote #'a\{19977: })
--- out
[1](FUNCTION A)
[2]
=== #' in 19,990 bytes fails when the closing bracket is inserted
--- in esc
(quote #'a\{19978: })
(quote b)
--- out
[1]エラー: Ｓ式が長すぎます

=== a backquote grows the text by 11 bytes: 19,987 pass
--- in esc
(quote `a\{19976: })
--- out
[1](BACKQUOTE A)
[2]
=== a backquote in 19,988 bytes fails when the closing bracket is inserted
--- in esc
(quote `a\{19977: })
(quote b)
--- out
[1]エラー: Ｓ式が長すぎます

