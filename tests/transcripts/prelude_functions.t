The functions and macros of the start-up library other than the loops
and the file forms.

=== pi and the predicates
--- in
pi
(list (oddp 3) (oddp 4) (oddp -1) (zerop 0) (zerop 0.0) (zerop 1/2))
(list (not nil) (not 5) (listp nil) (listp '(a)) (listp 'a) (listp "s"))
(list (first '(a b)) (rest '(a b)))
(oddp 1.5)
--- out
[1]3.14159265358979
[2](T NIL T T T NIL)
[3](T NIL T T NIL NIL)
[4](A (B))
[5]エラー: 整数ではありません
[6]
=== the ordering comparisons
--- in
(list (> 2 1) (> 1 2) (> 1 1) (>= 1 1) (>= 1 2) (< 1 2) (< 2 1) (< 1 1) (<= 2 2) (<= 3 2))
(list (> 1/2 1/3) (< 1.5 2) (<= 1/2 0.5) (>= -1 -1.5))
(< -2 2147483647)
(> 2147483647 -2)
(< 'a 1)
--- out
[1](T NIL NIL T NIL T NIL NIL T NIL)
[2](T T T T)
[3]NIL
[4]NIL
[5]エラー: 数値ではありません
[6]
=== equal compares conses element by element and atoms with eql
--- in
(equal '(1 (2 3)) (list 1 (list 2 3)))
(list (equal '(a . b) '(a . b)) (equal '(a b) '(a b c)) (equal '(a) 'a) (equal nil nil))
(list (equal 1.5 1.5) (equal 1/2 1/2) (equal 1 1.0) (equal #\a #\a))
(setq s "ab")
(list (equal s s) (equal "ab" "ab") (equal '("ab") '("ab")))
--- out
[1]T
[2](T NIL NIL T)
[3](T T NIL T)
[4]"ab"
[5](T NIL NIL)
[6]
=== subseq of lists and strings
--- in
(subseq '(p q r s) 1 3)
(subseq '(p q r s) 2)
(subseq '(p q) 2)
(subseq "abcde" 1)
(subseq "abcde" 1 3)
(subseq "abc" 3)
(subseq "abc" 1 1)
--- out
[1](Q R)
[2](R S)
[3]NIL
[4]"bcde"
[5]"bc"
[6]""
[7]""
[8]
=== nth counts from 0 and fails past the end
--- in
(nth 0 '(p q r))
(nth 1 '(p q r))
(nth 5 '(p q))
(nth 2 '(p q))
--- out
[1]P
[2]Q
[3]エラー: 文法エラー
[4]エラー: 文法エラー
[5]
=== a redefinition takes effect in the library's own callers
--- in
(defun nth (n l) 'mine)
(subseq '(a b c) 1)
--- out
[1]NTH
[2](MINE MINE)
[3]
=== pprint puts every element that holds deeper lists on a line of its own
--- in
(pprint 'a)
(pprint "s")
(pprint '(a (b c) (d (e))))
(pprint '((a b) (c (d e (f)))))
(pprint '(defun f (x) (cond ((null x) 1) (t (f (cdr x))))))
--- out
[1]A
T
[2]"s"
T
[3](A
 (B C)
 (D (E)))
T
[4]((A B)
 (C
  (D E (F))))
T
[5](DEFUN
 F
 (X)
 (COND
  ((NULL X) 1)
  (T
   (F (CDR X)))))
T
[6]
=== append copies all lists but the last
--- in
(append '(1 2) '(3) '(4 5))
(append)
(append '(a))
(append nil '(b))
(setq tail '(z))
(eq (cdr (append '(y) tail)) tail)
(macroexpand '(append a b c))
--- out
[1](1 2 3 4 5)
[2]NIL
[3](A)
[4](B)
[5](Z)
[6]T
[7](APPEND1 A (APPEND B C))
[8]
=== reverse of lists and strings
--- in
(reverse '(1 2 3))
(reverse nil)
(reverse 'a)
(setq s "abc")
(reverse s)
(eq s (reverse s))
(reverse "")
--- out
[1](3 2 1)
[2]NIL
[3]A
[4]"abc"
[5]"cba"
[6]NIL
[7]""
[8]
=== multiple-value-setq and multiple-value-bind
--- in
(multiple-value-setq (p q) (floor 7/2))
(list p q)
(multiple-value-setq (p q r) (values 1 2))
(list p q r)
(multiple-value-setq (p) (values 'x 'y))
(let ((a 7) (b 8)) (multiple-value-setq (p q) (values b a)) (list p q))
(multiple-value-bind (a b) (values 1 2) (list a b))
(multiple-value-bind (a b c) (values 1 2) (list a b c))
(multiple-value-bind (a b) (floor 7/2) (+ a b))
(macroexpand '(multiple-value-bind (a b) (values 1 2) (list a b)))
(let ((a 5)) (multiple-value-bind (b c) (values a 1) (list b c)))
(defun split (a b) (multiple-value-bind (x y) (floor b) (list a x y)))
(split 1 5/2)
--- out
[1]3
[2](3 1/2)
[3]1
[4](1 2 NIL)
[5]X
[6](8 7)
[7](1 2)
[8](1 2 NIL)
[9]7/2
[10](LET ((A) (B)) (MULTIPLE-VALUE-SETQ (A B) (VALUES 1 2)) (LIST A B))
[11](5 1)
[12]SPLIT
[13](1 2 1/2)
[14]
=== mapcar over one list or two
--- in
(mapcar #'1+ '(1 2 3))
(mapcar #'+ '(1 2) '(10 20 30))
(mapcar (lambda (x y) (list x y)) '(1 2 3) '(a b))
(mapcar #'car '((1) (2)))
(mapcar #'1+ nil)
(mapcar #'+ '(1 2) nil)
(let ((k 10)) (mapcar (lambda (x) (+ x k)) '(1 2)))
--- out
[1](2 3 4)
[2](11 22)
[3]((1 A) (2 B))
[4](1 2)
[5]NIL
[6]NIL
[7](11 12)
[8]
=== member with eql or a :test function
--- in
(member 2 '(1 2 3))
(member 'c '(a b))
(member 2.0 '(1 2.0 3))
(member '(1) '((1) (2)))
(member '(1) '((0) (1) (2)) :test #'equal)
(member 3 '(1 2 3 4) :test (lambda (a b) (< a b)))
(member 2 '(1 2) :test)
--- out
[1](2 3)
[2]NIL
[3](2.0 3)
[4]NIL
[5]((1) (2))
[6](4)
[7](2)
[8]
=== the character comparisons
--- in
(list (char= #\a #\a) (char= #\a #\A) (char/= #\a #\b) (char/= #\a #\a))
(list (char> #\b #\a) (char> #\a #\b) (char<= #\a #\a) (char<= #\b #\a) (char>= #\a #\b) (char>= #\b #\b))
(char= #\a 1)
--- out
[1](T NIL T NIL)
[2](T NIL T NIL NIL T)
[3]エラー: 文法エラー
[4]
=== the lambda macro makes a new closure each time
--- in
(funcall (lambda (x) (* x 2)) 5)
(macroexpand '(lambda (x) x))
(eq (lambda (x) x) (lambda (x) x))
(setq counter (let ((n 0)) (lambda () (setq n (1+ n)))))
(funcall counter)
(funcall counter)
((lambda (x) (+ x 1)) 2)
--- out
[1]10
[2](FUNCTION (LAMBDA (X) X))
[3]NIL
[4](LAMBDA NIL (SETQ N (1+ N)))
[5]1
[6]2
[7]3
[8]
