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
