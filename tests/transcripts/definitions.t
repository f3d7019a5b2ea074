Global variables and the function table: SETQ, SET, DEFPARAMETER, DEFVAR,
DEFUN and DEFMACRO.

=== SETQ assigns the first pair only
--- in
(setq x 1 y 2)
x
y
(setq x (quote (a b)))
x
(setq x)
(setq)
--- out
[1]1
[2]1
[3]エラー: その変数には代入されていません
[4](A B)
[5](A B)
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]
=== SETQ refuses a keyword before evaluating, a non-symbol after
--- in
(setq :k (print 1))
(setq 5 (print 1))
(setq "s" 1)
(setq (quote a) 1)
a
--- out
[1]エラー: 文法エラー
[2]
1 エラー: 文法エラー
[3]エラー: 文法エラー
[4]エラー: 文法エラー
[5]エラー: その変数には代入されていません
[6]
=== a failed value form stores nothing
--- in
(setq x 1)
(setq x (car 5))
x
(set (quote x) (car 5))
x
(defparameter x (car 5))
x
(defvar nv (car 5))
nv
--- out
[1]1
[2]エラー: 文法エラー
[3]1
[4]エラー: 文法エラー
[5]1
[6]エラー: 文法エラー
[7]1
[8]エラー: 文法エラー
[9]エラー: その変数には代入されていません
[10]
=== SET evaluates both arguments and writes the global table
--- in
(set (quote z) 2)
z
(setq s (quote w))
(set s 3)
w
(set (print (quote v)) (print 4))
v
(set (quote :k) 1)
(set 5 (print 1))
(set (quote z))
(set)
--- out
[1]2
[2]2
[3]W
[4]3
[5]3
[6]
V 
4 4
[7]4
[8]エラー: 文法エラー
[9]
1 エラー: 文法エラー
[10]エラー: 文法エラー
[11]エラー: 文法エラー
[12]
=== DEFVAR binds once, DEFPARAMETER always; both yield the name
--- in
(defvar v 1)
(defvar v (print 2))
v
(defparameter v 3)
v
(defparameter p (quote (1 2)))
p
(defvar w)
(defparameter w)
(defparameter :k 1)
(defvar :k 1)
(defparameter 5 (print 1))
(defvar "v" 1)
--- out
[1]V
[2]
2 V
[3]1
[4]V
[5]3
[6]P
[7](1 2)
[8]エラー: 文法エラー
[9]エラー: 文法エラー
[10]エラー: 文法エラー
[11]エラー: 文法エラー
[12]
1 エラー: 文法エラー
[13]エラー: 文法エラー
[14]
=== DEFVAR leaves a variable bound by SETQ alone
--- in
(setq q (quote (1 2)))
(defvar q 5)
q
--- out
[1](1 2)
[2]Q
[3](1 2)
[4]
=== NIL and T are ordinary variables bound to themselves
--- in
(setq t 5)
t
(eq t (quote t))
--- out
[1]5
[2]5
[3]NIL
[4]
=== DEFUN and DEFMACRO yield the name; a macro may replace a function
--- in
(defun f (a) a)
(defmacro f (a) a)
(defun f (a b) (car a))
(defun g ())
(defun g2 nil 1)
(defun h (&rest x) x)
(defmacro m (a &body b) b)
(defun k (a . 5) 1)
(defun n (nil t) 1)
--- out
[1]F
[2]F
[3]F
[4]G
[5]G2
[6]H
[7]M
[8]K
[9]N
[10]
=== definitions that CheckFunc rejects
--- in
(defun :f () 1)
(defun f (1) 1)
(defun f (a :b) 1)
(defun f (a "b") 1)
(defun f)
(defun f 5 1)
(defun f "a" 1)
(defun 5 () 1)
(defun (f) () 1)
(defun)
(defmacro :m () 1)
(defmacro m (1) 1)
(defmacro m)
--- out
[1]エラー: 文法エラー
[2]エラー: 文法エラー
[3]エラー: 文法エラー
[4]エラー: 文法エラー
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]エラー: 文法エラー
[9]エラー: 文法エラー
[10]エラー: 文法エラー
[11]エラー: 文法エラー
[12]エラー: 文法エラー
[13]エラー: 文法エラー
[14]
=== a built-in name can be defined but is never reached
--- in
(defun car (x) x)
(car (quote (1 2)))
(defmacro quote (x) 1)
(quote a)
--- out
[1]CAR
[2]1
[3]QUOTE
[4]A
[5]
=== functions and variables live in separate namespaces
--- in
(defun fv (a) a)
(setq fv 7)
fv
--- out
[1]FV
[2]7
[3]7
[4]
