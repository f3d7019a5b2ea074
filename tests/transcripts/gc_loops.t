Collections in the middle of the loop macros, PROG with GO and RETURN, and
LET and LET* with closures that are called after their scope has ended.
Storage is first filled as gc_calls.t describes, so that a collection runs
every few hundred allocations; the case prints as it goes, so that the
report lines pin down how many cells and slots every step takes and what it
keeps.  The loop macros are expanded anew every time their forms are
evaluated.

=== dotimes, dolist, loop with and without "for ... below", PROG, GO and RETURN, LET and LET*
--- in
(defun loops (n)
  (let ((acc nil) (s 0))
    (dotimes (i n) (setq acc (cons i acc)))
    (dolist (x acc) (setq s (+ s x)))
    (loop for j below n do (setq s (+ s j)))
    (let ((j 0)) (loop (if (= j n) (return)) (setq j (1+ j)) (setq s (- s 1))))
    (list s acc (dotimes (i 2 'done)) (dolist (x (list 1 2) 'end)) (loop for k below 0 do (print k)))))
(defun squares (n)
  (prog (i acc)
    (setq i 0)
   again
    (if (= i n) (return (list n acc)))
    (setq acc (cons (* i i) acc))
    (setq i (1+ i))
    (go again)))
(defun jumps (n)
  (prog (k)
    (setq k n)
   top
    (cond ((= k 0) (go done)) ((evenp k) (setq k (- k 1)) (go top)))
    (setq k (floor (/ k 2)))
    (progn (go top) (list k k))
   done
    (return (list 'done n))))
(defun make-counter (start) (let ((n start)) (lambda () (setq n (+ n 1)))))
(defun scopes (i)
  (let* ((c (make-counter i)) (a (funcall c)) (b (funcall c)))
    (let ((f (lambda (x) (list x a b))) (a 0))
      (list a b (funcall c) (funcall f i) (let* ((x (list a b)) (y (cons i x))) y)))))
(setq counters (list (make-counter 0) (make-counter 100) (let ((n 1000)) (lambda () (setq n (+ n 1))))))
(setq filler nil)
(dotimes (i 555) (setq filler (cons (/ 1 (+ i 2)) filler)))
(dotimes (i 1597614) (setq filler (cons i filler)))
(gc)
(dotimes (i 12) (prin1 (loops i)) (terpri))
(dotimes (i 25) (prin1 (list (squares i) (jumps i))) (terpri))
(prog (x) (setq x 1) (go nowhere))
(dotimes (i 25) (prin1 (scopes i)) (terpri) (prin1 (mapcar #'funcall counters)) (terpri))
(length filler)
--- out esc
[1]LOOPS
[2]SQUARES
[3]JUMPS
[4]MAKE-COUNTER
[5]SCOPES
[6]((LAMBDA NIL (SETQ N (+ N 1))) (LAMBDA NIL (SETQ N (+ N 1))) (LAMBDA NIL (SETQ N (+ N 1))))
[7]NIL
[8]NIL
[9]gc: 使用中のセル数は 3194498 使用中の浮動小数点数の数は 1 使用中の整数の数は 1596778 \x20
NIL
[10]gc: 使用中のセル数は 3198399 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598749 *
T
[11](0 NIL DONE END NIL)
(-1 (0) DONE END NIL)
gc: 使用中のセル数は 3198462 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598753 *
(0 (1 0) DONE END NIL)
(3 (2 1 0) DONE END NIL)
gc: 使用中のセル数は 3198479 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598758 *
(8 (3 2 1 0) DONE END NIL)
(15 (4 3 2 1 0) DONE END NIL)
gc: 使用中のセル数は 3198461 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598757 *
(24 (5 4 3 2 1 0) DONE END NIL)
(35 (6 5 4 3 2 1 0) DONE END NIL)
gc: 使用中のセル数は 3198468 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598758 *
(48 (7 6 5 4 3 2 1 0) DONE END NIL)
gc: 使用中のセル数は 3198497 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598760 *
(63 (8 7 6 5 4 3 2 1 0) DONE END NIL)
(80 (9 8 7 6 5 4 3 2 1 0) DONE END NIL)
gc: 使用中のセル数は 3198501 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598763 *
(99 (10 9 8 7 6 5 4 3 2 1 0) DONE END NIL)
NIL
[12]((0 NIL) (DONE 0))
((1 (0)) (DONE 1))
((2 (1 0)) (DONE 2))
((3 (4 1 0)) (DONE 3))
((4 (9 4 1 0)) (DONE 4))
((5 (16 9 4 1 0)) (DONE 5))
gc: 使用中のセル数は 3198472 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598758 *
((6 (25 16 9 4 1 0)) (DONE 6))
((7 (36 25 16 9 4 1 0)) (DONE 7))
((8 (49 36 25 16 9 4 1 0)) (DONE 8))
((9 (64 49 36 25 16 9 4 1 0)) (DONE 9))
((10 (81 64 49 36 25 16 9 4 1 0)) (DONE 10))
gc: 使用中のセル数は 3198476 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598762 *
((11 (100 81 64 49 36 25 16 9 4 1 0)) (DONE 11))
((12 (121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 12))
((13 (144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 13))
((14 (169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 14))
gc: 使用中のセル数は 3198460 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598754 *
((15 (196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 15))
((16 (225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 16))
gc: 使用中のセル数は 3198493 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598769 *
((17 (256 225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 17))
((18 (289 256 225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 18))
((19 (324 289 256 225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 19))
gc: 使用中のセル数は 3198476 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598762 *
((20 (361 324 289 256 225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 20))
((21 (400 361 324 289 256 225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 21))
gc: 使用中のセル数は 3198490 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598769 *
((22 (441 400 361 324 289 256 225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 22))
((23 (484 441 400 361 324 289 256 225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 23))
gc: 使用中のセル数は 3198494 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598771 *
((24 (529 484 441 400 361 324 289 256 225 196 169 144 121 100 81 64 49 36 25 16 9 4 1 0)) (DONE 24))
NIL
[13]エラー: ラベルが見つかりません。
[14](0 2 3 (0 1 2) (0 0 2))
(1 101 1001)
(0 3 4 (1 2 3) (1 0 3))
(2 102 1002)
(0 4 5 (2 3 4) (2 0 4))
(3 103 1003)
(0 5 6 (3 4 5) (3 0 5))
(4 104 1004)
(0 6 7 (4 5 6) (4 0 6))
(5 105 1005)
(0 7 8 (5 6 7) (5 0 7))
(6 106 1006)
gc: 使用中のセル数は 3198499 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598766 *
(0 8 9 (6 7 8) (6 0 8))
(7 107 1007)
(0 9 10 (7 8 9) (7 0 9))
(8 108 1008)
(0 10 11 (8 9 10) (8 0 10))
(9 109 1009)
(0 11 12 (9 10 11) (9 0 11))
(10 110 1010)
(0 12 13 (10 11 12) (10 0 12))
(11 111 1011)
(0 13 14 (11 12 13) (11 0 13))
(12 112 1012)
(0 14 15 (12 13 14) (12 0 14))
(13 113 1013)
(0 15 16 (13 14 15) (13 0 15))
(14 114 1014)
(0 16 17 (14 15 16) (14 0 16))
(15 115 1015)
gc: 使用中のセル数は 3198507 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598784 *
(0 17 18 (15 16 17) (15 0 17))
(16 116 1016)
(0 18 19 (16 17 18) (16 0 18))
(17 117 1017)
(0 19 20 (17 18 19) (17 0 19))
(18 118 1018)
(0 20 21 (18 19 20) (18 0 20))
(19 119 1019)
(0 21 22 (19 20 21) (19 0 21))
(20 120 1020)
(0 22 23 (20 21 22) (20 0 22))
(21 121 1021)
(0 23 24 (21 22 23) (21 0 23))
(22 122 1022)
(0 24 25 (22 23 24) (22 0 24))
(23 123 1023)
(0 25 26 (23 24 25) (23 0 25))
gc: 使用中のセル数は 3198518 使用中の浮動小数点数の数は 1 使用中の整数の数は 1598800 *
(24 124 1024)
(0 26 27 (24 25 26) (24 0 26))
(25 125 1025)
NIL
[15]1598169
[16]
