Mathematical functions: SQRT, EXPT, EXP, LOG, the trigonometric functions,
EVENP and FLOOR, with their exact cases, library values and messages.
=== SQRT is exact for perfect squares
--- in
(sqrt 16)
(sqrt 0)
(sqrt 1)
(sqrt 2147395600)
(sqrt 2147483647)
(sqrt 15)
(sqrt 16.0)
(sqrt 2.0)
(sqrt 1/4)
(sqrt 9/4)
(sqrt 4/7)
(sqrt 2/9)
(sqrt 2/3)
(sqrt -4)
(sqrt -1/4)
(sqrt -0.5)
(sqrt 'a)
(sqrt)
(sqrt (car 5))
--- out
[1]4
[2]0
[3]1
[4]46340
[5]46340.950001052
[6]3.87298334620742
[7]4.0
[8]1.4142135623731
[9]1/2
[10]3/2
[11]0.755928946018454
[12]0.471404520791032
[13]0.816496580927726
[14]エラー: 負数は平方根はとれません
[15]エラー: 負数は平方根はとれません
[16]エラー: 負数は平方根はとれません
[17]エラー: 数値以外の平方根はとれません
[18]エラー: 文法エラー
[19]エラー: 文法エラー
[20]
=== EXPT with integer powers
--- in
(expt 2 10)
(expt 2 30)
(expt 2 31)
(expt 46340 2)
(expt 46341 2)
(expt 2147483647 1)
(expt 3 0)
(expt 0 0)
(expt 0 5)
(expt 1 2000000000)
(expt 0 2000000000)
(expt 1/2 3)
(expt 1/2 0)
(expt 2/3 5)
(expt 1/2 31)
(expt 2/46341 2)
(expt 46341/2 2)
--- out
[1]1024
[2]1073741824
[3]エラー: 整数値がオーバーフローしました
[4]2147395600
[5]エラー: 整数値がオーバーフローしました
[6]2147483647
[7]1
[8]1
[9]0
[10]1
[11]0
[12]1/8
[13]1
[14]32/243
[15]エラー: 分母がオーバーフローしました
[16]エラー: 分母がオーバーフローしました
[17]エラー: 分子がオーバーフローしました
[18]
=== EXPT with negative powers takes the reciprocal
--- in
(expt 2 -1)
(expt 2 -2)
(expt 1 -3)
(expt 0 -1)
(expt 2/3 -2)
(expt 1/3 -2)
(expt 1/2 -31)
(expt 2 -31)
(expt 2 -2147483648)
(expt 1 -2147483648)
(expt 1/2 -2147483648)
(expt 4 -1/2)
(expt 0 -1/2)
(expt 2 -0.5)
--- out
[1]1/2
[2]1/4
[3]1
[4]エラー: 分母が０です
[5]9/4
[6]9
[7]エラー: 整数値がオーバーフローしました
[8]エラー: 分母がオーバーフローしました
[9]エラー: 分母がオーバーフローしました
[10]1
[11]エラー: 整数値がオーバーフローしました
[12]1/2
[13]エラー: 分母が０です
[14]0.707106781186548
[15]
=== EXPT with ratio powers finds whole roots
--- in
(expt 8 1/3)
(expt 8 2/3)
(expt 0 1/2)
(expt 1 1/2147483647)
(expt 65536 1/16)
(expt 4/9 1/2)
(expt 4/9 3/2)
(expt 27/8 -2/3)
(expt 2 1/2)
(expt 2/9 1/2)
(expt 9/2 1/2)
(expt 2 1/2147483647)
(expt 2147395600 3/2)
--- out
[1]2
[2]4
[3]0
[4]1
[5]2
[6]2/3
[7]8/27
[8]4/9
[9]1.4142135623731
[10]0.471404520791032
[11]2.12132034355964
[12]1.00000000032277
[13]エラー: 整数値がオーバーフローしました
[14]
=== EXPT with floats
--- native-only valgrind computes long double in double precision
--- in
(expt 2.0 3)
(expt 2.0 0.5)
(expt 2 0.5)
(expt 1/4 0.5)
(expt 4.0 1/2)
(expt 2.0 -1)
(expt 0.0 -1)
(expt 2.0 1024)
--- out
[1]8.0
[2]1.4142135623731
[3]1.4142135623731
[4]0.5
[5]2.0
[6]0.5
[7]inf.0
[8]inf.0
[9]
=== EXPT messages
--- in
(expt -2 2)
(expt -1/2 2)
(expt -2.0 2)
(expt 'a 2)
(expt 2 'a)
(expt 1/2 'a)
(expt 2.0 'a)
(expt 2)
(expt)
(expt (car 5) 'a)
(expt 2 (car 5))
--- out
[1]エラー: 正数が必要です
[2]エラー: 正数が必要です
[3]エラー: 正数が必要です
[4]エラー: 正数が必要です
[5]エラー: 指数部は数値でなければなりません
[6]エラー: 指数部は数値でなければなりません
[7]エラー: 指数部は数値でなければなりません
[8]エラー: 文法エラー
[9]エラー: 文法エラー
[10]エラー: 文法エラー
[11]エラー: 文法エラー
[12]
=== the elementary functions
--- in
(exp 0)
(exp 0.0)
(exp 1)
(exp 1/2)
(log 1)
(log 1.0)
(log 1/2)
(log 100)
(sin 0)
(sin 0.0)
(sin 1)
(cos 0)
(cos 0.0)
(cos 1/2)
(tan 0)
(tan 1.0)
(asin 0)
(asin 1)
(asin -1/2)
(acos 1)
(acos 1.0)
(acos 0)
(atan 0)
(atan 1)
(atan 1/2)
--- out
[1]1
[2]1.0
[3]2.71828182845905
[4]1.64872127070013
[5]0
[6]0.0
[7]-0.693147180559945
[8]4.60517018598809
[9]0
[10]0.0
[11]0.841470984807897
[12]1
[13]1.0
[14]0.877582561890373
[15]0
[16]1.5574077246549
[17]0
[18]1.5707963267949
[19]-0.523598775598299
[20]0
[21]0.0
[22]1.5707963267949
[23]0
[24]0.785398163397448
[25]0.463647609000806
[26]
=== messages of the elementary functions
--- in
(exp 'a)
(log 0)
(log 0.0)
(log -1)
(log -1/2)
(log 'a)
(sin 'a)
(cos 'a)
(tan "s")
(asin 2)
(asin 3/2)
(asin -1.5)
(asin 'a)
(acos 2)
(atan 'a)
(exp)
(log)
(sin)
(cos)
(tan)
(asin)
(acos)
(atan)
(exp (car 5))
--- out
[1]エラー: EXP 数値の引数が必要です
[2]エラー: 正数が必要です
[3]エラー: 正数が必要です
[4]エラー: 正数が必要です
[5]エラー: 正数が必要です
[6]エラー: 正数が必要です
[7]エラー: SIN 数値の引数が必要です
[8]エラー: COS 数値の引数が必要です
[9]エラー: TAN 数値の引数が必要です
[10]エラー: 範囲外です
[11]エラー: 範囲外です
[12]エラー: 範囲外です
[13]エラー: 範囲外です
[14]エラー: 範囲外です
[15]エラー: 数値ではありません
[16]エラー: 文法エラー
[17]エラー: 文法エラー
[18]エラー: 文法エラー
[19]エラー: 文法エラー
[20]エラー: 文法エラー
[21]エラー: 文法エラー
[22]エラー: 文法エラー
[23]エラー: 文法エラー
[24]エラー: 文法エラー
[25]
=== EVENP
--- in
(evenp 4)
(evenp 0)
(evenp -2)
(evenp -3)
(evenp 7)
(evenp -2147483648)
(evenp 2147483647)
(evenp 2.0)
(evenp 1/2)
(evenp 'a)
(evenp)
--- out
[1]T
[2]T
[3]T
[4]NIL
[5]NIL
[6]T
[7]NIL
[8]エラー: 整数ではありません
[9]エラー: 整数ではありません
[10]エラー: 整数ではありません
[11]エラー: 文法エラー
[12]
=== FLOOR gives the floor and the remainder
--- in
(floor 5)
(floor -5)
(floor 2.5)
(floor -2.5)
(floor 3.0)
(floor 7/2)
(floor -7/2)
(floor 1/3)
(floor -2147483648/3)
(floor 2147483647.5)
(floor -2147483648.0)
(multiple-value-list (floor 7/2))
(multiple-value-list (floor -2.5))
(multiple-value-list (floor 5))
(+ (floor 7/2) 10)
--- out
[1]5 ;
0
[2]-5 ;
0
[3]2 ;
0.5
[4]-3 ;
0.5
[5]3 ;
0.0
[6]3 ;
1/2
[7]-4 ;
1/2
[8]0 ;
1/3
[9]-715827883 ;
1/3
[10]2147483647 ;
0.5
[11]-2147483648 ;
0.0
[12](3 1/2)
[13](-3 0.5)
[14](5 0)
[15]13
[16]
=== FLOOR of a float just below an integer stays below it, its remainder in [0, 1)
--- native-only valgrind computes long double in double precision
--- in
(floor (- 1.0 1e-17))
(multiple-value-bind (q r) (floor (- 1.0 1e-17)) (list q (< r 1) (> r 0) (- 1 r) (= (+ q r) (- 1.0 1e-17))))
(floor (- 3.0 1e-18))
(multiple-value-list (floor (- -2.0 1e-17)))
(floor (- 2147483648.0 1e-9))
(floor (- -2147483648.0 1e-9))
--- out
[1]0 ;
1.0
[2](0 T T 9.97465998686664e-18 T)
[3]2 ;
1.0
[4](-3 1.0)
[5]2147483647 ;
0.999999998952262
[6]エラー: FLOOR の結果が整数の範囲外です
[7]
=== FLOOR messages
--- in
(floor 'a)
(floor "s")
(floor)
(floor (car 5))
(floor 2147483648.0)
(floor -2147483649.0)
(floor 1e300)
(floor (expt 0.0 -1))
(floor (- (expt 0.0 -1) (expt 0.0 -1)))
--- out
[1]エラー: 数値ではありません
[2]エラー: 数値ではありません
[3]エラー: 文法エラー
[4]エラー: 文法エラー
[5]エラー: FLOOR の結果が整数の範囲外です
[6]エラー: FLOOR の結果が整数の範囲外です
[7]エラー: FLOOR の結果が整数の範囲外です
[8]エラー: FLOOR の結果が整数の範囲外です
[9]エラー: FLOOR の結果が整数の範囲外です
[10]
