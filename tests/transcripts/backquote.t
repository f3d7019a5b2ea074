Backquote templates: unquote, splice, copying, and the messages.

=== filling in
--- in
(setq x 1)
(setq y '(2 3))
`(a ,x ,@y b)
`(,@y)
`(a ,@nil b)
`a
`(1 (2 ,x))
`,x
`(a 'b)
`(a . ,x)
--- out
[1]1
[2](2 3)
[3](A 1 2 3 B)
[4](2 3)
[5](A B)
[6]A
[7](1 (2 1))
[8]1
[9](A (QUOTE B))
[10](A . ,)
[11]
=== errors
--- in
(setq z 5)
`,@y
`(a ,@z)
`(a ,)
(backquote)
`(a ,(car 1) b)
--- out
[1]5
[2]エラー: 文法が違います。
[3]エラー: リストでないものは連結できません。
[4]エラー: ,の後に値がありません。
[5]エラー: 文法が違います。
[6]エラー: 文法エラー
[7]
=== splicing copies the spliced list, templates are rebuilt every time
--- in
(setq y '(2 3))
(setq r `(,@y))
(rplaca r 9)
y
(setq w '((1 2)))
(setq r2 `(,@w))
(rplaca (car r2) 9)
w
(defun mk () `(a b))
(eq (mk) (mk))
--- out
[1](2 3)
[2](2 3)
[3](9 3)
[4](2 3)
[5]((1 2))
[6]((1 2))
[7](9 2)
[8]((1 2))
[9]MK
[10]NIL
[11]
