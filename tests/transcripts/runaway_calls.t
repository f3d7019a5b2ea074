A runaway recursion through FUNCALL, APPLY and closures fails its form like
a direct one, and the session goes on.

=== runaway recursion through a closure, funcall and apply
--- native-only slow under valgrind
--- in
(setq g 5)
(defun d (n) (if (= n 0) 0 (1+ (d (- n 1)))))
(defun fl (n) (funcall #'(lambda (k) (fl k)) n))
(fl 1)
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
エラー: 引数の数が違います
[5]FC
[6]gc: 使用中のセル数は 3198907 使用中の浮動小数点数の数は 1 使用中の整数の数は 15  
エラー: 再帰が深すぎます
エラー: 引数の数が違います
[7]AP
[8]gc: 使用中のセル数は 1881 使用中の浮動小数点数の数は 1 使用中の整数の数は 24  
gc: 使用中のセル数は 3199020 使用中の浮動小数点数の数は 1 使用中の整数の数は 24 *
エラー: 再帰が深すぎます
[9]gc: 使用中のセル数は 1790 使用中の浮動小数点数の数は 1 使用中の整数の数は 14 *
AP2
[10]gc: 使用中のセル数は 3198999 使用中の浮動小数点数の数は 1 使用中の整数の数は 24 *
エラー: 再帰が深すぎます
エラー: 引数の数が違います
[11]gc: 使用中のセル数は 1794 使用中の浮動小数点数の数は 1 使用中の整数の数は 15 *
(5 10)
[12]
