Storage faithfulness of the string, array and stream built-ins, seen in the
collector's live counts.  The (GC) after the two OPENs gives the baseline
(its own form is one cell).  Every later form runs (GC) inside an argument;
the counts show exactly what is then alive: the parsed form, the new cons of
CONS, and what the built-in protects or has made.

=== what the built-ins protect and what they make
--- file f
abc
--- in
(setq s (open "f"))
(setq o (open "o" :direction :output))
(gc)
(char (coerce '(#\a #\b) 'string) (car (cons 1 (gc))))
(coerce (coerce "ab" 'list) (car (cons 'string (gc))))
(string-equal (coerce '(#\a) 'string) (car (cons "a" (gc))))
(prin1 (coerce "ab" 'list) (car (cons o (gc))))
(spaces (length "abc") (car (cons o (gc))))
(length (car (cons (multiple-value-list (read-line s)) (gc))))
(car (cons (coerce '(#\a #\b) 'string) (gc)))
(car (cons (length "abc") (gc)))
(car (cons (open "f") (gc)))
(car (cons (set-array '(1 x)) (gc)))
--- out
[1]1
[2]2
[3]gc: 使用中のセル数は 1703 使用中の浮動小数点数の数は 1 使用中の整数の数は 11  
T
[4]gc: 使用中のセル数は 1729 使用中の浮動小数点数の数は 1 使用中の整数の数は 13  
#\b
[5]gc: 使用中のセル数は 1728 使用中の浮動小数点数の数は 1 使用中の整数の数は 12  
"ab"
[6]gc: 使用中のセル数は 1730 使用中の浮動小数点数の数は 1 使用中の整数の数は 13  
T
[7]gc: 使用中のセル数は 1726 使用中の浮動小数点数の数は 1 使用中の整数の数は 12  
(#\a #\b)
[8]gc: 使用中のセル数は 1723 使用中の浮動小数点数の数は 1 使用中の整数の数は 12  
T
[9]gc: 使用中のセル数は 1726 使用中の浮動小数点数の数は 1 使用中の整数の数は 12  
2
[10]gc: 使用中のセル数は 1725 使用中の浮動小数点数の数は 1 使用中の整数の数は 12  
"ab"
[11]gc: 使用中のセル数は 1721 使用中の浮動小数点数の数は 1 使用中の整数の数は 13  
3
[12]gc: 使用中のセル数は 1717 使用中の浮動小数点数の数は 1 使用中の整数の数は 13  
3
[13]gc: 使用中のセル数は 1716 使用中の浮動小数点数の数は 1 使用中の整数の数は 12  
#ANIL 
[14]
