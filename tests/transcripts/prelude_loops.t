The loop macros of the start-up library: loop1, loop (with and without
for ... below), dotimes and dolist.

=== loop1 runs until RETURN, and loop without for is loop1
--- in
(loop1 (return 'out))
(let ((i 0)) (loop1 (setq i (1+ i)) (if (= i 5) (return i))))
(let ((i 0)) (loop (setq i (1+ i)) (if (< i 3) (go label)) (return i)))
(macroexpand '(loop (print 1)))
(macroexpand '(loop1 a b))
--- out
[1]OUT
[2]5
[3]3
[4](LOOP1 (PRINT 1))
[5](PROG NIL LABEL A B (GO LABEL))
[6]
=== loop called again and again: through a recursion, after loop1 and loop are redefined
LOOP hands its forms to LOOP1, whose PROG is kept with LOOP's call from one
call to the next; each call must run the loop of the definitions it meets.
--- in
(defun upto (n) (let ((i 0) (l nil)) (loop (if (>= i n) (return l)) (setq l (cons i l)) (setq i (1+ i)))))
(list (upto 3) (upto 0) (upto 5))
(defun deep (n) (let ((i 0) (l nil)) (loop (if (>= i n) (return l)) (setq l (cons (if (> n 1) (deep (1- n)) i) l)) (setq i (1+ i)))))
(list (deep 1) (deep 2) (deep 3))
(defun count2 (n) (let ((i 0) (s 0)) (loop (if (>= i n) (return s)) (setq s (+ s (length (upto i)))) (setq i (1+ i)))))
(list (count2 4) (count2 6))
(defmacro loop1 (&rest b) (append1 (append1 (list 'prog '() 'label '(setq i (1+ i))) b) (list '(go label))))
(list (upto 3) (upto 6) (count2 4))
(defmacro loop1 (&rest b) (list 'quote b))
(upto 2)
(defmacro loop (&rest b) (cons 'progn b))
(upto 2)
--- out
[1]UPTO
[2]((2 1 0) NIL (4 3 2 1 0))
[3]DEEP
[4]((0) ((0) (0)) (((0) (0)) ((0) (0)) ((0) (0))))
[5]COUNT2
[6](6 15)
[7]LOOP1
[8]((1) (5 3 1) 1)
[9]LOOP1
[10]((IF (>= I N) (RETURN L)) (SETQ L (CONS I L)) (SETQ I (1+ I)))
[11]LOOP
[12]1
[13]
=== loop for below counts from 0 and evaluates its bound once
--- in
(macroexpand '(loop for i below 3 do (print i)))
(let ((b 3)) (loop for i below b do (print i)))
(let ((n 2) (r nil)) (loop for i below n anything (setq n 5) (setq r (cons i r))) r)
(loop for i below 0 do (print i))
(defun countdown (n) (let ((r nil)) (loop for i below n do (setq r (cons i r))) r))
(countdown 4)
--- out
[1](PROG (I) (SETQ I 0) LABEL (COND ((= I 3) (RETURN))) (PRINT I) (SETQ I (1+ I)) (GO LABEL))
[2]
0 
1 
2 NIL
[3](1 0)
[4]NIL
[5]COUNTDOWN
[6](3 2 1 0)
[7]
=== RETURN leaves the innermost loop; a loop for without its fifth word fails
--- in
(let ((n 0)) (loop for i below 3 do (loop for j below 3 do (if (= j 1) (return)) (setq n (1+ n)))) n)
(loop for i below 3)
--- out
[1]3
[2]エラー: 文法エラー
エラー: 引数の数が違います
エラー: 引数の数が違います
[3]
=== dotimes evaluates its count on every turn
--- in
(dotimes (i 3) (print i))
(let ((s 0)) (dotimes (i 4) (setq s (+ s i))) s)
(dotimes (i 3 'finished))
(let ((n 5) (k 0)) (dotimes (i n k) (setq n 2) (setq k (1+ k))))
(dotimes (i 0 'none) (print i))
(macroexpand '(dotimes (i n r) (f i)))
--- out
[1]
0 
1 
2 NIL
[2]6
[3]FINISHED
[4]2
[5]NONE
[6](PROG (I) (SETQ I 0) LABEL (IF (= I N) (RETURN R)) (F I) (SETQ I (1+ I)) (GO LABEL))
[7]
=== dolist walks the list through the global variable list
--- in
(dolist (x '(1 2)) (print x))
list
(dolist (x '(a b c) 'done) (print x))
(dolist (x nil 'empty) (print x))
(let ((s 0)) (dolist (x '(1 2 3) s) (setq s (+ s x))))
(macroexpand '(dolist (x l r) (f x)))
--- out
[1]
1 
2 NIL
[2]NIL
[3]
A 
B 
C DONE
[4]EMPTY
[5]6
[6](PROG (X) (SETQ LIST L) LABEL (IF (NULL LIST) (SETQ X NIL)) (IF (NULL LIST) (RETURN R)) (SETQ X (CAR LIST)) (F X) (SETQ LIST (CDR LIST)) (GO LABEL))
[7]
=== dolist uses a visible local list, and nested dolist forms share it
--- in
(setq list '(old))
(let ((list '(local))) (dolist (x '(5 6)) (print x)) list)
list
(dolist (x '(a b)) (dolist (y '(1 2)) (print (list x y))))
list
--- out
[1](OLD)
[2]
5 
6 NIL
[3](OLD)
[4]
(A 1) 
(A 2) エラー: 文法エラー
[5]NIL
[6]
=== collections during the loops keep their values
--- in
(setq keep (subseq "abcdef" 2 5))
(let ((r nil)) (dotimes (i 100000) (setq r (mapcar #'+ '(1 2 3) (list i i i)))) (list r keep))
(dolist (x (list 1 2) keep) (loop for i below 30000 do (reverse '(1 2 3))))
--- out
[1]"cde"
[2]gc: 使用中のセル数は 1812 使用中の浮動小数点数の数は 1 使用中の整数の数は 20  
((100000 100001 100002) "cde")
[3]"cde"
[4]
=== dolist over what is not a proper list, and over a list its body replaces
--- in
(dolist (x 5) (print x))
(dolist (x '(1 2 . 3)) (print x))
(dolist (x '(1 2 3)) (print x) (if (= x 1) (setq list '(0 9))))
(let ((list '(p q))) (dolist (x list 'end) (print x)))
(defun walk (l) (let ((n 0)) (dolist (x l n) (setq n (+ n x)))))
(walk '(1 2 3 4))
(walk 7)
--- out
[1]エラー: 文法エラー
[2]
1 
2 エラー: 文法エラー
[3]
1 
9 NIL
[4]
P 
Q END
[5]WALK
[6]10
[7]エラー: 文法エラー
[8]
=== accumulating and stepping down a list in a loop, and a loop whose list stops being one
--- in
(let ((s 0) (p 1)) (dolist (x '(1 2 3 4 5)) (setq s (+ s x)) (setq p (* p x))) (list s p))
(let ((s 2147483646) (p 65536)) (dotimes (i 3) (setq s (+ s 1))) (setq p (* p p)) (list s p))
(let ((s 0)) (dolist (x '(1 2.5 3)) (setq s (+ s x))) s)
(let ((s 1)) (dolist (x '(2 a 3)) (setq s (* s x))) s)
(prog (l n) (setq l '(1 2 3)) (setq n 0) label (if (null l) (return n)) (setq n (+ n (car l))) (setq l (cdr l)) (go label))
(prog (l n) (setq l '(1 2 . 3)) (setq n 0) label (if (null l) (return n)) (setq n (+ n (car l))) (setq l (cdr l)) (go label))
(prog (l) (setq l '(1 2 3)) label (if (null l) (return 'done)) (print (car l)) (if (eq (car l) 2) (setq l 7)) (setq l (cdr l)) (go label))
--- out
[1](15 120)
[2](-2147483647 0)
[3]6.5
[4]エラー: それは数値ではありません。
[5]6
[6]エラー: 文法エラー
[7]
1 
2 エラー: 文法エラー
[8]=== dotimes in a function whose count or counter is not an integer, or stops being one
--- in
(defun upto (n) (let ((k 0)) (dotimes (i n k) (setq k (+ k i)))))
(list (upto 4) (upto 0) (upto 1))
(upto 'a)
(defun skip (n) (let ((k 0)) (dotimes (i n k) (setq k (1+ k)) (if (= i 1) (setq i 3.0)))))
(skip 5)
(defun down (n) (let ((k 0)) (dotimes (i n k) (setq k (1+ k)) (setq n 2))))
(down 6)
(defun odd (n) (let ((k nil)) (dotimes (i n k) (setq k (cons i k)) (if (= i 0) (setq i 'x)))))
(odd 3)
--- out
[1]UPTO
[2](6 0 0)
[3]エラー: 文法エラー
[4]SKIP
[5]3
[6]DOWN
[7]2
[8]ODD
[9]エラー: 対象が数値ではありません。
[10]
=== a loop kept from call to call sees every change to the forms it was made of
The loops of DOTIMES, DOLIST and LOOP are made anew at every call from forms
that the program can still change, quoted lists among them; each call runs
the forms as they stand.
--- in
(setq step (list 'setq 's (list '+ 's 'i)))
(setq q (list 'x 'y))
(setq keep (list 'setq 'r (list 'cons (list 'quote q) 'r)))
(eval (list 'defun 'g nil (list 'let '((s 0) (r nil)) (list 'dotimes '(i 3) step keep) '(list s r))))
(list (g) (g) (g) (g))
(rplaca q 'z)
(list (g) (g) (g) (g))
(rplaca (cdr (car (cdr (cdr step)))) 10)
(list (g) (g) (g) (g))
(rplaca (cdr q) (list 'w))
(list (g) (g) (g) (g))
(setq items (list 'setq 'n (list '+ 'n (list 'car (list 'quote q)))))
(eval (list 'defun 'h '(l) (list 'let '((n 0)) (list 'dolist '(x l) items) 'n)))
(rplaca q 1)
(list (h '(1 2 3)) (h '(4 5)) (h '(6)) (h '(7 8)))
(rplaca q 2)
(list (h '(1 2 3)) (h '(4 5)) (h '(6)))
(setq body (list '(setq i (1+ i)) (list 'if (list '= 'i (list 'car (list 'quote q))) '(return i))))
(eval (list 'defun 'u nil (cons 'let (cons '((i 0)) (list (cons 'loop body))))))
(rplaca q 4)
(list (u) (u) (u) (u))
(rplaca q 7)
(list (u) (u) (u))
--- out
[1](SETQ S (+ S I))
[2](X Y)
[3](SETQ R (CONS (QUOTE (X Y)) R))
[4]G
[5]((3 ((X Y) (X Y) (X Y))) (3 ((X Y) (X Y) (X Y))) (3 ((X Y) (X Y) (X Y))) (3 ((X Y) (X Y) (X Y))))
[6](Z Y)
[7]((3 ((Z Y) (Z Y) (Z Y))) (3 ((Z Y) (Z Y) (Z Y))) (3 ((Z Y) (Z Y) (Z Y))) (3 ((Z Y) (Z Y) (Z Y))))
[8](10 I)
[9]((12 ((Z Y) (Z Y) (Z Y))) (12 ((Z Y) (Z Y) (Z Y))) (12 ((Z Y) (Z Y) (Z Y))) (12 ((Z Y) (Z Y) (Z Y))))
[10]((W))
[11]((12 ((Z (W)) (Z (W)) (Z (W)))) (12 ((Z (W)) (Z (W)) (Z (W)))) (12 ((Z (W)) (Z (W)) (Z (W)))) (12 ((Z (W)) (Z (W)) (Z (W)))))
[12](SETQ N (+ N (CAR (QUOTE (Z (W))))))
[13]H
[14](1 (W))
[15](3 2 1 2)
[16](2 (W))
[17](6 4 2)
[18]((SETQ I (1+ I)) (IF (= I (CAR (QUOTE (2 (W))))) (RETURN I)))
[19]U
[20](4 (W))
[21](4 4 4 4)
[22](7 (W))
[23](7 7 7)
[24]