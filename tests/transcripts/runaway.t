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
(defun f (n) (f (1+ n)))
(f 0)
(list g (d 10))
--- out
[1]5
[2]D
[3]R
[4]エラー: 再帰が深すぎます
[5](5 10)
[6]F
[7]gc: 使用中のセル数は 1600703 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598980  
エラー: 再帰が深すぎます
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
