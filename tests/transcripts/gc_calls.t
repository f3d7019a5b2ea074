Collections in the middle of calls.  Each case first fills storage with a
list kept in a global: a few hundred ratios (a list cell, a ratio cell and
two integer slots each), then integers (a list cell, an integer cell and an
integer slot each), so that about 1,600 cells and 1,250 integer slots stay
free after a collection.  A collection then runs every few hundred
allocations, when the cells or when the integer slots run low, whichever
comes first, and its report line shows what is live at that moment.  The
cases print as they go, so a change in how many cells or slots a step
takes, or in what is protected while it runs, moves the report lines or
changes their counts.  The filler reaches the end of the cell area, so the
cursor wraps around and the later report lines end in "*".

=== calls of every parameter shape, FUNCALL and APPLY, failing calls, and the prelude comparisons
--- in
(defun none () 0)
(defun one (a) a)
(defun two (a b) (+ a b))
(defun three (a b c) (list a b c))
(defun rest0 (&rest r) r)
(defun rest1 (a &rest r) (cons a r))
(defun dotted (a . b) a)
(defun shapes (i)
  (list (none) (none i (car 5)) (one i) (two i 1) (three i 2.5 1/2) (rest0) (rest0 i i)
        (rest1 i) (rest1 i (+ i 1) 2) (dotted i)))
(defun through (i)
  (list (funcall #'two i 1) (funcall 'rest1 i i) (apply #'three (list i i 1.5))
        (apply 'rest0 (cons i (list 2 3))) (funcall (lambda (a &rest r) (cons a r)) i 1 2)
        (apply (lambda (a b) (- a b)) (list i 1)) (funcall (function car) (list i))))
(defun compare (i)
  (list (< i 5) (> i 5) (<= i 5) (>= i 5) (< 2.5 i) (> 1/2 i) (not i) (not nil)
        (zerop i) (zerop (- i i)) (zerop 0.0)))
(setq filler nil)
(dotimes (i 491) (setq filler (cons (/ 1 (+ i 2)) filler)))
(dotimes (i 1597740) (setq filler (cons i filler)))
(gc)
(dotimes (i 40) (prin1 (shapes i)) (terpri))
(two 1 (car 5))
(three 1 2)
(one 1 2)
(rest1)
(funcall (lambda (a) a) 1 2)
(apply #'two (list 1 (car 5)))
(dotimes (i 30) (prin1 (through i)) (terpri))
(dotimes (i 40) (prin1 (compare i)) (terpri))
(length filler)
--- out esc
[1]NONE
[2]ONE
[3]TWO
[4]THREE
[5]REST0
[6]REST1
[7]DOTTED
[8]SHAPES
[9]THROUGH
[10]COMPARE
[11]NIL
[12]NIL
[13]gc: 使用中のセル数は 3195010 使用中の浮動小数点数の数は 5 使用中の整数の数は 1597034 \x20
NIL
[14]gc: 使用中のセル数は 3198399 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598749 *
T
[15](0 0 0 1 (0 2.5 1/2) NIL (0 0) (0) (0 1 2) 0)
(0 0 1 2 (1 2.5 1/2) NIL (1 1) (1) (1 2 2) 1)
(0 0 2 3 (2 2.5 1/2) NIL (2 2) (2) (2 3 2) 2)
(0 0 3 4 (3 2.5 1/2) NIL (3 3) (3) (3 4 2) 3)
(0 0 4 5 (4 2.5 1/2) NIL (4 4) (4) (4 5 2) 4)
(0 0 5 6 (5 2.5 1/2) NIL (5 5) (5) (5 6 2) 5)
(0 0 6 7 (6 2.5 1/2) NIL (6 6) (6) (6 7 2) 6)
(0 0 7 8 (7 2.5 1/2) NIL (7 7) (7) (7 8 2) 7)
(0 0 8 9 (8 2.5 1/2) NIL (8 8) (8) (8 9 2) 8)
(0 0 9 10 (9 2.5 1/2) NIL (9 9) (9) (9 10 2) 9)
(0 0 10 11 (10 2.5 1/2) NIL (10 10) (10) (10 11 2) 10)
(0 0 11 12 (11 2.5 1/2) NIL (11 11) (11) (11 12 2) 11)
(0 0 12 13 (12 2.5 1/2) NIL (12 12) (12) (12 13 2) 12)
(0 0 13 14 (13 2.5 1/2) NIL (13 13) (13) (13 14 2) 13)
(0 0 14 15 (14 2.5 1/2) NIL (14 14) (14) (14 15 2) 14)
(0 0 15 16 (15 2.5 1/2) NIL (15 15) (15) (15 16 2) 15)
(0 0 16 17 (16 2.5 1/2) NIL (16 16) (16) (16 17 2) 16)
(0 0 17 18 (17 2.5 1/2) NIL (17 17) (17) (17 18 2) 17)
(0 0 18 19 (18 2.5 1/2) NIL (18 18) (18) (18 19 2) 18)
(0 0 19 20 (19 2.5 1/2) NIL (19 19) (19) (19 20 2) 19)
(0 0 20 21 (20 2.5 1/2) NIL (20 20) (20) (20 21 2) 20)
gc: 使用中のセル数は 3198453 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598752 *
(0 0 21 22 (21 2.5 1/2) NIL (21 21) (21) (21 22 2) 21)
(0 0 22 23 (22 2.5 1/2) NIL (22 22) (22) (22 23 2) 22)
(0 0 23 24 (23 2.5 1/2) NIL (23 23) (23) (23 24 2) 23)
(0 0 24 25 (24 2.5 1/2) NIL (24 24) (24) (24 25 2) 24)
(0 0 25 26 (25 2.5 1/2) NIL (25 25) (25) (25 26 2) 25)
(0 0 26 27 (26 2.5 1/2) NIL (26 26) (26) (26 27 2) 26)
(0 0 27 28 (27 2.5 1/2) NIL (27 27) (27) (27 28 2) 27)
(0 0 28 29 (28 2.5 1/2) NIL (28 28) (28) (28 29 2) 28)
(0 0 29 30 (29 2.5 1/2) NIL (29 29) (29) (29 30 2) 29)
(0 0 30 31 (30 2.5 1/2) NIL (30 30) (30) (30 31 2) 30)
(0 0 31 32 (31 2.5 1/2) NIL (31 31) (31) (31 32 2) 31)
(0 0 32 33 (32 2.5 1/2) NIL (32 32) (32) (32 33 2) 32)
(0 0 33 34 (33 2.5 1/2) NIL (33 33) (33) (33 34 2) 33)
(0 0 34 35 (34 2.5 1/2) NIL (34 34) (34) (34 35 2) 34)
(0 0 35 36 (35 2.5 1/2) NIL (35 35) (35) (35 36 2) 35)
(0 0 36 37 (36 2.5 1/2) NIL (36 36) (36) (36 37 2) 36)
(0 0 37 38 (37 2.5 1/2) NIL (37 37) (37) (37 38 2) 37)
(0 0 38 39 (38 2.5 1/2) NIL (38 38) (38) (38 39 2) 38)
(0 0 39 40 (39 2.5 1/2) NIL (39 39) (39) (39 40 2) 39)
NIL
[16]エラー: 文法エラー
エラー: 引数の数が違います
[17]エラー: 引数の数が違います
[18]エラー: 引数の数が違います
[19]エラー: 引数の数が違います
[20]エラー: 引数が多すぎます
[21]エラー: 文法エラー
[22]gc: 使用中のセル数は 3198416 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598750 *
(1 (0 0) (0 0 1.5) (0 2 3) (0 1 2) -1 0)
(2 (1 1) (1 1 1.5) (1 2 3) (1 1 2) 0 1)
(3 (2 2) (2 2 1.5) (2 2 3) (2 1 2) 1 2)
(4 (3 3) (3 3 1.5) (3 2 3) (3 1 2) 2 3)
(5 (4 4) (4 4 1.5) (4 2 3) (4 1 2) 3 4)
(6 (5 5) (5 5 1.5) (5 2 3) (5 1 2) 4 5)
gc: 使用中のセル数は 3198472 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598752 *
(7 (6 6) (6 6 1.5) (6 2 3) (6 1 2) 5 6)
(8 (7 7) (7 7 1.5) (7 2 3) (7 1 2) 6 7)
(9 (8 8) (8 8 1.5) (8 2 3) (8 1 2) 7 8)
(10 (9 9) (9 9 1.5) (9 2 3) (9 1 2) 8 9)
(11 (10 10) (10 10 1.5) (10 2 3) (10 1 2) 9 10)
(12 (11 11) (11 11 1.5) (11 2 3) (11 1 2) 10 11)
(13 (12 12) (12 12 1.5) (12 2 3) (12 1 2) 11 12)
gc: 使用中のセル数は 3198461 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598752 *
(14 (13 13) (13 13 1.5) (13 2 3) (13 1 2) 12 13)
(15 (14 14) (14 14 1.5) (14 2 3) (14 1 2) 13 14)
(16 (15 15) (15 15 1.5) (15 2 3) (15 1 2) 14 15)
(17 (16 16) (16 16 1.5) (16 2 3) (16 1 2) 15 16)
(18 (17 17) (17 17 1.5) (17 2 3) (17 1 2) 16 17)
(19 (18 18) (18 18 1.5) (18 2 3) (18 1 2) 17 18)
gc: 使用中のセル数は 3198476 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598752 *
(20 (19 19) (19 19 1.5) (19 2 3) (19 1 2) 18 19)
(21 (20 20) (20 20 1.5) (20 2 3) (20 1 2) 19 20)
(22 (21 21) (21 21 1.5) (21 2 3) (21 1 2) 20 21)
(23 (22 22) (22 22 1.5) (22 2 3) (22 1 2) 21 22)
(24 (23 23) (23 23 1.5) (23 2 3) (23 1 2) 22 23)
(25 (24 24) (24 24 1.5) (24 2 3) (24 1 2) 23 24)
(26 (25 25) (25 25 1.5) (25 2 3) (25 1 2) 24 25)
gc: 使用中のセル数は 3198455 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598752 *
(27 (26 26) (26 26 1.5) (26 2 3) (26 1 2) 25 26)
(28 (27 27) (27 27 1.5) (27 2 3) (27 1 2) 26 27)
(29 (28 28) (28 28 1.5) (28 2 3) (28 1 2) 27 28)
(30 (29 29) (29 29 1.5) (29 2 3) (29 1 2) 28 29)
NIL
[23](T NIL T NIL NIL T NIL T T T T)
(T NIL T NIL NIL NIL NIL T NIL T T)
(T NIL T NIL NIL NIL NIL T NIL T T)
(T NIL T NIL T NIL NIL T NIL T T)
(T NIL T NIL T NIL NIL T NIL T T)
(NIL NIL T T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
gc: 使用中のセル数は 3198444 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598751 *
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
gc: 使用中のセル数は 3198444 使用中の浮動小数点数の数は 5 使用中の整数の数は 1598751 *
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
(NIL T NIL T T NIL NIL T NIL T T)
NIL
[24]1598231
[25]
=== a recursion 3,000 calls deep, and one 800 deep through APPLY of a closure
Every level keeps its argument, so the live counts grow on the way down and
shrink on the way back; 4,000 elements of the filler are dropped first to
leave room for them.  A collection runs only when an evaluation starts, and
the way back of a recursion whose levels end in arithmetic, as in DOWN,
allocates without starting one, so that room must be there beforehand.
--- in
(defun deep (n) (if (= n 0) 0 (let ((r (deep (- n 1)))) (list n n n n n n) (+ r 1))))
(setq down (lambda (n &rest r) (if (zerop n) (length r) (+ 1 (apply down (list (1- n) n))))))
(setq filler nil)
(dotimes (i 420) (setq filler (cons (/ 1 (+ i 2)) filler)))
(dotimes (i 1597897) (setq filler (cons i filler)))
(gc)
(dotimes (i 4000) (setq filler (cdr filler)))
(deep 3000)
(funcall down 800)
(length filler)
--- out esc
[1]DEEP
[2](LAMBDA (N &REST R) (IF (ZEROP N) (LENGTH R) (+ 1 (APPLY DOWN (LIST (1- N) N)))))
[3]NIL
[4]NIL
[5]gc: 使用中のセル数は 3195577 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597318 \x20
NIL
[6]gc: 使用中のセル数は 3198400 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598750 *
T
[7]gc: 使用中のセル数は 3197943 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598502 *
gc: 使用中のセル数は 3196945 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598003 *
gc: 使用中のセル数は 3194949 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597005 *
gc: 使用中のセル数は 3190957 使用中の浮動小数点数の数は 1 使用中の整数の数は 1595009 *
NIL
[8]gc: 使用中のセル数は 3193159 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597508 *
gc: 使用中のセル数は 3192661 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597010 *
gc: 使用中のセル数は 3191996 使用中の浮動小数点数の数は 1 使用中の整数の数は 1596345 *
gc: 使用中のセル数は 3191221 使用中の浮動小数点数の数は 1 使用中の整数の数は 1595567 *
3000
[9]gc: 使用中のセル数は 3190513 使用中の浮動小数点数の数は 1 使用中の整数の数は 1594824 *
gc: 使用中のセル数は 3192640 使用中の浮動小数点数の数は 1 使用中の整数の数は 1596239 *
801
[10]1594317
[11]
=== closures called by MAPCAR: captured records set, shadowed and returned
Each body is one small form.  A call writes back the captured records it
sets (ACC's running sum), and a call that returns a closure keeps its
frame, whose records stay live: the (gc) after FS is built counts the
lists that only those frames hold.  The filler is a little smaller than
above, for the list of numbers the cases keep.
--- in
(defun make-acc (s) (lambda (x) (setq s (+ s x))))
(defun make-ret (g) (lambda (x) g))
(defun make-add (n) (lambda (x) (+ x n)))
(defun shadow (x) (lambda (x) (* x 10)))
(defun sq (x) (* x x))
(defun make-sq (k) (lambda (x) (cons (sq x) k)))
(setq nums nil)
(dotimes (i 300) (setq nums (cons i nums)))
(setq filler nil)
(dotimes (i 491) (setq filler (cons (/ 1 (+ i 2)) filler)))
(dotimes (i 1596200) (setq filler (cons i filler)))
(gc)
(setq acc (make-acc 0))
(dotimes (i 12) (prin1 (list (length (mapcar acc nums)) (funcall acc 0))) (terpri))
(length (setq fs (mapcar (make-ret (make-add 1)) (mapcar (lambda (x) (list x x)) nums))))
(gc)
(let ((s 0)) (dolist (f fs) (setq s (+ s (funcall f 2)))) s)
(dotimes (i 8) (prin1 (list (car (mapcar (shadow i) nums)) (nth 5 (mapcar (make-sq i) nums)))) (terpri))
(let ((k 0)) (dotimes (i 20) (setq k (+ k (car (mapcar (lambda (x) (+ x i k)) nums))))) k)
(length filler)
--- out esc
[1]MAKE-ACC
[2]MAKE-RET
[3]MAKE-ADD
[4]SHADOW
[5]SQ
[6]MAKE-SQ
[7]NIL
[8]NIL
[9]NIL
[10]NIL
[11]gc: 使用中のセル数は 3194874 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597032 \x20
NIL
[12]gc: 使用中のセル数は 3195749 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597490 \x20
T
[13](LAMBDA (X) (SETQ S (+ S X)))
[14](300 44850)
gc: 使用中のセル数は 3196227 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597694 *
(300 89700)
(300 134550)
gc: 使用中のセル数は 3195893 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597527 *
(300 179400)
gc: 使用中のセル数は 3196271 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597716 *
(300 224250)
(300 269100)
gc: 使用中のセル数は 3195921 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597541 *
(300 313950)
gc: 使用中のセル数は 3196291 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597726 *
(300 358800)
(300 403650)
gc: 使用中のセル数は 3195935 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597548 *
(300 448500)
gc: 使用中のセル数は 3196301 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597731 *
(300 493350)
(300 538200)
NIL
[15]gc: 使用中のセル数は 3196984 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597492 *
300
[16]gc: 使用中のセル数は 3196670 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597492 *
T
[17]gc: 使用中のセル数は 3196729 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597496 *
900
[18]gc: 使用中のセル数は 3197072 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597599 *
(2990 (86436 . 0))
gc: 使用中のセル数は 3197216 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597724 *
gc: 使用中のセル数は 3197655 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597794 *
(2990 (86436 . 1))
gc: 使用中のセル数は 3196819 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597516 *
(2990 (86436 . 2))
gc: 使用中のセル数は 3197133 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597684 *
gc: 使用中のセル数は 3197605 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597778 *
(2990 (86436 . 3))
gc: 使用中のセル数は 3196798 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597510 *
(2990 (86436 . 4))
gc: 使用中のセル数は 3197126 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597681 *
gc: 使用中のセル数は 3197601 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597778 *
(2990 (86436 . 5))
gc: 使用中のセル数は 3196796 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597511 *
(2990 (86436 . 6))
gc: 使用中のセル数は 3197126 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597682 *
gc: 使用中のセル数は 3197601 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597780 *
(2990 (86436 . 7))
NIL
[19]gc: 使用中のセル数は 3197237 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597738 *
gc: 使用中のセル数は 3197267 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597754 *
gc: 使用中のセル数は 3197289 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597765 *
gc: 使用中のセル数は 3197305 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597773 *
gc: 使用中のセル数は 3197317 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597779 *
gc: 使用中のセル数は 3197327 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597784 *
gc: 使用中のセル数は 3197333 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597787 *
gc: 使用中のセル数は 3197337 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597789 *
gc: 使用中のセル数は 3197341 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597791 *
gc: 使用中のセル数は 3197345 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597793 *
gc: 使用中のセル数は 3197347 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597794 *
gc: 使用中のセル数は 3197349 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597795 *
gc: 使用中のセル数は 3197349 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597795 *
gc: 使用中のセル数は 3197351 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597796 *
gc: 使用中のセル数は 3197351 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597796 *
gc: 使用中のセル数は 3197351 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597796 *
gc: 使用中のセル数は 3197351 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597796 *
gc: 使用中のセル数は 3197353 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597797 *
gc: 使用中のセル数は 3197353 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597797 *
gc: 使用中のセル数は 3197353 使用中の浮動小数点数の数は 1 使用中の整数の数は 1597797 *
314572480
[20]1596691
[21]