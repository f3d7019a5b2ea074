Storage faithfulness of the arithmetic and mathematical built-ins, seen in
the collector's live counts.  The first (GC) gives the baseline: its own
form is one cell.  Every later form runs (GC) inside an argument, while the
operator holds its partial result; the counts show exactly the cells and
slots that are then alive: the parsed form, the new cons of CONS, and what
the operator protects.
=== partial results are protected across an evaluation
--- in
(gc)
(+ 1/2 (car (cons 3 (gc))))
(* 1.5 (car (cons 3 (gc))))
(- (/ 1 2) (car (cons 3 (gc))))
(= (/ 1 2) (car (cons 1/2 (gc))))
(expt (/ 1 2) (car (cons 3 (gc))))
--- out
[1]gc: 使用中のセル数は 1700 使用中の浮動小数点数の数は 1 使用中の整数の数は 9  
T
[2]gc: 使用中のセル数は 1712 使用中の浮動小数点数の数は 1 使用中の整数の数は 14  
7/2
[3]gc: 使用中のセル数は 1712 使用中の浮動小数点数の数は 3 使用中の整数の数は 10  
4.5
[4]gc: 使用中のセル数は 1716 使用中の浮動小数点数の数は 1 使用中の整数の数は 14  
-5/2
[5]gc: 使用中のセル数は 1716 使用中の浮動小数点数の数は 1 使用中の整数の数は 15  
T
[6]gc: 使用中のセル数は 1716 使用中の浮動小数点数の数は 1 使用中の整数の数は 14  
1/8
[7]
=== a fold drops its starting accumulator and earlier results
--- in
(gc)
(+ 1 2 (car (cons 3 (gc))))
(* 2 3 (car (cons 3 (gc))))
--- out
[1]gc: 使用中のセル数は 1700 使用中の浮動小数点数の数は 1 使用中の整数の数は 9  
T
[2]gc: 使用中のセル数は 1714 使用中の浮動小数点数の数は 1 使用中の整数の数は 13  
6
[3]gc: 使用中のセル数は 1714 使用中の浮動小数点数の数は 1 使用中の整数の数は 13  
18
[4]
=== one-argument - and / return the argument, FLOOR of an integer shares its slot
--- in
(gc)
(car (cons (- 1/2) (gc)))
(car (cons (/ 2.5) (gc)))
(car (cons (floor 5) (gc)))
(car (cons (floor 7/2) (gc)))
--- out
[1]gc: 使用中のセル数は 1700 使用中の浮動小数点数の数は 1 使用中の整数の数は 9  
T
[2]gc: 使用中のセル数は 1709 使用中の浮動小数点数の数は 1 使用中の整数の数は 11  
1/2
[3]gc: 使用中のセル数は 1709 使用中の浮動小数点数の数は 2 使用中の整数の数は 9  
2.5
[4]gc: 使用中のセル数は 1713 使用中の浮動小数点数の数は 1 使用中の整数の数は 11  
5
[5]gc: 使用中のセル数は 1713 使用中の浮動小数点数の数は 1 使用中の整数の数は 14  
3
[6]
