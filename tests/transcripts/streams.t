Streams and files: OPEN, CLOSE, READ and READ-LINE, with the file table of
ten slots.

=== handles name slots of the file table
--- file f
x
--- in
(setq s (open "f"))
(setq s2 (open "f"))
(numberp s)
(close s)
(close s)
(setq s3 (open "f"))
(close s3)
(close s2)
(close 1)
(close 'a)
(close)
(close (car nil))
(setq s4 (open "f"))
(close (floor s4))
(close s4)
--- out
[1]1
[2]2
[3]T
[4]T
[5]エラー: ファイルをクローズできません
[6]1
[7]T
[8]T
[9]エラー: ファイルをクローズできません
[10]エラー: ファイルをクローズできません
[11]エラー: 文法エラー
[12]エラー: 文法エラー
[13]1
[14]エラー: ファイルをクローズできません
[15]T
[16]
=== open yields nil on every failure
--- in esc
(open)
(open "nofile")
(open 'nofile)
(open 5)
(open "")
(open '(a))
(open (car nil))
(open "\{255:x}")
(open "\{256:x}")
(open '\{256:x})
(open '\{257:x})
(open (set-array '(1 character #\\a 5)))
--- out esc
[1]NIL
[2]エラー: ファイルを開くことができません。
NIL
[3]エラー: ファイルを開くことができません。
NIL
[4]NIL
[5]NIL
[6]NIL
[7]エラー: 文法エラー
NIL
[8]エラー: ファイルを開くことができません。
NIL
[9]NIL
[10]エラー: ファイルを開くことができません。
NIL
[11]NIL
[12]NIL
[13]
=== a symbol names the file in upper case
--- file DATA
(a b)
--- in
(setq s (open 'data))
(read s)
--- out
[1]1
[2](A B)
[3]
=== the direction decides between reading and writing
--- file kept
(a)
--- file emptied
(b)
--- in
(setq d :output)
(close (open "new" :direction :output))
(close (open "emptied" :direction d))
(close (open "kept" :direction :input))
(close (open "kept" :direction 'other))
(close (open "kept" :direction))
(close (open "kept" :dir :output))
(open "absent" :direction :input)
(open "kept" :direction (car nil))
(read (open "kept" :direction :input))
--- out
[1]:OUTPUT
[2]T
[3]T
[4]T
[5]T
[6]T
[7]T
[8]エラー: ファイルを開くことができません。
NIL
[9]エラー: 文法エラー
NIL
[10](A)
[11]
--- expect-file new

--- expect-file emptied

--- expect-file kept
(a)
=== the eleventh open yields nil without a message, and creates, empties or holds no file
--- file f
1
--- file keep
kept
--- in
(open "f")
(open "f")
(open "f")
(open "f")
(setq h (open "f"))
(open "f")
(open "f")
(open "f")
(open "f")
(open "f")
(open "f")
(open "keep" :direction :output)
(open "new" :direction :output)
(open "absent")
(close h)
(open "f")
(open "f")
(close h)
(open "new")
(read (open "keep"))
--- out
[1]1
[2]2
[3]3
[4]4
[5]5
[6]6
[7]7
[8]8
[9]9
[10]10
[11]NIL
[12]NIL
[13]NIL
[14]NIL
[15]T
[16]5
[17]NIL
[18]T
[19]エラー: ファイルを開くことができません。
NIL
[20]KEPT
[21]
--- expect-file keep
kept
=== read of lists and atoms, and the end of the stream
--- file f esc
(a b)\n42\n
--- in
(setq s (open "f"))
(read s nil)
(read s nil)
(read s nil)
(read s nil 'done)
(read s)
(read s t)
(read s 0 'x)
(read s nil (car nil))
--- out
[1]1
[2](A B)
[3]42
[4]NIL
[5]DONE
[6]エラー: 読み込み中にエラーを生じました。
[7]エラー: 読み込み中にエラーを生じました。
[8]エラー: 読み込み中にエラーを生じました。
[9]エラー: 文法エラー
[10]
=== read drops comments and normalises the text
--- file f esc
; a comment line\n(a ; to the end of the line\n b) 'x "s;t" #\\; a;x\nb (Car\t"Mixed Case"\r\n #\\a)\n
--- in
(setq s (open "f"))
(read s)
(read s)
(read s)
(read s)
(read s)
(read s)
(read s nil)
--- out
[1]1
[2](A B)
[3](QUOTE X)
[4]"s;t"
[5]#\;
[6]AB
[7](CAR "Mixed Case" #\a)
[8]NIL
[9]
=== a file of nothing but a comment is at its end
--- file f esc
; only a comment\n
--- in
(setq s (open "f"))
(read s nil 'end)
--- out
[1]1
[2]END
[3]
=== an atom at the very end needs no line break
--- file f esc
(a) 42
--- in
(setq s (open "f"))
(read s)
(read s)
(read s nil)
--- out
[1]1
[2](A)
[3]42
[4]NIL
[5]
=== a list left open at the end of the file
--- file open esc
(a b
--- file closed esc
(a b\n
--- in
(setq s (open "open"))
(read s)
(setq s2 (open "closed"))
(read s2 nil 'end)
--- out
[1]1
[2]エラー: 括弧の数が合いません。
[3]2
[4]END
[5]
=== texts that read rejects
--- file f esc
"a b
--- file g esc
)\n) (a)\n
--- file h esc
(\{20000:a})\n
--- in
(setq s (open "f"))
(read s)
(setq s (open "g"))
(read s)
(read s nil 'rejected)
(read s)
(setq s (open "h"))
(read s)
--- out
[1]1
[2]エラー: 括弧の数が合いません。
[3]2
[4]エラー: )が多すぎます。
エラー: 読み込み中にエラーを生じました。
[5]エラー: )が多すぎます。
REJECTED
[6](A)
[7]3
[8]エラー: S式が長過ぎます。
エラー: 読み込み中にエラーを生じました。
[9]
=== what print and prin1 write reads back: strings with spaces, escapes and semicolons, and every datum after them
--- in
(setq o (open "data" :direction :output))
(print "a b" o)
(print '("a\"b;c" x) o)
(prin1 "x;y \"z\" \\" o)
(terpri o)
(print '(#\" "p;q" #\; . "r\\") o)
(prin1 #\" o)
(spaces 1 o)
(print 'after o)
(close o)
(setq s (open "data"))
(read s nil 'end)
(read s nil 'end)
(read s nil 'end)
(read s nil 'end)
(read s nil 'end)
(read s nil 'end)
(read s nil 'end)
--- expect-file data esc
\r\n"a b" \r\n("a\\"b;c" X) "x;y \\"z\\" \\\\"\r\n\r\n(#\\" "p;q" #\\; . "r\\\\") #\\" \r\nAFTER 
--- out
[1]1
[2]"a b"
[3]("a\"b;c" X)
[4]"x;y \"z\" \\"
[5]T
[6](#\" "p;q" #\; . "r\\")
[7]#\"
[8]T
[9]AFTER
[10]T
[11]1
[12]"a b"
[13]("a\"b;c" X)
[14]"x;y \"z\" \\"
[15](#\" "p;q" #\; . "r\\")
[16]#\"
[17]AFTER
[18]END
[19]
=== comments after strings that end in escapes, and after #\"
--- file f esc
"a\\\\" ; a note\n("b\\";" c) ; more\n(#\\" ; here too\n d) last\n
--- in
(setq s (open "f"))
(read s nil 'end)
(read s nil 'end)
(read s nil 'end)
(read s nil 'end)
(read s nil 'end)
--- out
[1]1
[2]"a\\"
[3]("b\";" C)
[4](#\" D)
[5]LAST
[6]END
[7]
=== load reads a file past a string that holds spaces and escapes
--- in
(setq o (open "defs" :direction :output))
(print '(setq before "a \"b\" ;") o)
(print "a lone string, C:\\dir\\" o)
(print '(setq after 'read) o)
(close o)
(load "defs")
before
after
--- out
[1]1
[2](SETQ BEFORE "a \"b\" ;")
[3]"a lone string, C:\\dir\\"
[4](SETQ AFTER (QUOTE READ))
[5]T
[6]T
[7]"a \"b\" ;"
[8]READ
[9]
=== a list longer than the stream's buffer reads whole; one past the length limit is refused
--- in
(setq o (open "big" :direction :output))
(progn (princ "(" o) (dotimes (i 600) (princ "abcdefgh " o)) (princ ")" o) (terpri o) nil)
(progn (princ "(" o) (dotimes (i 2300) (princ "abcdefgh " o)) (princ ")" o) (terpri o) nil)
(progn (princ "(last \"a string\" #\\a)" o) nil)
(close o)
(setq s (open "big"))
(length (read s))
(read s nil 'eof)
(read s)
(read s)
(close s)
--- out
[1]1
[2]NIL
[3]NIL
[4]NIL
[5]T
[6]1
[7]600
[8]エラー: S式が長過ぎます。
EOF
[9]ABCDEFGH
[10]ABCDEFGH
[11]T
[12]
=== read followed by read-line
--- file f esc
(a b)\nnext line\n42\nafter\n(c)  rest\n
--- in
(setq s (open "f"))
(read s)
(read-line s)
(read-line s)
(read s)
(read-line s)
(read s)
(read-line s)
(read-line s)
--- out
[1]1
[2](A B)
[3]"" ;
NIL
[4]"next line" ;
NIL
[5]42
[6]"after" ;
NIL
[7](C)
[8]"  rest" ;
NIL
[9]"" ;
T
[10]
=== read-line keeps quotes and backslashes and drops the line end
--- file f esc
a "q" \\ b\\\r\n"\\"\\\\\nab\rcd\nlast
--- in
(setq s (open "f"))
(read-line s)
(princ (read-line s))
(read-line s)
(multiple-value-list (read-line s))
(read-line s)
(read-line s)
(setq e (open "f" :direction :output))
(close e)
(setq s (open "f"))
(read-line s)
--- out
[1]1
[2]"a \"q\" \\ b\\" ;
NIL
[3]"\"\\"\"\\\"\\\\"
[4]"ab" ;
NIL
[5]("last" T)
[6]"" ;
T
[7]"" ;
T
[8]2
[9]T
[10]2
[11]"" ;
T
[12]
=== read-line keeps every byte of a line, a NUL byte included
--- file f esc
a\0b\n
--- in
(setq s (open "f"))
(length (read-line s))
--- out
[1]1
[2]3
[3]
=== read-line of lines longer than one read
--- file f esc
\{19997:a}\n\{19998:b}\n\{10000:"}\n
--- in
(setq s (open "f"))
(multiple-value-list (read-line s))
(multiple-value-list (read-line s))
(multiple-value-list (read-line s))
(multiple-value-list (read-line s))
(multiple-value-list (read-line s))
(multiple-value-list (read-line s))
--- out esc
[1]1
[2]("\{19997:a}" NIL)
[3]("\{19997:b}" T)
[4]("b" NIL)
[5]("\{9998:\\"}" T)
[6]("\\"\\"" NIL)
[7]("" T)
[8]
=== read and read-line from the terminal
--- in esc
(read)\n(Foo\n bar)\n(read-line)\n some "text" \\ here\n(multiple-value-list (read-line))\nab\r\n(read-line)
--- out esc
[1](FOO BAR)\n[2]" some \\"text\\" \\\\ here" ;\nNIL\n[3]("ab\r" NIL)\n[4]"" ;\nT\n[5]
=== a terminal line longer than one read leaves the rest to the top level
--- in esc
(multiple-value-list (read-line))\n\{19998:a}
--- out esc
[1]("\{19997:a}" T)\n[2]エラー: その変数には代入されていません\n[3]
=== read at the end of the terminal input
--- in
(read)
--- out
[1][2]
=== a closed or false handle given to every stream built-in
--- file f
x
--- in
(setq s (open "f"))
(setq o (open "o" :direction :output))
(close s)
(print 1 s)
(prin1 1 s)
(princ 1 s)
(terpri s)
(spaces 1 s)
(read s)
(read-line s)
(close s)
(print 1 1)
(prin1 1 2)
(princ 1 'o)
(terpri 2)
(spaces 1 2)
(read 2)
(read-line 2)
(read 'a)
(read-line "f")
(close 2)
(read (car nil))
(read-line (car nil))
(close o)
--- out
[1]1
[2]2
[3]T
[4]エラー: 文法エラー
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]エラー: 文法エラー
[9]エラー: そのストリームは無効です
[10]エラー: 無効なストリームです
[11]エラー: ファイルをクローズできません
[12]エラー: 文法エラー
[13]エラー: 文法エラー
[14]エラー: 文法エラー
[15]エラー: 文法エラー
[16]エラー: 文法エラー
[17]エラー: ストリームではありません
[18]エラー: ストリームではありません
[19]エラー: ストリームではありません
[20]エラー: ストリームではありません
[21]エラー: ファイルをクローズできません
[22]エラー: 文法エラー
[23]エラー: 文法エラー
[24]T
[25]
--- expect-file o

=== read whose own arguments close the stream
--- file f esc
(a)\n(b)\n
--- in
(setq s (open "f"))
(read s (close s))
(setq s (open "f"))
(read s nil (close s))
--- out
[1]1
[2]エラー: そのストリームは無効です
[3]1
[4]エラー: そのストリームは無効です
[5]
