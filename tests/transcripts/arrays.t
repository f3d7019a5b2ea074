Arrays: SET-ARRAY, ARRAY-CAR, ARRAY-CDR, ARRAYP, and how arrays print on the
terminal.

=== taking an array apart
--- in
(setq a (set-array '(1 integer 5 6)))
(arrayp a)
(array-car a)
(array-cdr a)
(length a)
(arrayp "a")
(arrayp '(1 2))
(arrayp nil)
(array-car "ab")
(array-cdr "ab")
--- out
[1]#A(5 6) 
[2]T
[3]1
[4](INTEGER 5 6)
[5]2
[6]T
[7]NIL
[8]NIL
[9]1
[10](CHARACTER #\a #\b)
[11]
=== what is not an array
--- in
(array-car '(1 2))
(array-cdr 5)
(array-car nil)
(arrayp)
(array-car)
(array-cdr)
(array-car (car nil))
(array-cdr (car nil))
--- out
[1]配列ではありません
[2]配列ではありません
[3]配列ではありません
[4]エラー: 文法エラー
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]エラー: 文法エラー
[9]
=== set-array refuses what is not a list cell
--- in
(set-array nil)
(set-array 5)
(set-array "ab")
(set-array)
(set-array (car nil))
--- out
[1]エラー: 配列型に設定できません。
[2]エラー: 配列型に設定できません。
[3]エラー: 配列型に設定できません。
[4]エラー: 配列型に設定できません。
[5]エラー: 文法エラー
エラー: 配列型に設定できません。
[6]
=== the conversion is in place
--- in
(setq l '(2 x 1))
(set-array l)
(arrayp l)
(car l)
(set-array l)
--- out
[1](2 X 1)
[2]#2A(1) 
[3]T
[4]エラー: 文法エラー
[5]エラー: 配列型に設定できません。
[6]
=== printed forms
--- in
(set-array '(1 nil 7 8))
(set-array '(2 nil 7 8))
(set-array '(1 integer))
(set-array '(1 nil (a b) "s" #\c))
(princ (set-array '(1 nil "s" #\c)))
(cons (set-array '(1 nil 7)) '(b))
(cons 'a (cons (set-array '(1 nil 7)) nil))
(cons 'a (set-array '(1 nil 7)))
(cons "s" (set-array '(1 character #\x)))
--- out
[1]#A(7 8) 
[2]#2A(7 8) 
[3]#ANIL 
[4]#A((A B) "s" #\c) 
[5]#A(s c) #A("s" #\c) 
[6](#A(7) B)
[7](A #A(7))
[8](A . #A(7) )
[9]("s" . "x")
[10]
=== arrays that break the layout still print
--- in
(set-array '(1))
(set-array '(1 . 2))
(set-array '(x y z))
(length (set-array '(1)))
--- out
[1]#ANIL 
[2]#A2 
[3]#XA(Z) 
[4]エラー: 配列が壊れています
[5]
=== a string holding an element that is not a character
--- in
(setq s (set-array '(1 character #\a 5 #\b)))
(prin1 s)
(princ s)
(length s)
(char s 1)
(coerce s 'list)
(string-equal s s)
(string-equal s "a5b")
--- out
[1]"a
[2]"a"a
[3]a"a
[4]3
[5]5
[6](#\a 5 #\b)
[7]T
[8]NIL
[9]
