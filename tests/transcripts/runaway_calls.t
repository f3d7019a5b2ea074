A runaway recursion through FUNCALL, APPLY and closures fails its form like
a direct one, and the session goes on.
Where the native stack runs out depends on the build's frame sizes: the
runaways that only use stack take no arguments, so their messages do not
depend on the form at which the guard trips, and those that allocate take
enough at every level to reach the storage limit first in every build.

=== runaway recursion through a closure, funcall and apply
--- native-only slow under valgrind
--- in
(setq g 5)
(defun d (n) (if (= n 0) 0 (1+ (d (- n 1)))))
(defun fl () (funcall #'(lambda () (fl))))
(fl)
(defun fc (n) (funcall 'fc (list n n n n n n n n n n n n n n n n n n n n)))
(fc 1)
(defun ap (&rest a) (apply #'ap a))
(ap 1 2 3 4 5 6 7 8 9 10)
(defun ap2 (&rest a) (apply 'ap2 a))
(ap2 1 2 3 4 5 6 7 8 9 10)
(list g (d 10))
--- out
[1]5
[2]D
[3]FL
[4]エラー: 再帰が深すぎます
[5]FC
[6]gc: 使用中のセル数は 3198908 使用中の浮動小数点数の数は 1 使用中の整数の数は 14  
エラー: 再帰が深すぎます
エラー: 引数の数が違います
[7]AP
[8]gc: 使用中のセル数は 1876 使用中の浮動小数点数の数は 1 使用中の整数の数は 23  
gc: 使用中のセル数は 3199015 使用中の浮動小数点数の数は 1 使用中の整数の数は 23 *
エラー: 再帰が深すぎます
[9]gc: 使用中のセル数は 1785 使用中の浮動小数点数の数は 1 使用中の整数の数は 13 *
AP2
[10]gc: 使用中のセル数は 3199025 使用中の浮動小数点数の数は 1 使用中の整数の数は 23 *
エラー: 再帰が深すぎます
[11]gc: 使用中のセル数は 1789 使用中の浮動小数点数の数は 1 使用中の整数の数は 14 *
(5 10)
[12]
