Start-up and the read-eval-print loop.

=== the banner's two lines, then the first prompt
--- in noeol
--- out raw
tanpopo Kotorin for Linux vesion1.02
(c) 2026 the tanpopo developers
[1]
=== one value per line, one prompt per text
--- in
(quote a)
(car (quote (1 2)))
"s"
--- out
[1]A
[2]1
[3]"s"
[4]
=== a failed form shows only its message; state carries over between turns
--- in
(car 5)
(setq x (quote (1 2)))
(car x)
(cdr x)
(defvar x 5)
x
--- out
[1]エラー: 文法エラー
[2](1 2)
[3]1
[4](2)
[5]X
[6](1 2)
[7]
=== PI is bound by the prelude
--- in
pi
--- out
[1]3.14159265358979
[2]
