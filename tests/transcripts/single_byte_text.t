Text in the single-byte setting: bytes that would lead a two-byte
character in the Shift-JIS setting are taken one by one, like every other
byte.

=== a lead byte is an ordinary byte: characters and symbols
--- in esc
#\\\x82\xa0
(list #\\\x82\xa0 #\\a)
(quote ab\x82\x61cd)
(length '(x\x82 y))
(length "\x82\xa0\x82\xa2")
--- out esc
[1]#\\\x82
[2](#\\\x82 #\\a)
[3]AB\x82ACD
[4]2
[5]4
[6]
=== the rewriting steps and the scanners see every byte
--- in esc
(quote (x\x82'y x\x81`y x\x82,y x\x81@y))
(quote (a\x82(b)))
(length "\x95\x5c")
")
--- out esc
[1](X\x82 (QUOTE Y) X\x81 (BACKQUOTE Y) X\x82, Y X\x81@ Y)
[2](A\x82 (B))
[3]4
[4]
=== read-line ends a line at a carriage return after a lead byte
--- file lines.txt esc
b\x82\rc\r\na\x82\nb\n
--- in esc
(setq s (open "lines.txt"))
(read-line s)
(read-line s)
--- out esc
[1]1
[2]"b\x82" ;
NIL
[3]"a\x82" ;
NIL
[4]
