Macros: parameters bound to the argument forms, the expansion evaluated in
the caller's frame, MACROEXPAND, and the negative scope mark.

=== expansion and one step of MACROEXPAND
--- in
(defmacro m1 (x) (list 'car x))
(m1 '(1 2))
(macroexpand '(m1 y))
(defmacro twice (x) (list 'm1 x))
(macroexpand '(twice z))
--- out
[1]M1
[2]1
[3](CAR Y)
[4]TWICE
[5](M1 Z)
[6]
=== &body and &rest take the remaining forms
--- in
(defmacro m2 (&body b) (cons 'progn b))
(m2 (print 1) 2)
(defmacro m2r (&rest b) (cons 'progn b))
(m2r (print 1) 2)
--- out
[1]M2
[2]
1 2
[3]M2R
[4]
1 2
[5]
=== argument counts, an empty body, extra body forms
--- in
(defmacro m3 () 1)
(m3 2)
(m3)
(defmacro m4 (x) x (print 9))
(m4 5)
(defmacro m5 (x))
(m5 1)
(m5)
--- out
[1]M3
[2]エラー: 引数の数が違います
[3]1
[4]M4
[5]5
[6]M5
[7]NIL
[8]エラー: 引数の数が違います
[9]
=== the expander sees the caller's variables; EVAL inside it does not see the macro's parameters
--- in
(defmacro m6 (a) (list 'quote y))
(let ((y 5)) (m6 0))
(defmacro m7 (b) (eval 'b))
(let ((b 10)) (m7 20))
(macroexpand '(m7 20))
--- out
[1]M6
[2]5
[3]M7
[4]10
[5]20
[6]
=== an expansion's assignment reaches the caller at once
--- in
(defmacro m8 () '(setq x 2))
(let ((x 1)) (m8) x)
--- out
[1]M8
[2]2
[3]
=== MACROEXPAND of what is not a macro call
--- in
(macroexpand '(car x))
(macroexpand 5)
(macroexpand)
(defun fn () 1)
(macroexpand '(fn))
--- out
[1]エラー: 未定義のマクロです
[2]エラー: 未定義のマクロです
[3]エラー: 文法エラー
[4]FN
[5]エラー: 未定義のマクロです
[6]
=== a macro defined as a function afterwards is a function
--- in
(defmacro f (a) a)
(defun f (a) (list a))
(f 1)
--- out
[1]F
[2]F
[3](1)
[4]
