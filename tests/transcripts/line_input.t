Gathering one expression from the terminal: line by line until the first
significant element is complete, at most 255 bytes per read and 19,999
bytes in all.

=== an expression over several lines, blank lines and tabs
--- in esc
(quote (a\n\tb\n\n c))\n\n\n(quote\n\n x)\n   \t(quote y)
--- out
[1](A B C)
[2]X
[3]Y
[4]
=== prefixes alone do not complete a text
--- in esc
'\na\n  '\n\t\nb
--- out
[1]A
[2]B
[3]
=== only the first expression of a line is kept
--- in
abc def
(quote (a)) (quote (b))
(quote c)
--- out
[1]エラー: その変数には代入されていません
[2](A)
[3]C
[4]
=== a semicolon is an ordinary byte on the terminal
--- in
; hello
(quote (a ; b))
--- out
[1]エラー: その変数には代入されていません
[2](A ; B)
[3]
=== a string over two lines keeps its line feed
--- in
"ab
cd"
(quote ("x
y" z))
--- out
[1]"ab
cd"
[2]("x
y" Z)
[3]
=== brackets inside strings and character literals do not count
--- in
(quote ("(" #\( a))
(quote (")" #\) b))
--- out
[1]("(" #\( A)
[2](")" #\) B)
[3]
=== a surplus closing bracket is refused and the prompt number advances
--- in
)
a)
(quote x)
  )
'(a))
(quote y)
--- out
[1]エラー: )が多すぎます。
[2]エラー: )が多すぎます。
[3]X
[4]エラー: )が多すぎます。
[5](A)
[6]Y
[7]
=== a single symbol of 300 bytes is cut after 255
--- in esc
(setq \{255:a} 1)
\{300:a}
(quote \{300:b})
--- out esc
[1]1\n[2]1\n[3]エラー: その変数には代入されていません\n[4]\{300:B}\n[5]
=== a list or string spanning the 255-byte cut is not affected
--- in esc
(quote (\{200:a } b))
"\{300:s}"
--- out esc
[1](\{200:A }B)\n[2]"\{300:s}"\n[3]
=== more than 19,999 bytes: the read that passes the limit is dropped and the rest of the line is the next text
--- in esc
(\{20144: }(quote z)
(quote b)
--- out
[1]エラー: S式が長過ぎます。
[2]Z
[3]B
[4]
=== the limit counts every line of the expression
--- in esc
(quote (\n\{9995:x\n}))\n(quote c)
--- out
[1]エラー: S式が長過ぎます。
[2]C
[3]
=== end of input inside an expression ends the program
--- in
(quote a)
(quote (b
--- out
[1]A
[2]
=== end of input right after a complete line
--- in noeol
(quote a)
--- out
[1]A
[2]
=== empty input
--- in noeol
--- out
[1]
