The evaluator: atoms, variables and the built-ins of the dispatcher's core.

=== atoms evaluate to themselves, keyword symbols too, NIL and T are bound
--- in
5
-2/4
1.5
#\a
"s"
:key
:
nil
t
()
--- out
[1]5
[2]-1/2
[3]1.5
[4]#\a
[5]"s"
[6]:KEY
[7]:
[8]NIL
[9]T
[10]NIL
[11]
=== an unbound symbol
--- in
x
(car x)
--- out
[1]エラー: その変数には代入されていません
[2]エラー: その変数には代入されていません
[3]
=== heads that are neither symbols nor lambda expressions
--- in
(1 2)
((car x) 1)
("f" 1)
(#\a)
((quote lambda) 1)
--- out
[1]エラー: 文法エラー
[2]エラー: 文法エラー
[3]エラー: 文法エラー
[4]エラー: 文法エラー
[5]エラー: 文法エラー
[6]
=== a head that names neither a built-in nor a function
--- in
(foo 1)
(foo (print 1))
(setq v (quote (lambda (x) x)))
(v 1)
(defvar w 5)
(w)
--- out
[1]エラー: 未定義の関数またはマクロです
[2]エラー: 未定義の関数またはマクロです
[3](LAMBDA (X) X)
[4]エラー: 未定義の関数またはマクロです
[5]W
[6]エラー: 未定義の関数またはマクロです
[7]
=== a failed argument of MINUSP is passed up at once
--- in
(minusp (car 5))
(minusp)
--- out
[1]エラー: 文法エラー
[2]エラー: 文法エラー
[3]
=== QUOTE
--- in
(quote)
(quote a b)
(quote (quote a))
--- out
[1]エラー: 文法エラー
[2]A
[3](QUOTE A)
[4]
=== CAR and CDR take a cons only
--- in
(car (quote (1 2)))
(cdr (quote (1 2)))
(cdr (quote (1)))
(cdr (quote (1 . 2)))
(car nil)
(cdr nil)
(cdr 5)
(car "ab")
(car)
(car (car (quote ((a) b))))
--- out
[1]1
[2](2)
[3]NIL
[4]2
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]エラー: 文法エラー
[9]エラー: 文法エラー
[10]A
[11]
=== CONS
--- in
(cons 1 2)
(cons 1 nil)
(cons (quote a) (quote (b c)))
(cons 1)
(cons)
(cons (car 5) (print 2))
(cons (print 1) (car 5))
--- out
[1](1 . 2)
[2](1)
[3](A B C)
[4]エラー: 文法エラー
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]
1 エラー: 文法エラー
[8]
=== type predicates
--- in
(atom nil)
(atom (quote (a)))
(atom "abc")
(atom 1.5)
(consp nil)
(consp (quote (a)))
(consp "a")
(symbolp :key)
(symbolp nil)
(symbolp t)
(symbolp "a")
(symbolp 1)
(numberp 1/2)
(numberp 1.5)
(numberp 7)
(numberp (quote a))
(numberp #\1)
(integerp 1.0)
(integerp 6/3)
(integerp 1/2)
(integerp -5)
(null nil)
(null ())
(null 0)
(null (quote (nil)))
(atom)
(consp)
(symbolp)
(numberp)
(integerp)
(null)
(null (car 5))
--- out
[1]T
[2]NIL
[3]T
[4]T
[5]NIL
[6]T
[7]NIL
[8]T
[9]T
[10]T
[11]NIL
[12]NIL
[13]T
[14]T
[15]T
[16]NIL
[17]NIL
[18]NIL
[19]T
[20]NIL
[21]T
[22]T
[23]T
[24]NIL
[25]NIL
[26]エラー: 文法エラー
[27]エラー: 文法エラー
[28]エラー: 文法エラー
[29]エラー: 文法エラー
[30]エラー: 文法エラー
[31]エラー: 文法エラー
[32]エラー: 文法エラー
[33]
=== EQ compares symbols, integers and conses; EQL also floats, ratios and characters
--- in
(eq 7 7)
(eq -7 7)
(eq 1.5 1.5)
(eq 1/2 1/2)
(eq #\a #\a)
(eq (quote a) (quote a))
(eq (quote a) (quote b))
(eq nil ())
(eq "a" "a")
(eq (quote (a)) (quote (a)))
(eq 1 1.0)
(eq (quote a) 1)
(eql 7 7)
(eql 1.5 1.5)
(eql 1.5 2.5)
(eql 1 1.0)
(eql 1/2 2/4)
(eql 1/2 1/3)
(eql #\a #\a)
(eql #\a #\A)
(eql "a" "a")
(eql (quote (a)) (quote (a)))
(eql (quote a) (quote a))
(eql 1e5000 1e5000)
(eq)
(eq 1)
(eql 1)
(eq (car 5) (print 1))
(eql (print 1) (car 5))
--- out
[1]T
[2]NIL
[3]NIL
[4]NIL
[5]NIL
[6]T
[7]NIL
[8]T
[9]NIL
[10]NIL
[11]NIL
[12]NIL
[13]T
[14]T
[15]NIL
[16]NIL
[17]T
[18]NIL
[19]T
[20]NIL
[21]NIL
[22]NIL
[23]T
[24]T
[25]エラー: 文法エラー
[26]エラー: 文法エラー
[27]エラー: 文法エラー
[28]エラー: 文法エラー
[29]
1 エラー: 文法エラー
[30]
=== a variable holding a cell is EQ to itself
--- in
(setq s "str")
(eq s s)
(eql s s)
(setq f 1.5)
(eq f f)
(eql f f)
--- out
[1]"str"
[2]T
[3]T
[4]1.5
[5]NIL
[6]T
[7]
=== EVAL and EVAL1
--- in
(eval (quote (quote a)))
(eval (quote (car (quote (1 2)))))
(eval 5)
(eval (quote x))
(eval (car 5))
(eval)
(eval1 (quote (car (quote (1 2)))))
(eval1 (quote (quote a)))
(eval1 (car 5))
(eval1)
(setq e (quote (cdr (quote (1 2)))))
(eval e)
(eval (quote e))
(eval (quote (eval e)))
--- out
[1]A
[2]1
[3]5
[4]エラー: その変数には代入されていません
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]1
[8]A
[9]エラー: 文法エラー
[10]エラー: 文法が違います。
[11](CDR (QUOTE (1 2)))
[12](2)
[13](CDR (QUOTE (1 2)))
[14](2)
[15]
=== lower-case input is upper-cased outside strings and characters
--- in
(CAR (QUOTE (a B)))
(car (quote ("aB" #\b)))
(Eq (quote abc) (QUOTE ABC))
--- out
[1]A
[2]"aB"
[3]T
[4]
=== GC yields T and ignores its arguments
--- in
(gc (car 5))
--- out esc
[1]gc: 使用中のセル数は 1704 使用中の浮動小数点数の数は 1 使用中の整数の数は 10 \x20
T
[2]
=== BYE ends the program with status 0 without evaluating its arguments
--- in
(quote a)
(bye (print 1))
(quote b)
--- out
[1]A
[2]
=== QUIT ends the program with status 0
--- in
(quit 3)
(quote b)
--- out
[1]
=== EXIT ends the program with status 0
--- in
(exit)
(quote b)
--- out
[1]
