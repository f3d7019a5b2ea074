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
=== shadowed names in functions, LET, LET*, PROG, DOTIMES, lambdas and macros
--- in
(setq x 'global)
(defun f1 (x) (let ((x (list x x)) (y x)) (list x y)))
(f1 1)
(defun f2 (a) (let* ((a (1+ a)) (b (* a 10)) (a (+ a b))) (setq b (list a b)) b))
(f2 1)
(defun f3 (n) (prog (i acc) (setq i 0) l (cond ((= i n) (return acc))) (setq acc (cons (let ((i (* i i))) i) acc)) (setq i (1+ i)) (go l)))
(f3 5)
(defun f4 (x) (setq y x) (let ((y 5)) (setq x y)) (list x y))
(f4 3)
y
(defun f5 (x) ((lambda (y) (list x y (setq x 'changed) x)) (list x)))
(f5 'a)
(defun mk (n) (lambda (m) (setq n (+ n m))))
(setq acc (mk 10))
(funcall acc 1)
(funcall acc 5)
(defmacro m1 (v) (list 'list v 'x))
(defun f6 (x) (m1 'k))
(f6 'local)
(defun f7 (x) (dotimes (x 3) (setq z x)) (list x z))
(f7 'p)
(defun f8 (p) (let ((q p)) (let* ((p (list q)) (q (list p q))) (list p q))))
(f8 0)
(prog (x) (setq x 5) (return (list x (f1 x))))
x
(defun f9 (a a) a)
(f9 1 2)
(defun f10 (a) (let ((b a) (a 'inner)) (list a b (let* ((b a) (a b)) (list a b)))))
(f10 'outer)
--- out
[1]GLOBAL
[2]F1
[3]((1 1) 1)
[4]F2
[5](2 20)
[6]F3
[7](16 9 4 1 0)
[8]F4
[9](5 3)
[10]3
[11]F5
[12](A (A) CHANGED CHANGED)
[13]MK
[14](LAMBDA (M) (SETQ N (+ N M)))
[15]11
[16]16
[17]M1
[18]F6
[19](K LOCAL)
[20]F7
[21](P 2)
[22]F8
[23]((0) ((0) 0))
[24](5 ((5 5) 5))
[25]GLOBAL
[26]F9
[27]1
[28]F10
[29](INNER OUTER (INNER INNER))
[30]
