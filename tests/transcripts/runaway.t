A runaway recursion fails its form with "エラー: 再帰が深すぎます" like any
other error: the stacks are unwound, and the definitions and global
variables of the session stay.  One that allocates at every level fails once
a collection leaves storage nearly exhausted, before storage runs out.
Where the native stack runs out depends on the build's frame sizes: the
runaways that only use stack take no arguments, so their messages do not
depend on the form at which the guard trips, and those that allocate take
enough at every level to reach the storage limit first in every build.

=== a runaway function call, with and without allocation at every level
--- native-only slow under valgrind
--- in
(setq g 5)
(defun d (n) (if (= n 0) 0 (1+ (d (- n 1)))))
(defun r () (r))
(r)
(list g (d 10))
(defun f (a b) (f (1+ a) (1+ b)))
(f 0 0)
(list g (d 10))
--- out
[1]5
[2]D
[3]R
[4]エラー: 再帰が深すぎます
[5](5 10)
[6]F
[7]gc: 使用中のセル数は 1600708 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598980  
エラー: 再帰が深すぎます
エラー: 引数の数が違います
[8](5 10)
[9]
=== a runaway macro expansion, in the expansion and in the expander
--- native-only slow under valgrind
--- in
(setq g 5)
(defun d (n) (if (= n 0) 0 (1+ (d (- n 1)))))
(defmacro m (x) (list 'm (list x x x x x x x x x x)))
(m 1)
(defmacro m2 (x) (m2 x))
(m2 1)
(macroexpand '(m2 1))
(list g (d 10))
--- out
[1]5
[2]D
[3]M
[4]gc: 使用中のセル数は 3198911 使用中の浮動小数点数の数は 1 使用中の整数の数は 14  
エラー: 再帰が深すぎます
[5]M2
[6]エラー: 再帰が深すぎます
[7]エラー: 再帰が深すぎます
[8](5 10)
[9]
=== a deep recursion on nearly full storage that still has room runs to its end
--- native-only slow under valgrind
--- in
(defun build (n) (prog (l i) (setq i 0) lp (if (= i n) (return l)) (setq l (cons nil l)) (setq i (1+ i)) (go lp)))
(defun deep (n) (if (= n 0) 0 (progn (list 1 2 3 4 5 6 7 8 9 10) (deep (1- n)) n)))
(progn (setq big (build 3140000)) 0)
(deep 40000)
(length big)
--- out
[1]BUILD
[2]DEEP
[3]gc: 使用中のセル数は 1600355 使用中の浮動小数点数の数は 1 使用中の整数の数は 25  
gc: 使用中のセル数は 2399678 使用中の浮動小数点数の数は 1 使用中の整数の数は 25 *
gc: 使用中のセル数は 2799339 使用中の浮動小数点数の数は 1 使用中の整数の数は 25 *
gc: 使用中のセル数は 2999170 使用中の浮動小数点数の数は 1 使用中の整数の数は 25 *
gc: 使用中のセル数は 3099086 使用中の浮動小数点数の数は 1 使用中の整数の数は 25 *
0
[4]gc: 使用中のセル数は 3143111 使用中の浮動小数点数の数は 1 使用中の整数の数は 1340 *
gc: 使用中のセル数は 3148191 使用中の浮動小数点数の数は 1 使用中の整数の数は 6421 *
gc: 使用中のセル数は 3152811 使用中の浮動小数点数の数は 1 使用中の整数の数は 11040 *
gc: 使用中のセル数は 3157011 使用中の浮動小数点数の数は 1 使用中の整数の数は 15239 *
gc: 使用中のセル数は 3160821 使用中の浮動小数点数の数は 1 使用中の整数の数は 19057 *
gc: 使用中のセル数は 3164291 使用中の浮動小数点数の数は 1 使用中の整数の数は 22528 *
gc: 使用中のセル数は 3167451 使用中の浮動小数点数の数は 1 使用中の整数の数は 25683 *
gc: 使用中のセル数は 3170321 使用中の浮動小数点数の数は 1 使用中の整数の数は 28551 *
gc: 使用中のセル数は 3172931 使用中の浮動小数点数の数は 1 使用中の整数の数は 31158 *
gc: 使用中のセル数は 3175301 使用中の浮動小数点数の数は 1 使用中の整数の数は 33528 *
gc: 使用中のセル数は 3177451 使用中の浮動小数点数の数は 1 使用中の整数の数は 35683 *
gc: 使用中のセル数は 3179411 使用中の浮動小数点数の数は 1 使用中の整数の数は 37642 *
gc: 使用中のセル数は 3181191 使用中の浮動小数点数の数は 1 使用中の整数の数は 39423 *
40000
[5]3140000
[6]
