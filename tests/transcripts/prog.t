PROGN, PROG1, AND, OR, and PROG with GO and the pending RETURN.

=== sequences
--- in
(progn)
(prog1)
(prog1 1 (print 2))
(progn 1 2 3)
(progn (values 1 2))
(prog1 (values 1 2) 3)
--- out
[1]NIL
[2]NIL
[3]
2 1
[4]3
[5]1 ;
2
[6]1 ;
2
[7]
=== AND and OR short-circuit and keep one value
--- in
(or)
(or nil 3 (print 4))
(and 1 nil (print 4))
(and 1 2)
(and)
(and 1 (values 2 3))
(or (values 4 5))
--- out
[1]NIL
[2]3
[3]NIL
[4]2
[5]T
[6]2
[7]4
[8]
=== a loop with GO, labels are never evaluated
--- in
(prog (x) (setq x nil) l (setq x (cons 'a x)) (if (null (cdr x)) (go l)) (return x))
(prog () (print 1))
(prog nil (return))
(prog () 5 l)
(prog () l (setq n 1) nil t)
--- out
[1](A A)
[2]
1 NIL
[3]NIL
[4]NIL
[5]NIL
[6]
=== RETURN takes effect at the end of its statement; the last one wins
--- in
(prog () (progn (return 1) (print 2)))
(prog () (progn (return 1) (return 2)))
(prog () (if t (return 'x)) (print 'no))
--- out
[1]
2 1
[2]2
[3]X
[4]
=== labels and errors
--- in
(prog () (go nowhere))
(prog ((x 1)) x)
(prog)
(go)
(go 5)
(prog (x 5) x)
(prog () (car 1) (print 2))
--- out
[1]エラー: ラベルが見つかりません。
[2]エラー: 文法が違います。
[3]エラー: 文法が違います。
[4]エラー: 文法エラー
[5]エラー: 文法エラー
[6]エラー: 文法が違います。
[7]エラー: 文法エラー
[8]
=== GO to an outer PROG's label from an inner PROG
--- in
(prog () outer (prog () (go outer)))
--- out
[1]エラー: ラベルが見つかりません。
[2]
=== a nested PROG consumes the RETURN inside it
--- in
(prog () (prog () (return 1)) (return 2))
(prog () (progn (return 1) (prog () (print 'inner))))
--- out
[1]2
[2]
INNER NIL
[3]
=== frames: a PROG without variables runs in the enclosing frame, one with variables writes back
--- in
(let ((x 1)) (prog () (setq x 2)) x)
(let ((x 1)) (prog (y) (setq x 2)) x)
(let ((x 1)) (prog (x) (setq x 2)) x)
--- out
[1]2
[2]2
[3]1
[4]
=== RETURN at the top level and through multiple values
--- in
(return 5)
(return)
(prog () (return (values 1 2)))
--- out
[1]5
[2]NIL
[3]1 ;
2
[4]
=== a pending RETURN value survives a collection in the rest of its statement
--- in
(prog () (progn (return (list 'a 'b)) (gc)))
--- out
[1]gc: 使用中のセル数は 1717 使用中の浮動小数点数の数は 1 使用中の整数の数は 9  
(A B)
[2]
