Time: NOW, LOCAL-TIME and MAKE-TIME, in the UTC time zone.
=== the epoch both ways
--- env TZ=UTC
--- in
(local-time '(0 . 0))
(make-time '(0 0 0 1 1 1970))
(local-time '(474234 . 1977))
(make-time '(57 32 18 6 2 2024))
--- out
[1](0 0 0 1 1 1970 . 4)
[2](0 . 0)
[3](57 32 18 6 2 2024 . 2)
[4](474234 . 1977)
[5]
=== fields out of range are normalised
--- env TZ=UTC
--- in
(make-time '(0 0 0 32 1 1970))
(make-time '(0 0 24 31 12 1969))
(make-time '(3600 0 0 1 1 1970))
(make-time '(0 0 0 1 13 1970))
(make-time '(0 0 0 1 1 1970 9 9))
--- out
[1](744 . 0)
[2](0 . 0)
[3](1 . 0)
[4](8760 . 0)
[5](0 . 0)
[6]
=== the round trip gives back the normalised pair
--- env TZ=UTC
--- in
(make-time (local-time '(474234 . 1977)))
(make-time (local-time '(474233 . 5577)))
(make-time (local-time '(10 . -1)))
(local-time '(-1 . 0))
(make-time (local-time '(-1 . 0)))
(make-time '(0 0 0 1 1 1969))
--- out
[1](474234 . 1977)
[2](474234 . 1977)
[3](9 . 3599)
[4](0 0 23 31 12 1969 . 3)
[5](-1 . 0)
[6](-8760 . 0)
[7]
=== times after 2038 do not wrap
--- env TZ=UTC
--- in
(local-time '(600000 . 0))
(make-time (local-time '(600000 . 0)))
(make-time '(0 0 0 1 1 2100))
(local-time '(2147483647 . 3599))
--- out
[1](0 0 0 13 6 2038 . 0)
[2](600000 . 0)
[3](1139568 . 0)
[4](59 59 7 9 10 246953 . 2)
[5]
=== NOW gives a time pair
--- env TZ=UTC
--- in
(consp (now))
(integerp (car (now)))
(minusp (- 3599 (cdr (now))))
(minusp (cdr (now)))
(minusp (- (car (now)) 474234))
(consp (local-time (now)))
(consp (now 1 (car 5)))
--- out
[1]T
[2]T
[3]NIL
[4]NIL
[5]NIL
[6]T
[7]T
[8]
=== LOCAL-TIME messages
--- env TZ=UTC
--- in
(local-time '(1 2))
(local-time 5)
(local-time '(1 . 2.0))
(local-time '(1/2 . 0))
(local-time nil)
(local-time)
(local-time (car 5))
--- out
[1]エラー: LOCAL-TIMEの引数にエラーがあります。
[2]エラー: LOCAL-TIMEの引数にエラーがあります。
[3]エラー: LOCAL-TIMEの引数にエラーがあります。
[4]エラー: LOCAL-TIMEの引数にエラーがあります。
[5]エラー: LOCAL-TIMEの引数にエラーがあります。
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]
=== MAKE-TIME messages
--- env TZ=UTC
--- in
(make-time '(0 0 0 1 1))
(make-time '(0 0 0 1 1 1970.0))
(make-time '(0 0 0 1 1 . 1970))
(make-time 5)
(make-time '(59 59 23 31 12 1969))
(make-time '(0 0 0 1 1 -2147483648))
(make-time '(0 0 0 1 1 2147483647))
(make-time)
(make-time (car 5))
--- out
[1]エラー: MAKE-TIMEの引数にエラーがあります。
[2]エラー: MAKE-TIMEの引数にエラーがあります。
[3]エラー: MAKE-TIMEの引数にエラーがあります。
[4]エラー: MAKE-TIMEの引数にエラーがあります。
[5]エラー: MAKE-TIMEの引数にエラーがあります。
[6]エラー: MAKE-TIMEの引数にエラーがあります。
[7]エラー: MAKE-TIMEの引数にエラーがあります。
[8]エラー: 文法エラー
[9]エラー: 文法エラー
[10]
