LET and LET*: bindings, init forms, write-back to the enclosing frame.

=== bindings and their syntax errors
--- in
(let ((x 1) (y)) (list x y))
(let (x) x)
(let () 5)
(let* () 5)
(let)
(let* x 5)
(let x 5)
(let ((x 1 2 3)) x)
(let ((1 2)) 3)
(let ((a (car 1))) a)
--- out
[1](1 NIL)
[2]エラー: 文法が違います。
[3]5
[4]5
[5]エラー: 文法が違います。
[6]エラー: 文法が違います。
[7]5
[8]1
[9]エラー: 文法が違います。
[10]エラー: 文法エラー
[11]
=== LET evaluates its init forms outside, LET* inside
--- in
(setq x 5)
(let ((x 1) (y x)) y)
(let* ((x 1) (y x)) y)
(let ((x 1) (x 2)) x)
(let* ((x 1) (x (list x))) x)
(let* ((x (list x))) x)
--- out
[1]5
[2]5
[3]1
[4]1
[5]1
[6](5)
[7]
=== inner frames write changed variables back
--- in
(let ((x 1)) (let ((y 2)) (setq x (list x y))) x)
(let ((x 1)) (let* ((y 2)) (setq x y)) x)
(let ((x 1)) (setq x 2) x)
(setq g 0)
(let ((g 1)) (setq g 2) g)
g
(let ((x 1)) (set 'x 2) x)
x
--- out
[1](1 2)
[2]2
[3]2
[4]0
[5]2
[6]0
[7]1
[8]2
[9]
=== the body's multiple values pass through
--- in
(let ((x 1)) (values x 2))
(let* ((x 1)) (values x 3))
--- out
[1]1 ;
2
[2]1 ;
3
[3]
=== a value held only by an active LET survives a collection
--- in
(let ((x (list 'a 'b))) (gc) x)
--- out
[1]gc: 使用中のセル数は 1716 使用中の浮動小数点数の数は 1 使用中の整数の数は 9  
(A B)
[2]
