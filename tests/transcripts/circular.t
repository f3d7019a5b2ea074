Circular structure made with RPLACA and RPLACD.  The printer writes every
cell of a cdr cycle once and then " ..." before the closing bracket, and
"..." for a list (or an array's contents) nested inside itself; a string
whose contents run into a cycle ends in "...".  The built-ins that walk a
whole list fail on a cycle instead of walking for ever.

=== cycles in the cdr, in the car, in both, through arrays and strings, on the terminal and to a file
--- in
(setq x (list 1 2 3))
(rplacd (cdr (cdr x)) x)
x
(setq y (list 1 2))
(rplaca y y)
(setq z (list 1 2 3))
(rplaca (cdr z) z)
(rplacd (cdr (cdr z)) (cdr z))
z
(setq w (list 'a 'b))
(rplaca (cdr w) (cdr w))
(setq v (list 1 (list 2 3) 4))
(rplacd (cdr (car (cdr v))) v)
(rplacd (cdr (cdr v)) (cdr v))
(setq a (set-array (list 1 nil 7 8)))
(rplacd (cdr (cdr (array-cdr a))) (cdr (array-cdr a)))
a
(setq b (set-array (list 1 nil 7 8)))
(rplaca (cdr (array-cdr b)) b)
b
(list b b)
(setq s (coerce (list #\a #\b) 'string))
(rplacd (cdr (cdr (array-cdr s))) (cdr (array-cdr s)))
s
(princ s)
(setq o (open "out" :direction :output))
(print x o)
(prin1 y o)
(princ z o)
(princ a o)
(prin1 a o)
(print s o)
(princ s o)
(close o)
--- out
[1](1 2 3)
[2](3 1 2 ...)
[3](1 2 3 ...)
[4](1 2)
[5](... 2)
[6](1 2 3)
[7]((1 ... 3) 3)
[8](3 (1 ... 3 ...) ...)
[9](1 ... 3 ...)
[10](A B)
[11](...)
[12](1 (2 3) 4)
[13](3 1 (2 3 1 ... 4) 4)
[14](4 (2 3 1 ... 4 ...) ...)
[15]#A(7 8) 
[16](8 7 ...)
[17]#A(7 8 ...) 
[18]#A(7 8) 
[19](#A... 8)
[20]#A(... 8) 
[21](#A(... 8) #A(... 8))
[22]"ab"
[23](#\b #\a ...)
[24]"ab..."
[25]ab..."ab..."
[26]1
[27](1 2 3 ...)
[28](... 2)
[29](1 ... 3 ...)
[30]#A(7 8 ...) 
[31]エラー: 配列はファイルに出力できません
#A(7 8 ...) 
[32]"ab..."
[33]"ab..."
[34]T
[35]
--- expect-file out esc
\r\n(1 2 3 ...) (... 2)(1 ... 3 ...)#A(7 8 ...) \r\n"ab..." ab...
=== a list nested inside itself deeper than 32 levels
--- in
(defun nest (n x) (if (= n 0) x (list (nest (- n 1) x))))
(setq e (nest 40 nil))
(setq inner e)
(dotimes (i 39) (setq inner (car inner)))
(rplaca inner e)
e
(setq f (nest 45 nil))
(setq mid f)
(dotimes (i 35) (setq mid (car mid)))
(setq inner mid)
(dotimes (i 9) (setq inner (car inner)))
(rplaca inner mid)
f
--- out
[1]NEST
[2]((((((((((((((((((((((((((((((((((((((((NIL))))))))))))))))))))))))))))))))))))))))
[3]((((((((((((((((((((((((((((((((((((((((NIL))))))))))))))))))))))))))))))))))))))))
[4]NIL
[5]((((((((((((((((((((((((((((((((((((((((...))))))))))))))))))))))))))))))))))))))))
[6]((((((((((((((((((((((((((((((((((((((((...))))))))))))))))))))))))))))))))))))))))
[7](((((((((((((((((((((((((((((((((((((((((((((NIL)))))))))))))))))))))))))))))))))))))))))))))
[8](((((((((((((((((((((((((((((((((((((((((((((NIL)))))))))))))))))))))))))))))))))))))))))))))
[9]NIL
[10]((((((((((NIL))))))))))
[11]NIL
[12]((((((((((...))))))))))
[13](((((((((((((((((((((((((((((((((((((((((((((...)))))))))))))))))))))))))))))))))))))))))))))
[14]
=== length, apply, splicing, coerce, string-equal, multiple values, parameter and binding lists and GO on a cycle
--- in
(setq x (list 1 2 3))
(rplacd (cdr (cdr x)) x)
(length x)
(apply #'+ x)
`(0 ,@x)
(coerce x 'string)
(setq s (coerce (list #\a #\b) 'string))
(rplacd (cdr (cdr (array-cdr s))) (cdr (array-cdr s)))
(length s)
(coerce s 'list)
(string-equal s s)
(string-equal s "ab")
(let ((v (values 1 2))) (let ((l (multiple-value-list v))) (rplacd (cdr l) l)) v)
(gc)
(length x)
(setq ps (list 'a 'b))
(rplacd (cdr ps) ps)
(eval (list 'defun 'cf ps 'a))
(cf 1 2)
(setq bs (list (list 'x 1)))
(rplacd bs bs)
(eval (list 'let bs 'x))
(setq body (list '(go nowhere) 'tag))
(rplacd (cdr body) body)
(eval (cons 'prog (cons nil body)))
--- out
[1](1 2 3)
[2](3 1 2 ...)
[3]エラー: 対象はリストか文字列でなくてはなりません。
[4]エラー: APPLYの呼び出し方が間違っています
[5]エラー: リストでないものは連結できません。
[6]エラー: COERCE: 文法が間違っています。
[7]"ab"
[8](#\b #\a ...)
[9]エラー: 配列が壊れています
[10]エラー: COERCE: 文法が間違っています。
[11]T
[12]NIL
[13]1 ;
2 ;
...
[14]gc: 使用中のセル数は 1714 使用中の浮動小数点数の数は 1 使用中の整数の数は 13  
T
[15]エラー: 対象はリストか文字列でなくてはなりません。
[16](A B)
[17](B A ...)
[18]CF
[19]エラー: 引数の数が違います
[20]((X 1))
[21]((X 1) ...)
[22]1
[23]((GO NOWHERE) TAG)
[24](TAG (GO NOWHERE) ...)
[25]エラー: ラベルが見つかりません。
[26]
