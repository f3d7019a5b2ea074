Collections in the middle of the prelude's list functions, MAPCAR with
closures, backquote, FUNCALL and APPLY.  Storage is first filled as
gc_calls.t describes, so that a collection runs every few hundred
allocations; the case prints as it goes, so that the report lines pin down
how many cells and slots every step takes and what it keeps.

=== equal, nth, append, reverse, member, MAPCAR, backquote, FUNCALL and APPLY
The closures capture the variables of the function that made them; COUNTER
is made once and called on every turn, so its frame stays alive throughout.
--- in
(setq table (list (list 'a 1) (list 'b 2.5) (list 'c 1/3) "str"))
(defun tree (i) (list i (list i 'a) "s" (cons i 1.5)))
(defun lists (i)
  (list (equal (tree i) (tree i)) (equal (tree i) (tree (+ i 1))) (equal i (+ i 0))
        (nth 2 (tree i)) (nth (- i i) table) (append (list i) (list 1 2) nil (list 3))
        (append1 (list i i) (list 4)) (append) (append (list i)) (reverse (list 1 2 i))
        (member i (list 0 1 2 3)) (member 9 (list 1 2)) (member (list 'b 2.5) table :test #'equal)))
(defun make-adder (n) (lambda (x) (+ x n)))
(setq counter (let ((n 0)) (lambda () (setq n (+ n 1)))))
(defun maps (i)
  (let ((k i) (add (make-adder i)))
    (list (mapcar #'1+ (list i 1 2)) (mapcar (lambda (x) (+ x k)) (list 1 2 3)) (mapcar add (list 10 20))
          (mapcar #'+ (list i 1 2) (list 10 20)) (mapcar (lambda (x y) (list x y k)) (list 1 2) (list 3 4 5))
          (mapcar 'car (list (list 1) (list 2))) (mapcar #'list nil) (mapcar (lambda (x) (funcall counter)) (list 1 2)))))
(defun quasi (i)
  (let ((l (list i (* i 2))))
    `(a ,i (b ,@l) ,@l ,(+ i 1) ,@nil (c (,i ,@l)) ,@(list 1 2) . end)))
(defun calls (i)
  (list (funcall #'+ i 1 2) (apply #'+ (list i 1)) (apply #'list i (list 2))
        (funcall (lambda (&rest r) r) i i) (apply (lambda (a &rest r) (list a r)) (list i 1 2))
        (funcall 'quote i) (apply 'cons (list i i))))
(setq filler nil)
(dotimes (i 573) (setq filler (cons (/ 1 (+ i 2)) filler)))
(dotimes (i 1597543) (setq filler (cons i filler)))
(gc)
(dotimes (i 15) (prin1 (lists i)) (terpri))
(nth 5 table)
(dotimes (i 5) (prin1 (reverse (tree i))) (terpri))
(dotimes (i 15) (prin1 (maps i)) (terpri))
(mapcar (lambda (x) (car x)) (list 1 2))
(funcall counter)
(dotimes (i 30) (prin1 (quasi i)) (terpri))
(let ((x 5)) `(a ,@x))
(let ((x 5)) `(a ,(car x)))
(dotimes (i 25) (prin1 (calls i)) (terpri))
(length filler)
--- out esc
[1]((A 1) (B 2.5) (C 1/3) "str")
[2]TREE
[3]LISTS
[4]MAKE-ADDER
[5](LAMBDA NIL (SETQ N (+ N 1)))
[6]MAPS
[7]QUASI
[8]CALLS
[9]NIL
[10]NIL
[11]gc: 使用中のセル数は 3194353 使用中の浮動小数点数の数は 4 使用中の整数の数は 1596706 \x20
NIL
[12]gc: 使用中のセル数は 3198400 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598750 *
T
[13](T NIL T "s" (A 1) (0 1 2 3) (0 0 4) NIL (0) (0 2 1) (0 1 2 3) NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (1 1 2 3) (1 1 4) NIL (1) (1 2 1) (1 2 3) NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (2 1 2 3) (2 2 4) NIL (2) (2 2 1) (2 3) NIL ((B 2.5) (C 1/3) "str"))
gc: 使用中のセル数は 3198461 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598752 *
(T NIL T "s" (A 1) (3 1 2 3) (3 3 4) NIL (3) (3 2 1) (3) NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (4 1 2 3) (4 4 4) NIL (4) (4 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (5 1 2 3) (5 5 4) NIL (5) (5 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
gc: 使用中のセル数は 3198474 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598752 *
(T NIL T "s" (A 1) (6 1 2 3) (6 6 4) NIL (6) (6 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (7 1 2 3) (7 7 4) NIL (7) (7 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (8 1 2 3) (8 8 4) NIL (8) (8 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (9 1 2 3) (9 9 4) NIL (9) (9 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
gc: 使用中のセル数は 3198454 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598752 *
(T NIL T "s" (A 1) (10 1 2 3) (10 10 4) NIL (10) (10 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (11 1 2 3) (11 11 4) NIL (11) (11 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (12 1 2 3) (12 12 4) NIL (12) (12 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
gc: 使用中のセル数は 3198452 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598753 *
(T NIL T "s" (A 1) (13 1 2 3) (13 13 4) NIL (13) (13 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
(T NIL T "s" (A 1) (14 1 2 3) (14 14 4) NIL (14) (14 2 1) NIL NIL ((B 2.5) (C 1/3) "str"))
NIL
[14]エラー: 文法エラー
[15]((0 . 1.5) "s" (0 A) 0)
((1 . 1.5) "s" (1 A) 1)
((2 . 1.5) "s" (2 A) 2)
((3 . 1.5) "s" (3 A) 3)
((4 . 1.5) "s" (4 A) 4)
NIL
[16]gc: 使用中のセル数は 3198444 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598751 *
((1 2 3) (1 2 3) (10 20) (10 21) ((1 3 0) (2 4 0)) (1 2) NIL (1 2))
((2 2 3) (2 3 4) (11 21) (11 21) ((1 3 1) (2 4 1)) (1 2) NIL (3 4))
((3 2 3) (3 4 5) (12 22) (12 21) ((1 3 2) (2 4 2)) (1 2) NIL (5 6))
gc: 使用中のセル数は 3198475 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598762 *
((4 2 3) (4 5 6) (13 23) (13 21) ((1 3 3) (2 4 3)) (1 2) NIL (7 8))
((5 2 3) (5 6 7) (14 24) (14 21) ((1 3 4) (2 4 4)) (1 2) NIL (9 10))
((6 2 3) (6 7 8) (15 25) (15 21) ((1 3 5) (2 4 5)) (1 2) NIL (11 12))
gc: 使用中のセル数は 3198488 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598766 *
((7 2 3) (7 8 9) (16 26) (16 21) ((1 3 6) (2 4 6)) (1 2) NIL (13 14))
((8 2 3) (8 9 10) (17 27) (17 21) ((1 3 7) (2 4 7)) (1 2) NIL (15 16))
((9 2 3) (9 10 11) (18 28) (18 21) ((1 3 8) (2 4 8)) (1 2) NIL (17 18))
gc: 使用中のセル数は 3198492 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598770 *
((10 2 3) (10 11 12) (19 29) (19 21) ((1 3 9) (2 4 9)) (1 2) NIL (19 20))
((11 2 3) (11 12 13) (20 30) (20 21) ((1 3 10) (2 4 10)) (1 2) NIL (21 22))
((12 2 3) (12 13 14) (21 31) (21 21) ((1 3 11) (2 4 11)) (1 2) NIL (23 24))
gc: 使用中のセル数は 3198499 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598773 *
((13 2 3) (13 14 15) (22 32) (22 21) ((1 3 12) (2 4 12)) (1 2) NIL (25 26))
((14 2 3) (14 15 16) (23 33) (23 21) ((1 3 13) (2 4 13)) (1 2) NIL (27 28))
((15 2 3) (15 16 17) (24 34) (24 21) ((1 3 14) (2 4 14)) (1 2) NIL (29 30))
NIL
[17]エラー: 文法エラー
[18]31
[19](A 0 (B 0 0) 0 0 1 (C (0 0 0)) 1 2 . END)
gc: 使用中のセル数は 3198462 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598767 *
(A 1 (B 1 2) 1 2 2 (C (1 1 2)) 1 2 . END)
(A 2 (B 2 4) 2 4 3 (C (2 2 4)) 1 2 . END)
(A 3 (B 3 6) 3 6 4 (C (3 3 6)) 1 2 . END)
(A 4 (B 4 8) 4 8 5 (C (4 4 8)) 1 2 . END)
(A 5 (B 5 10) 5 10 6 (C (5 5 10)) 1 2 . END)
(A 6 (B 6 12) 6 12 7 (C (6 6 12)) 1 2 . END)
(A 7 (B 7 14) 7 14 8 (C (7 7 14)) 1 2 . END)
(A 8 (B 8 16) 8 16 9 (C (8 8 16)) 1 2 . END)
(A 9 (B 9 18) 9 18 10 (C (9 9 18)) 1 2 . END)
(A 10 (B 10 20) 10 20 11 (C (10 10 20)) 1 2 . END)
(A 11 (B 11 22) 11 22 12 (C (11 11 22)) 1 2 . END)
(A 12 (B 12 24) 12 24 13 (C (12 12 24)) 1 2 . END)
(A 13 (B 13 26) 13 26 14 (C (13 13 26)) 1 2 . END)
(A 14 (B 14 28) 14 28 15 (C (14 14 28)) 1 2 . END)
(A 15 (B 15 30) 15 30 16 (C (15 15 30)) 1 2 . END)
(A 16 (B 16 32) 16 32 17 (C (16 16 32)) 1 2 . END)
(A 17 (B 17 34) 17 34 18 (C (17 17 34)) 1 2 . END)
(A 18 (B 18 36) 18 36 19 (C (18 18 36)) 1 2 . END)
(A 19 (B 19 38) 19 38 20 (C (19 19 38)) 1 2 . END)
gc: 使用中のセル数は 3198468 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598767 *
(A 20 (B 20 40) 20 40 21 (C (20 20 40)) 1 2 . END)
(A 21 (B 21 42) 21 42 22 (C (21 21 42)) 1 2 . END)
(A 22 (B 22 44) 22 44 23 (C (22 22 44)) 1 2 . END)
(A 23 (B 23 46) 23 46 24 (C (23 23 46)) 1 2 . END)
(A 24 (B 24 48) 24 48 25 (C (24 24 48)) 1 2 . END)
(A 25 (B 25 50) 25 50 26 (C (25 25 50)) 1 2 . END)
(A 26 (B 26 52) 26 52 27 (C (26 26 52)) 1 2 . END)
(A 27 (B 27 54) 27 54 28 (C (27 27 54)) 1 2 . END)
(A 28 (B 28 56) 28 56 29 (C (28 28 56)) 1 2 . END)
(A 29 (B 29 58) 29 58 30 (C (29 29 58)) 1 2 . END)
NIL
[20]エラー: リストでないものは連結できません。
[21]エラー: 文法エラー
[22](3 1 NIL (0 0) (0 (1 2)) I (0 . 0))
(4 2 NIL (1 1) (1 (1 2)) I (1 . 1))
gc: 使用中のセル数は 3198479 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598768 *
(5 3 NIL (2 2) (2 (1 2)) I (2 . 2))
(6 4 NIL (3 3) (3 (1 2)) I (3 . 3))
(7 5 NIL (4 4) (4 (1 2)) I (4 . 4))
(8 6 NIL (5 5) (5 (1 2)) I (5 . 5))
(9 7 NIL (6 6) (6 (1 2)) I (6 . 6))
(10 8 NIL (7 7) (7 (1 2)) I (7 . 7))
(11 9 NIL (8 8) (8 (1 2)) I (8 . 8))
gc: 使用中のセル数は 3198486 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598768 *
(12 10 NIL (9 9) (9 (1 2)) I (9 . 9))
(13 11 NIL (10 10) (10 (1 2)) I (10 . 10))
(14 12 NIL (11 11) (11 (1 2)) I (11 . 11))
(15 13 NIL (12 12) (12 (1 2)) I (12 . 12))
(16 14 NIL (13 13) (13 (1 2)) I (13 . 13))
(17 15 NIL (14 14) (14 (1 2)) I (14 . 14))
(18 16 NIL (15 15) (15 (1 2)) I (15 . 15))
gc: 使用中のセル数は 3198481 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598768 *
(19 17 NIL (16 16) (16 (1 2)) I (16 . 16))
(20 18 NIL (17 17) (17 (1 2)) I (17 . 17))
(21 19 NIL (18 18) (18 (1 2)) I (18 . 18))
(22 20 NIL (19 19) (19 (1 2)) I (19 . 19))
(23 21 NIL (20 20) (20 (1 2)) I (20 . 20))
(24 22 NIL (21 21) (21 (1 2)) I (21 . 21))
(25 23 NIL (22 22) (22 (1 2)) I (22 . 22))
gc: 使用中のセル数は 3198481 使用中の浮動小数点数の数は 4 使用中の整数の数は 1598768 *
(26 24 NIL (23 23) (23 (1 2)) I (23 . 23))
(27 25 NIL (24 24) (24 (1 2)) I (24 . 24))
NIL
[23]1598116
[24]
