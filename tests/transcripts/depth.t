Deep recursion and deep structure: what the native stack holds, and what
must not need it.  Long lists and deep nesting are built with loops.

=== a recursive function 200,000 calls deep
--- in
(defun d (n) (if (= n 0) 0 (1+ (d (- n 1)))))
(d 200000)
--- out
[1]D
[2]200000
[3]
=== a recursive function 300,000 calls deep, adding at every level
--- in
(defun s (n) (if (= n 0) 0 (+ n (s (- n 1)))))
(s 300000)
--- out
[1]S
[2]2050477040
[3]
=== recursions 300,000 calls deep through a closure, COND with LET, APPLY and a macro
Each level costs more than a plain call: a closure made and called at every
level, a LET under COND, APPLY of a built list, a macro expanded.  All of
them fit in what a recursion may take.
--- native-only slow under valgrind
--- in
(defun h (n) (if (= n 0) 0 (1+ (funcall (lambda (m) (h m)) (- n 1)))))
(h 300000)
(defun k (n) (cond ((= n 0) 0) (t (let ((r (k (1- n)))) (1+ r)))))
(k 300000)
(defun a2 (n) (if (= n 0) 0 (apply #'+ (list 1 (a2 (- n 1))))))
(a2 300000)
(defmacro inc (x) (list '1+ x))
(defun mm (n) (if (= n 0) 0 (inc (mm (- n 1)))))
(mm 300000)
--- out
[1]H
[2]300000
[3]K
[4]gc: 使用中のセル数は 198911 使用中の浮動小数点数の数は 1 使用中の整数の数は 197168  
300000
[5]A2
[6]gc: 使用中のセル数は 392628 使用中の浮動小数点数の数は 1 使用中の整数の数は 130298 *
300000
[7]INC
[8]MM
[9]300000
[10]
=== equal and append1 recurse along a list of 100,000 elements
--- in
(setq l nil)
(dotimes (i 100000) (setq l (cons i l)))
(length l)
(equal l (append1 l nil))
(equal l (append1 l (list 1)))
(length (append1 l l))
--- out
[1]NIL
[2]NIL
[3]100000
[4]T
[5]NIL
[6]200000
[7]
=== a list nested 700,000 levels deep in its car is printed, collected and copied
--- native-only slow under valgrind
--- in
(setq x nil)
(dotimes (i 700000) (setq x (list x)))
x
(gc)
(defun depth (y) (let ((n 0)) (loop (if (atom y) (return n)) (setq y (car y)) (setq n (1+ n)))))
(depth x)
(length (setq y `(,@x)))
(list (depth y) (eq (car x) (car y)))
--- out esc
[1]NIL
[2]NIL
[3]\{700000:(}NIL\{700000:)}
[4]gc: 使用中のセル数は 701701 使用中の浮動小数点数の数は 1 使用中の整数の数は 9  
T
[5]DEPTH
[6]700000
[7]1
[8](700000 NIL)
[9]
