FUNCTION, FUNCALL, APPLY, lambda expressions and closures.

=== function values
--- in
(function car)
#'car
(funcall #'car '(1 2))
(funcall 'quote x)
(funcall #'list 1 2)
(apply #'list 1 '(2))
(apply #'list '(1 2 3))
(apply #'cons '(1 2 . 3))
--- out
[1]CAR
[2]CAR
[3]1
[4]X
[5](1 2)
[6]NIL
[7](1 2 3)
[8](1 . 2)
[9]
=== lambda expressions in head position and through FUNCALL
--- in
((lambda (x y) (cons x y)) 1 2)
((lambda (x y) x) 1)
((lambda (x) x) 1 2)
(funcall (function (lambda (x) x)) 7)
(funcall '(lambda (x) (list x x)) 4)
(funcall (lambda () 1) (bye))
((lambda))
--- out
[1](1 . 2)
[2]エラー: 引数が多すぎます
[3]エラー: 引数が多すぎます
[4]7
[5](4 4)
[6]1
[7]エラー: FUNCTIONの使い方が間違っています
[8]
=== an assignment in a called lambda reaches the frame it was made in
--- in
(let ((a 1)) ((lambda () (setq a 5))) a)
(let ((a 1)) (funcall (lambda (b) (setq a b)) 7) a)
--- out
[1]5
[2]7
[3]
=== misuse
--- in
(function (lambda))
(function (lambda x x))
(function 5)
(funcall 5)
(apply 5 nil)
(funcall)
(apply)
(funcall (car 1))
--- out
[1]エラー: FUNCTIONの使い方が間違っています
[2]エラー: FUNCTIONの使い方が間違っています
[3]エラー: FUNCTIONの使い方が間違っています
[4]エラー: FUNCALLの呼び出し方が間違っています
[5]エラー: APPLYの呼び出し方が間違っています
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]エラー: 文法エラー
[9]
=== closures returned by functions and LET keep their frame
--- in
(defun adder (n) (lambda (x) (cons x n)))
(funcall (adder 3) 4)
(setq c (let ((x 1)) (function (lambda () x))))
(funcall c)
(setq counter (let ((n nil)) (lambda () (setq n (cons 'i n)))))
(funcall counter)
(funcall counter)
--- out
[1]ADDER
[2](4 . 3)
[3](LAMBDA NIL X)
[4]1
[5](LAMBDA NIL (SETQ N (CONS (QUOTE I) N)))
[6](I)
[7](I I)
[8]
=== closures do not run out: twenty thousand from a function and as many from LET keep their frames alive
--- in
(defun make-adder (n) (function (lambda (x) (+ x n))))
(dotimes (i 20000) (make-adder i))
(setq add5 (make-adder 5))
(funcall add5 10)
(dotimes (i 20000) (let ((x i)) (function (lambda () x))))
(setq c (let ((x 'kept)) (function (lambda () x))))
(gc)
(funcall add5 1)
(funcall c)
--- out
[1]MAKE-ADDER
[2]NIL
[3](LAMBDA (X) (+ X N))
[4]15
[5]NIL
[6](LAMBDA NIL X)
[7]gc: 使用中のセル数は 41718 使用中の浮動小数点数の数は 1 使用中の整数の数は 40008  
T
[8]6
[9]KEPT
[10]
=== closures that leave their frame inside other objects stay valid
--- in
(setq l (let ((x 'in-list)) (list (lambda () x))))
(defun keep (v) (setq kept (lambda () v)) 'stored)
(keep 'in-global)
(defun literal (v) (mapcar (function (lambda (e) (cons v e))) '(1 2)))
(literal 'a)
(gc)
(funcall (car l))
(funcall kept)
--- out
[1]((LAMBDA NIL X))
[2]KEEP
[3]STORED
[4]LITERAL
[5]((A . 1) (A . 2))
[6]gc: 使用中のセル数は 1747 使用中の浮動小数点数の数は 1 使用中の整数の数は 11  
T
[7]IN-LIST
[8]IN-GLOBAL
[9]
=== a closure made in LET* sees the variables bound after it once they are
A closure made by an init form of LET* captures the frame LET* is still
binding: a variable bound after it is a global for the calls made before
its binding and the frame's own for the calls made after, here through the
same MAPCAR.
--- in
(setq a 'global)
(let* ((f (function (lambda (x) (list x a)))) (r1 (mapcar f '(1 2))) (a 7) (r2 (mapcar f '(3 4)))) (list r1 r2))
(defun late (n) (let* ((f (function (lambda (x) (list x n a)))) (r1 (mapcar f '(1 2))) (a (+ n 1)) (r2 (mapcar f '(3 4)))) (list r1 r2)))
(late 10)
(late 20)
--- out
[1]GLOBAL
[2](((1 GLOBAL) (2 GLOBAL)) ((3 7) (4 7)))
[3]LATE
[4](((1 10 GLOBAL) (2 10 GLOBAL)) ((3 10 11) (4 10 11)))
[5](((1 20 GLOBAL) (2 20 GLOBAL)) ((3 20 21) (4 20 21)))
[6]
=== a closure mapped over a list sees every change to the variables it captured
Each call copies the captured variables and writes them back when it ends,
so a change made through another closure of the same frame during the call
is undone by that write-back; a change made between two MAPCARs is seen.
--- in
(let ((k 0)) (list (mapcar (lambda (x) (setq k (+ k x))) '(1 2 3 4)) k))
(defun bumpk () (funcall bump))
(defun sharing () (let ((k 0)) (setq bump (function (lambda () (setq k (+ k 100))))) (list (mapcar (lambda (x) (+ (bumpk) x k)) '(1 2 3)) k)))
(sharing)
(let* ((k 1) (f (function (lambda (x) (* x k))))) (list (mapcar f '(1 2 3)) (progn (setq k 10) (mapcar f '(1 2 3)))))
(defun nest (l) (let ((k 5)) (mapcar (lambda (x) (mapcar (lambda (y) (+ x y k)) l)) l)))
(nest '(1 2 3))
--- out
[1]((1 3 6 10) 10)
[2]BUMPK
[3]SHARING
[4]((101 102 103) 0)
[5]((1 2 3) (10 20 30))
[6]NEST
[7]((7 8 9) (8 9 10) (9 10 11))
[8]
