The collector: its report line, the counts of what start-up keeps, what the
roots keep, and the automatic collection at the entry of an evaluation.

Start-up keeps 1,700 cells: 168 symbols (103 distinct names interned by the
start-up, 65 more read from the prelude), 1,530 cells of the 40 prelude
definitions' parameter lists and bodies, the float cell of PI, and the cell
of the (GC) form being evaluated.  The 9 integers are the integer constants
in those bodies; the one float is PI.  The report line ends with a space, or
with "*" once the allocation cursor has wrapped around the cell area.

=== the counts right after start-up
--- in
(gc)
(gc)
--- out esc
[1]gc: 使用中のセル数は 1700 使用中の浮動小数点数の数は 1 使用中の整数の数は 9 \x20
T
[2]gc: 使用中のセル数は 1700 使用中の浮動小数点数の数は 1 使用中の整数の数は 9 \x20
T
[3]
=== CONS takes its cell before evaluating its arguments, and protects it
The form's five cells replace the (GC) cell, plus the new cons.
--- in
(cons (gc) 1)
--- out esc
[1]gc: 使用中のセル数は 1705 使用中の浮動小数点数の数は 1 使用中の整数の数は 10 \x20
(T . 1)
[2]
=== global variables and definitions are roots; replaced values are reclaimed
F is a new symbol; the definition of F is first ((A) (CAR A)), then (NIL 1).
--- in
(setq x (quote (a b c)))
(gc)
(defun f (a) (car a))
(gc)
(defun f () 1)
(gc)
(setq x 1.5)
(gc)
(defparameter y (quote (1/2 "ab")))
(gc)
--- out esc
[1](A B C)
[2]gc: 使用中のセル数は 1703 使用中の浮動小数点数の数は 1 使用中の整数の数は 9 \x20
T
[3]F
[4]gc: 使用中のセル数は 1709 使用中の浮動小数点数の数は 1 使用中の整数の数は 9 \x20
T
[5]F
[6]gc: 使用中のセル数は 1707 使用中の浮動小数点数の数は 1 使用中の整数の数は 10 \x20
T
[7]1.5
[8]gc: 使用中のセル数は 1705 使用中の浮動小数点数の数は 2 使用中の整数の数は 10 \x20
T
[9]Y
[10]gc: 使用中のセル数は 1715 使用中の浮動小数点数の数は 2 使用中の整数の数は 13 \x20
T
[11]
=== a circular list built with RPLACD is marked once
--- in
(setq x (list 1 2 3))
(car (rplacd (cdr (cdr x)) x))
(gc)
--- out esc
[1](1 2 3)
[2]3
[3]gc: 使用中のセル数は 1706 使用中の浮動小数点数の数は 1 使用中の整数の数は 12 \x20
T
[4]
=== multiple values held by a variable survive a collection
The form's 21 cells, the values list of 3 and the cell VALUES yields are kept
while the LET runs; nothing of them afterwards.
--- in
(let ((x (values 1 2.5 "s"))) (gc) (multiple-value-list x))
(gc)
--- out esc
[1]gc: 使用中のセル数は 1724 使用中の浮動小数点数の数は 2 使用中の整数の数は 11 \x20
(1 2.5 "s")
[2]gc: 使用中のセル数は 1700 使用中の浮動小数点数の数は 1 使用中の整数の数は 9 \x20
T
[3]
=== failures pop their protection frames: nothing they held stays alive
The one cell more than at start-up is the new symbol ZZ.
--- in
(cons (car 5) 1)
(cons 1 (car 5))
(eq (car 5) 1)
(eq 1 (car 5))
(eql (car 5) 1)
(eql 1 (car 5))
(eval (car 5))
(eval (quote (car 5)))
(eval1 (car 5))
(eval1 (quote (car 5)))
(setq zz (car 5))
(set (car 5) 1)
(set (quote zz) (car 5))
(defparameter zz (car 5))
(defvar zz (car 5))
(print (car 5))
(car (car 5))
(quote (a b c))
(gc)
--- out esc
[1]エラー: 文法エラー
[2]エラー: 文法エラー
[3]エラー: 文法エラー
[4]エラー: 文法エラー
[5]エラー: 文法エラー
[6]エラー: 文法エラー
[7]エラー: 文法エラー
[8]エラー: 文法エラー
[9]エラー: 文法エラー
[10]エラー: 文法エラー
[11]エラー: 文法エラー
[12]エラー: 文法エラー
[13]エラー: 文法エラー
[14]エラー: 文法エラー
[15]エラー: 文法エラー
[16]エラー: 文法エラー
[17]エラー: 文法エラー
[18](A B C)
[19]gc: 使用中のセル数は 1701 使用中の浮動小数点数の数は 1 使用中の整数の数は 9 \x20
T
[20]
=== a collection runs at the first evaluation that finds 999 free cells or fewer
Start-up leaves 3,198,218 cells free (1,782 allocated).  Each string of n
characters read inside (atom ...) takes 2n + 5 cells.  After the 80 long
forms and (atom "..." nil) 1,000 cells are free: evaluating T allocates
nothing and does not collect; reading 1 takes one cell, and its evaluation
collects, keeping the start-up's cells and the cell of 1.  The next form
runs past the end of the cell area, so the cursor wraps.
--- in esc
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{19980:a}")
(atom "\{10000:a}")
(atom "\{9986:a}" nil)
t
1
(atom "\{500:a}")
(gc)
--- out esc
[1]T
[2]T
[3]T
[4]T
[5]T
[6]T
[7]T
[8]T
[9]T
[10]T
[11]T
[12]T
[13]T
[14]T
[15]T
[16]T
[17]T
[18]T
[19]T
[20]T
[21]T
[22]T
[23]T
[24]T
[25]T
[26]T
[27]T
[28]T
[29]T
[30]T
[31]T
[32]T
[33]T
[34]T
[35]T
[36]T
[37]T
[38]T
[39]T
[40]T
[41]T
[42]T
[43]T
[44]T
[45]T
[46]T
[47]T
[48]T
[49]T
[50]T
[51]T
[52]T
[53]T
[54]T
[55]T
[56]T
[57]T
[58]T
[59]T
[60]T
[61]T
[62]T
[63]T
[64]T
[65]T
[66]T
[67]T
[68]T
[69]T
[70]T
[71]T
[72]T
[73]T
[74]T
[75]T
[76]T
[77]T
[78]T
[79]T
[80]T
[81]T
[82]T
[83]gc: 使用中のセル数は 1700 使用中の浮動小数点数の数は 1 使用中の整数の数は 10 \x20
1
[84]T
[85]gc: 使用中のセル数は 1700 使用中の浮動小数点数の数は 1 使用中の整数の数は 9 *
T
[86]
=== a LET whose init form assigns an enclosing variable: the inner copy keeps the old value
LET's frame holds copies of the enclosing records from the start, and the
body sees the copy of C made before X's init form assigned C.  That copy is
then the only holder of (1 2): the new frame is a root while the later init
forms run, so the collection in Y's init form keeps the two cells and the
many cells taken after it cannot be the ones the body reads.
--- in
(defun f ()
  (let ((c (list 1 2)))
    (let ((x (setq c 0))
          (y (progn (gc) (dotimes (i 300000) (cons i i)) 'done)))
      (list c x y))))
(f)
(f)
--- out esc
[1]F
[2]gc: 使用中のセル数は 1751 使用中の浮動小数点数の数は 1 使用中の整数の数は 13 \x20
((1 2) 0 DONE)
[3]gc: 使用中のセル数は 1751 使用中の浮動小数点数の数は 1 使用中の整数の数は 13 \x20
((1 2) 0 DONE)
[4]
