RANDOM: the xorshift128 sequence from its fixed start, integer and float
bounds, and the messages.  Each case starts a fresh interpreter, so each
sees the sequence from its beginning.
=== the first five (RANDOM 100)
--- in
(random 100)
(random 100)
(random 100)
(random 100)
(random 100)
--- out
[1]86
[2]10
[3]58
[4]84
[5]12
[6]
=== the first five (RANDOM 10)
--- in
(random 10)
(random 10)
(random 10)
(random 10)
(random 10)
--- out
[1]8
[2]1
[3]5
[4]8
[5]1
[6]
=== zero bounds still advance the generator
--- in
(random 0)
(random 0.0)
(random 100)
--- out
[1]0
[2]0.0
[3]58
[4]
=== failures do not advance the generator
--- in
(random -1)
(random -0.5)
(random 1/2)
(random 'a)
(random)
(random (car 5))
(random 100)
(random 100 (car 5))
--- out
[1]エラー: 負数は指定できません
[2]エラー: 負数は指定できません
[3]エラー: 数値ではありません
[4]エラー: 数値ではありません
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]86
[8]10
[9]
=== float bounds and large bounds
--- in
(random 100.0)
(random 1.0)
(random 2147483647)
(random -0.0)
--- out
[1]86.1866349627077
[2]0.106706076916362
[3]1250436306
[4]-0.0
[5]
