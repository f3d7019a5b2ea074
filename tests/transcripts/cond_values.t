COND, IF, LIST, RPLACA, RPLACD and multiple values.

=== COND and IF
--- in
(cond)
(cond (nil 1) (t 2))
(cond ((car '(1))))
(cond (nil 1) 5 (t 2))
(if t 1 2)
(if nil 1 2)
(if nil 1)
(if nil)
(if t)
(if)
(if t 1 2 (print 3))
--- out
[1]NIL
[2]2
[3]NIL
[4]NIL
[5]1
[6]2
[7]NIL
[8]NIL
[9]エラー: 文法が違います。
[10]エラー: 文法が違います。
[11]1
[12]
=== LIST, RPLACA, RPLACD
--- in
(list)
(list 1 '(2) 3)
(rplaca (list 1 2) 9)
(rplacd (list 1 2) 9)
(rplaca nil 1)
(rplacd 5 1)
(rplaca '(1))
(defun f () '(1 2))
(rplaca (f) 'changed)
(f)
--- out
[1]NIL
[2](1 (2) 3)
[3](9 2)
[4](1 . 9)
[5]エラー: コンスではありません
[6]エラー: コンスではありません
[7]エラー: 文法エラー
[8]F
[9](CHANGED 2)
[10](CHANGED 2)
[11]
=== VALUES and MULTIPLE-VALUE-LIST
--- in
(values 1 2 3)
(values)
(values 'a)
(multiple-value-list (values 1 2))
(multiple-value-list 5)
(multiple-value-list (progn (values 1 2)))
(multiple-value-list (car (list (values 1 2))))
(multiple-value-list (eval1 '(values 1 2)))
(multiple-value-list (eval '(values 1 2)))
(multiple-value-list (if t (values 1 2)))
(multiple-value-list (cond (t (values 1 2))))
(multiple-value-list (let () (values 1 2)))
(multiple-value-list (funcall #'values 1 2))
(multiple-value-list (apply #'values '(1 2)))
(multiple-value-list (quote x))
(eq (values 'a) 'a)
(multiple-value-list)
--- out
[1]1 ;
2 ;
3
[2]NIL
[3]A
[4](1 2)
[5](5)
[6](1 2)
[7](1)
[8](1 2)
[9](1)
[10](1 2)
[11](1 2)
[12](1 2)
[13](1 2)
[14](1 2)
[15](X)
[16]NIL
[17]エラー: 文法エラー
[18]
=== a variable holding values keeps them; SETQ and DEFPARAMETER drop them
--- in
(setq v (values 1 2))
v
(let ((w (values 1 2))) (multiple-value-list w))
(defun mv () (values 'p 'q))
(multiple-value-list (mv))
--- out
[1]1
[2]1
[3](1 2)
[4]MV
[5](P Q)
[6]
