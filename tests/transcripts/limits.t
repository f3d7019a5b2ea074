Exhaustion of each area, table and stack.  The fatal ones print their
message and end the program with status 1; the big inputs are made by loops.

=== a form that keeps everything reachable ends the program when the cell area runs out
--- in
(setq x nil)
(dotimes (i 1700000) (setq x (cons 1 x)))
(setq y `(,@x))
(car (quote (a)))
--- out
[1]NIL
[2]gc: 使用中のセル数は 1600332 使用中の浮動小数点数の数は 1 使用中の整数の数は 12  
NIL
[3]エラー: セル領域が一杯です。終了します。

--- status 1
=== names fill the string area before the symbol directory
--- in
(setq o (open "names" :direction :output))
(dotimes (i 60000) (princ "n" o) (princ i o) (terpri o))
(close o)
(setq s (open "names"))
(loop (read s))
(car '(a))
--- out
[1]1
[2]NIL
[3]T
[4]1
[5]エラー: ストリング領域が一杯です。終了します。

--- status 1
=== the 3,200th global variable record ends the program
--- in
(setq o (open "defs" :direction :output))
(dotimes (i 3300) (princ "(setq v" o) (princ i o) (princ " 1)" o) (terpri o))
(close o)
(load "defs")
(car '(a))
--- out
[1]1
[2]NIL
[3]T
[4]エラー: グローバル変数領域が不足しています。終了します。

--- status 1
=== the 3,200th function table entry ends the program
--- in
(setq o (open "defs" :direction :output))
(dotimes (i 3300) (princ "(defun f" o) (princ i o) (princ " () 1)" o) (terpri o))
(close o)
(load "defs")
(car '(a))
--- out
[1]1
[2]NIL
[3]T
[4]エラー: 関数領域が一杯になりました。終了します。

--- status 1
=== the static stack takes 31,999,999 entries (32,000 kept frames, about 1 GB); the next one ends the program
--- native-only slow under valgrind
--- in esc
(defun keep (\{999:a }) (function (lambda () a)))
(defun keep-one-less (\{998:a }) (function (lambda () a)))
(dotimes (i 31999) (keep \{999:nil }))
(keep-one-less \{998:nil })
(car '(a))
(let ((x 1)) (function (lambda () x)))
(car '(b))
--- out
[1]KEEP
[2]KEEP-ONE-LESS
[3]NIL
[4](LAMBDA NIL A)
[5]A
[6]エラー: スタティックスタックが一杯です。終了します

--- status 1
=== a computation that allocates over 30 million cells while keeping little runs to completion
--- native-only slow under valgrind
--- in
(setq s "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij")
(length s)
(dotimes (i 100000) (coerce s 'list))
(car '(a))
--- out
[1]"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"
[2]300
[3]gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12  
gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 *
gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 *
gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 *
gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 *
gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 *
gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 *
gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 *
gc: 使用中のセル数は 2347 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 *
NIL
[4]A
[5]
--- status 0
