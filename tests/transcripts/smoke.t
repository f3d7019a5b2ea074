Start-up, the prompt and a few values: the runner itself is checked here.

=== banner then prompts
--- in
(quote (a b . c))
(car (quote (1 2)))
--- out
[1](A B . C)
[2]1
[3]
=== bye ends with status 0
--- in
(bye)
(car (quote (1 2)))
--- out
[1]
=== end of input without a final line break
--- in noeol
(quote x)
--- out
[1]X
[2]
=== escapes in sections
--- in esc
(quote \{3:a})
--- out esc
[1]AAA\n[2]
