Calls of user functions: parameter binding, &REST, argument evaluation in the
caller's frame, the function's own frame, and the messages.

=== undefined function does not evaluate its arguments
--- in
(foo (print 1))
--- out
[1]エラー: 未定義の関数またはマクロです
[2]
=== rest parameters
--- in
(defun f (a &rest r) r)
(f 1)
(f 1 2 3)
(f)
(defun g (&rest) 1)
(g)
(defun g2 (a &rest b z) 1)
(g2 1 2)
--- out
[1]F
[2]NIL
[3](2 3)
[4]エラー: 引数の数が違います
[5]G
[6]エラー: 引数の数が違います
[7]G2
[8]エラー: 引数の数が違います
[9]
=== dotted parameter list, too many and too few arguments
--- in
(defun k (a . b) a)
(k 1)
(k 1 2)
(defun two (a b) (list a b))
(two 1)
(two 1 2 3)
--- out
[1]K
[2]1
[3]エラー: 引数の数が違います
[4]TWO
[5]エラー: 引数の数が違います
[6]エラー: 引数の数が違います
[7]
=== a function without parameters ignores its arguments unevaluated
--- in
(defun h () 1)
(h 2 (print 3))
--- out
[1]H
[2]1
[3]
=== duplicate parameters: the first record wins
--- in
(defun p (x x) x)
(p 1 2)
--- out
[1]P
[2]1
[3]
=== arguments are evaluated left to right in the caller's frame
--- in
(defun q (a b) (list a b))
(let ((x 1)) (q x (setq x 2)))
--- out
[1]Q
[2](1 2)
[3]
=== the body sees only its parameters and the globals
--- in
(defun r () y)
(let ((y 1)) (r))
(defun s (a) (setq a 5) a)
(setq a 1)
(s 2)
a
--- out
[1]R
[2]エラー: その変数には代入されていません
[3]S
[4]1
[5]5
[6]1
[7]
=== a failing argument adds the call's message
--- in
(defun two (a b) (list a b))
(two (car 1) 2)
--- out
[1]TWO
[2]エラー: 文法エラー
エラー: 引数の数が違います
[3]
=== a redefinition takes effect for later calls, a built-in name is never reached
--- in
(defun f () 1)
(defun g () (f))
(g)
(defun f () 2)
(g)
(defun car (x) x)
(car '(1 2))
--- out
[1]F
[2]G
[3]1
[4]F
[5]2
[6]CAR
[7]1
[8]
=== a variable holding a lambda cannot be called by its name
--- in
(setq v '(lambda (x) x))
(v 1)
--- out
[1](LAMBDA (X) X)
[2]エラー: 未定義の関数またはマクロです
[3]
=== a runaway recursion fails and the session goes on
--- in
(defun r (x) (r x))
(r 1)
(defun keep () 'kept)
(keep)
--- out
[1]R
[2]エラー: 再帰が深すぎます
エラー: 引数の数が違います
[3]KEEP
[4]KEPT
[5]
