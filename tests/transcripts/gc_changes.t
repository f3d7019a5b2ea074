Collections while code changes under the evaluator: function bodies changed
with RPLACA and RPLACD, also by the function that is running, the prelude's
<, NOT and MAPCAR redefined in the middle of a program, and a macro
redefined between two calls.  Storage is first filled as gc_calls.t
describes, so that a collection runs every few hundred allocations; the case
prints as it goes, so that the report lines pin down how many cells and
slots every step takes and what it keeps.

=== bodies changed with RPLACA and RPLACD, redefined prelude functions and a redefined macro
GROW rewrites its own last body form on every call, so that it computes
n * (number of calls + 1).  TICK counts in a quoted constant of its body.
STEPS is the body of CALC: its second form is replaced between calls, and
a form is appended to it.  FLIP redefines < while it runs.
--- in
(setq grow-body (list '(n) '(rplaca (cdr (cdr grow-body)) (list '+ 'n (car (cdr (cdr grow-body))))) 'n))
(eval (cons 'defun (cons 'grow grow-body)))
(defun tick () (let ((cell '(0))) (rplaca cell (1+ (car cell))) (car cell)))
(setq steps (list '(n) '(setq n (* n 2)) '(setq n (+ n 1)) 'n))
(eval (cons 'defun (cons 'calc steps)))
(defun below (n) (let ((c 0)) (dotimes (i 12) (if (< i n) (setq c (1+ c)))) (list c (not (< n 6)) (not nil))))
(defun flip (n)
  (let ((c nil))
    (dotimes (i 8) (if (= i 4) (defun < (x y) (minusp (- y x)))) (setq c (cons (< i n) c)))
    c))
(defmacro twice (x) `(progn ,x ,x))
(defun use (i) (let ((n i)) (twice (setq n (1+ n))) n))
(setq filler nil)
(dotimes (i 477) (setq filler (cons (/ 1 (+ i 2)) filler)))
(dotimes (i 1597779) (setq filler (cons i filler)))
(gc)
(dotimes (i 15) (prin1 (list (grow i) (tick) (calc i))) (terpri))
(rplaca (cdr steps) '(setq n (* n 3)))
(rplacd (cdr (cdr steps)) (list '(setq n (- n 1)) 'n))
(dotimes (i 10) (prin1 (list (grow i) (tick) (calc i))) (terpri))
(dotimes (i 10) (prin1 (below i)) (terpri))
(defun < (x y) (car (list (minusp (- x y)))))
(dotimes (i 10) (prin1 (below i)) (terpri))
(dotimes (i 10) (if (= i 5) (defun not (e) (if e nil (car (list t))))) (prin1 (below i)) (terpri))
(defun < (x y) (cond ((minusp (- x y)) t) (t nil)))
(defun not (e) (cond ((null e) t) (t nil)))
(dotimes (i 10) (prin1 (below i)) (terpri))
(flip 6)
(below 3)
(defun < (x y) (cond ((minusp (- x y)) t) (t nil)))
(dotimes (i 15) (prin1 (list (use i) (mapcar #'1+ (list i i)))) (terpri))
(dotimes (i 10) (if (= i 5) (defmacro twice (x) `(list ,x ,x ,x))) (prin1 (use i)) (terpri))
(defun mapcar (f l) (if (null l) nil (cons (funcall f (car l)) (cons 'm (mapcar f (cdr l))))))
(dotimes (i 15) (prin1 (list (use i) (mapcar #'1+ (list i i)))) (terpri))
(length filler)
--- out esc
[1]((N) (RPLACA (CDR (CDR GROW-BODY)) (LIST (QUOTE +) (QUOTE N) (CAR (CDR (CDR GROW-BODY))))) N)
[2]GROW
[3]TICK
[4]((N) (SETQ N (* N 2)) (SETQ N (+ N 1)) N)
[5]CALC
[6]BELOW
[7]FLIP
[8]TWICE
[9]USE
[10]NIL
[11]NIL
[12]gc: 使用中のセル数は 3195122 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597090 \x20
NIL
[13]gc: 使用中のセル数は 3198399 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598749 *
T
[14](0 1 1)
(3 2 3)
(8 3 5)
(15 4 7)
(24 5 9)
(35 6 11)
(48 7 13)
(63 8 15)
(80 9 17)
(99 10 19)
gc: 使用中のセル数は 3198495 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598754 *
(120 11 21)
(143 12 23)
(168 13 25)
(195 14 27)
(224 15 29)
NIL
[15]((SETQ N (* N 3)) (SETQ N (+ N 1)) N)
[16]((SETQ N (+ N 1)) (SETQ N (- N 1)) N)
[17]gc: 使用中のセル数は 3198522 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598759 *
(0 16 0)
(18 17 3)
(38 18 6)
(60 19 9)
gc: 使用中のセル数は 3198533 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598758 *
(84 20 12)
(110 21 15)
(138 22 18)
gc: 使用中のセル数は 3198555 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598771 *
(168 23 21)
(200 24 24)
(234 25 27)
NIL
[18]gc: 使用中のセル数は 3198565 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598752 *
(0 NIL T)
(1 NIL T)
(2 NIL T)
(3 NIL T)
(4 NIL T)
(5 NIL T)
(6 T T)
gc: 使用中のセル数は 3198540 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598752 *
(7 T T)
(8 T T)
(9 T T)
NIL
[19]<
[20](0 NIL T)
(1 NIL T)
gc: 使用中のセル数は 3198556 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598752 *
(2 NIL T)
(3 NIL T)
(4 NIL T)
(5 NIL T)
(6 T T)
gc: 使用中のセル数は 3198564 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598754 *
(7 T T)
(8 T T)
(9 T T)
NIL
[21](0 NIL T)
gc: 使用中のセル数は 3198606 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598755 *
(1 NIL T)
(2 NIL T)
(3 NIL T)
(4 NIL T)
(5 NIL T)
gc: 使用中のセル数は 3198594 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598755 *
(6 T T)
(7 T T)
(8 T T)
(9 T T)
NIL
[22]<
[23]NOT
[24]gc: 使用中のセル数は 3198543 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598751 *
(0 NIL T)
(1 NIL T)
(2 NIL T)
(3 NIL T)
(4 NIL T)
(5 NIL T)
gc: 使用中のセル数は 3198567 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598754 *
(6 T T)
(7 T T)
(8 T T)
(9 T T)
NIL
[25](T NIL NIL NIL T T T T)
[26](8 T T)
[27]<
[28]gc: 使用中のセル数は 3198504 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598751 *
(2 (1 1))
(3 (2 2))
(4 (3 3))
(5 (4 4))
(6 (5 5))
(7 (6 6))
(8 (7 7))
(9 (8 8))
(10 (9 9))
(11 (10 10))
(12 (11 11))
(13 (12 12))
(14 (13 13))
(15 (14 14))
(16 (15 15))
NIL
[29]2
3
4
5
6
8
9
10
11
12
NIL
[30]MAPCAR
[31]gc: 使用中のセル数は 3198461 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598751 *
(3 (1 M 1 M))
(4 (2 M 2 M))
(5 (3 M 3 M))
(6 (4 M 4 M))
(7 (5 M 5 M))
(8 (6 M 6 M))
(9 (7 M 7 M))
(10 (8 M 8 M))
(11 (9 M 9 M))
(12 (10 M 10 M))
(13 (11 M 11 M))
(14 (12 M 12 M))
(15 (13 M 13 M))
(16 (14 M 14 M))
(17 (15 M 15 M))
NIL
[32]1598256
[33]
=== calls of functions whose body is one simple form, changed and redefined while their callers run
HALF and SQ have bodies of one simple form, so their calls in PAIRS and
HALVES run as simple forms; SQ's body is changed with RPLACA, HALF is
redefined by HALVES while its loop runs, SQ becomes a macro and then a
function that makes a closure.
--- in
(defun half (x) (if (< x 0) (- 0 x) (/ x 2)))
(setq sq-body (list '(x) '(* x x)))
(eval (cons 'defun (cons 'sq sq-body)))
(defun pairs (n) (let ((r nil)) (dotimes (i n) (setq r (cons (list (sq i) (half (- i 3))) r))) r))
(defun halves (n) (let ((r nil)) (dotimes (i n) (if (= i 2) (defun half (x) (list x))) (setq r (cons (half i) r))) r))
(setq filler nil)
(dotimes (i 477) (setq filler (cons (/ 1 (+ i 2)) filler)))
(dotimes (i 1597779) (setq filler (cons i filler)))
(gc)
(dotimes (i 6) (prin1 (pairs i)) (terpri))
(rplaca (cdr sq-body) '(+ x 100))
(dotimes (i 6) (prin1 (pairs i)) (terpri))
(halves 5)
(pairs 3)
(defmacro sq (x) (list '* x 10))
(dotimes (i 6) (prin1 (pairs i)) (terpri))
(defun sq (x) (function (lambda (y) (+ x y))))
(defun half (x) (funcall (sq x) 1))
(dotimes (i 6) (prin1 (list (half i) (pairs 2))) (terpri))
(length filler)
--- out esc
[1]HALF
[2]((X) (* X X))
[3]SQ
[4]PAIRS
[5]HALVES
[6]NIL
[7]NIL
[8]gc: 使用中のセル数は 3195043 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597090 \x20
NIL
[9]gc: 使用中のセル数は 3198314 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598746 *
T
[10]NIL
((0 3))
((1 2) (0 3))
((4 1) (1 2) (0 3))
((9 0) (4 1) (1 2) (0 3))
((16 1/2) (9 0) (4 1) (1 2) (0 3))
NIL
[11]((+ X 100))
[12]NIL
((100 3))
((101 2) (100 3))
gc: 使用中のセル数は 3198373 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598749 *
((102 1) (101 2) (100 3))
((103 0) (102 1) (101 2) (100 3))
((104 1/2) (103 0) (102 1) (101 2) (100 3))
NIL
[13]((4) (3) (2) 1/2 0)
[14]((102 (-1)) (101 (-2)) (100 (-3)))
[15]SQ
[16]NIL
((0 (-3)))
((10 (-2)) (0 (-3)))
gc: 使用中のセル数は 3198393 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598747 *
((20 (-1)) (10 (-2)) (0 (-3)))
((30 (0)) (20 (-1)) (10 (-2)) (0 (-3)))
((40 (1)) (30 (0)) (20 (-1)) (10 (-2)) (0 (-3)))
NIL
[17]SQ
[18]HALF
[19](1 (((LAMBDA (Y) (+ X Y)) -1) ((LAMBDA (Y) (+ X Y)) -2)))
(2 (((LAMBDA (Y) (+ X Y)) -1) ((LAMBDA (Y) (+ X Y)) -2)))
(3 (((LAMBDA (Y) (+ X Y)) -1) ((LAMBDA (Y) (+ X Y)) -2)))
(4 (((LAMBDA (Y) (+ X Y)) -1) ((LAMBDA (Y) (+ X Y)) -2)))
gc: 使用中のセル数は 3198428 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598764 *
(5 (((LAMBDA (Y) (+ X Y)) -1) ((LAMBDA (Y) (+ X Y)) -2)))
(6 (((LAMBDA (Y) (+ X Y)) -1) ((LAMBDA (Y) (+ X Y)) -2)))
NIL
[20]1598256
[21]
