The Shift-JIS setting of the core module, in the program linked from the
object module: a lead byte (0x81 to 0x9F, 0xE0 to 0xFC) and the byte after
it travel together through the reader, the printer and the stream readers,
while string literals still hold one character per byte.

=== a character literal of two bytes reads and prints back whole
--- in esc
#\\\x82\xa0
(list #\\\x82\xa0 #\\a #\\ab #\\\x82\x29 #\\\x82\x22 #\\\x82' 1)
(cons 1 #\\\x82\xa0)
(princ #\\\x82\xa0)
(characterp #\\\x95\x5c)
#\\\x82\x61
--- out esc
[1]#\\\x82\xa0
[2](#\\\x82\xa0 #\\a #\\a #\\\x82) #\\\x82" #\\\x82' 1)
[3](1 . #\\\x82\xa0)
[4]\x82\xa0#\\\x82\xa0
[5]T
[6]#\\\x82a
[7]
=== normalisation leaves the byte after a lead byte alone
--- in esc
(quote ab\x82\x61cd)
(quote x\x82\x61y\x82\x41z)
(eq 'q\x82\x61 'q\x82\x41)
(length '(x\x82 y))
--- out esc
[1]AB\x82aCD
[2]X\x82aY\x82AZ
[3]NIL
[4]1
[5]
=== the rewriting steps leave a second byte alone
--- in esc
(quote (x\x82'y x\x81`y x\x82,y x\x81@y))
(length '(x\x82'y x\x81`y x\x82,y x\x81@y))
(list 'x\x82)y '(a\x82) b) `(x\x82,y ,(car '(z))))
'(a\x81@b . c)
--- out esc
[1](X\x82'Y X\x81`Y X\x82,Y X\x81@Y)
[2]4
[3](X\x82)Y (A\x82) B) (X\x82,Y Z))
[4](A\x81@B . C)
[5]
=== a second byte is never a bracket, a quote or a backslash
--- in esc
(quote (a\x82(b))
(quote (a\x82) b))
(length "\x95\x5c")
(list "\x95\x5c" "x\x95\x5c\\"y")
(length "x\x95\x5c\\"y")
--- out esc
[1](A\x82(B)
[2](A\x82) B)
[3]2
[4]("\x95\\" "x\x95\\\\"y")
[5]5
[6]
=== a backslash escapes exactly the next byte: after a second byte 0x5C, an escaped backslash ends the string
--- file f esc
"\x95\x5c\\\\" ; a note\n("a\x95\x5c;\\\\" b) ; more\nlast\n
--- in esc
(list (length "\x95\x5c\\\\") "\x95\x5c\\\\" 'b)
(length "\\\x95\x5c" x")
(setq s (open "f"))
(read s)
(read s)
(read s)
--- out esc
[1](3 "\x95\\\\\\" B)
[2]4
[3]1
[4]"\x95\\\\\\"
[5]("a\x95\\;\\\\" B)
[6]LAST
[7]
=== string literals hold one character per byte
--- in esc
(length "\x82\xa0\x82\xa2")
(setq c (char "\x82\xa0" 0))
(list (characterp c) (char-equal c #\\\x82\xa0))
(coerce "\x82\xa0" 'list)
(setq w (coerce (list #\\\x82\xa0 #\\\x82\xa2) 'string))
(length w)
(list (string-equal w "\x82\xa0\x82\xa2") (string-equal w (coerce (list #\\\x82\xa0 #\\\x82\xa2) 'string)))
--- out esc
[1]4
[2]#\\\x82
[3](T NIL)
[4](#\\\x82 #\\\xa0)
[5]"\x82\xa0\x82\xa2"
[6]2
[7](NIL T)
[8]
=== char-equal and char< compare both bytes
--- in esc
(list (char-equal #\\\x82\xa0 #\\\x82\xa0) (char-equal #\\\x82\xa0 #\\\x82\xa2) (char-equal #\\\x82\xa0 #\\\x83\xa0))
(list (char< #\\\x82\xa0 #\\\x82\xa2) (char< #\\\x82\xa2 #\\\x82\xa0) (char< #\\\x82\xa0 #\\\x82\xa0) (char< #\\\x82\xfc #\\\x83\x40))
(list (char< #\\z #\\\x82\xa0) (char< #\\\x82\xa0 #\\z))
(list (char-equal (char "\x82\xa0" 0) #\\\x82\xa0) (char< (char "\x82\xa0" 0) #\\\x82\xa0))
(list (char= #\\\x82\xa0 #\\\x82\xa0) (char/= #\\\x82\xa0 #\\\x82\xa2) (char> #\\\x82\xa2 #\\\x82\xa0) (char>= #\\\x82\xa0 #\\\x82\xa2) (char<= #\\\x82\xa0 #\\\x82\xa0))
--- out esc
[1](T NIL NIL)
[2](T NIL NIL T)
[3](T NIL)
[4](NIL T)
[5](T T T NIL T)
[6]
=== read from a stream steps over a lead byte and its successor
--- file forms.txt esc
(a\x82) b)\nx\x82;y\n(p\x82"q)\n(#\\\x82; c) ; a comment\nx\x82 y z\n
--- in esc
(setq s (open "forms.txt"))
(read s)
(read s)
(read s)
(read s)
(read s nil 'end)
(read s nil 'end)
--- out esc
[1]1
[2](A\x82) B)
[3]X\x82;Y
[4](P\x82"Q)
[5](#\\\x82; C)
[6]X\x82 Y
[7]Z
[8]
=== read-line steps over a lead byte and its successor
--- file lines.txt esc
c\x95\x5c"d\nb\x82\rc\r\na\x82\nb\n
--- in esc
(setq s (open "lines.txt"))
(read-line s)
(length (read-line s))
(read-line s)
(read-line s)
(read-line s)
--- out esc
[1]1
[2]"c\x95\\\\"d" ;
NIL
[3]4
[4]"a\x82
" ;
T
[5]"b" ;
NIL
[6]"" ;
T
[7]
=== printed to a stream, a string reads back the same and a character keeps both bytes
--- in esc
(setq s "\x95\x5c\\"\x82\x22")
(with-open-file (o "s.txt" :direction :output) (prin1 s o))
(with-open-file (i "s.txt") (string-equal s (read i)))
(with-open-file (o "c.txt" :direction :output) (prin1 #\\\x82\xa0 o) (princ #\\\x82\xa2 o) (prin1 (coerce (list #\\\x82\xa0) 'string) o))
--- expect-file s.txt esc
"\x95\x5c\\"\x82""
--- expect-file c.txt esc
#\\\x82\xa0\x82\xa2"\x82\xa0"
--- out esc
[1]"\x95\\\\"\x82""
[2]"\x95\\\\"\x82""
[3]T
[4]"\x82\xa0"
[5]
=== a path takes both bytes of a two-byte character
--- in esc
(with-open-file (o (coerce (list #\\\x82\xa0) 'string) :direction :output) (print 'inside o))
(with-open-file (i "\x82\xa0") (read i))
--- out esc
[1]INSIDE
[2]INSIDE
[3]
