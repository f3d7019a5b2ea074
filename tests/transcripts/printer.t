The printer: the readable form (PRIN1, PRINT and the top level's value line)
and the display form (PRINC).

=== PRIN1 and PRINC write the object and yield it
--- in
(prin1 (quote a))
(princ (quote a))
(prin1 "a\"b\\c")
(princ "a\"b\\c")
(prin1 "")
(princ "")
(prin1 #\a)
(princ #\a)
(prin1 #\ )
(princ #\ )
(prin1 #\")
(princ #\\)
--- out
[1]AA
[2]AA
[3]"a\"b\\c""a\"b\\c"
[4]a"b\c"a\"b\\c"
[5]""""
[6]""
[7]#\a#\a
[8]a#\a
[9]#\ #\ 
[10] #\ 
[11]#\"#\"
[12]\#\\
[13]
=== PRINT writes a line feed before the object and a space after it
--- in
(print (quote a))
(print "s")
(print #\b)
--- out
[1]
A A
[2]
"s" "s"
[3]
#\b #\b
[4]
=== lists, dotted tails and nested lists
--- in
(prin1 (quote (a . b)))
(prin1 (quote (a b . z)))
(prin1 (quote (a (b) ())))
(prin1 (quote ((a) ((b)) (((c))))))
(prin1 (quote (1.5 . 2.5)))
(prin1 (quote (a . 7)))
(prin1 (quote (a . 1/2)))
(prin1 (quote (a . #\b)))
(princ (quote (a . #\b)))
(prin1 (quote (a . "s t")))
(princ (quote (a . "s t")))
(princ (quote (#\a "b c" d)))
(prin1 (quote (quote x)))
(prin1 (quote (a . )))
--- out
[1](A . B)(A . B)
[2](A B . Z)(A B . Z)
[3](A (B) NIL)(A (B) NIL)
[4]((A) ((B)) (((C))))((A) ((B)) (((C))))
[5](1.5 . 2.5)(1.5 . 2.5)
[6](A . 7)(A . 7)
[7](A . 1/2)(A . 1/2)
[8](A . #\b)(A . #\b)
[9](A . b)(A . #\b)
[10](A . "s t")(A . "s t")
[11](A . s t)(A . "s t")
[12](a b c D)(#\a "b c" D)
[13](QUOTE X)(QUOTE X)
[14](A . )(A . )
[15]
=== circular structures are cut where they start to repeat
--- in
(setq x (list 1 2 3))
(rplacd (cdr (cdr x)) x)
(prin1 x)
(princ x)
(setq z (list 1 2 3))
(rplacd (cdr z) (cdr z))
z
(setq y (list 1 2))
(rplaca y y)
(setq w (list (quote a)))
(rplaca w (list w w))
--- out
[1](1 2 3)
[2](3 1 2 ...)
[3](1 2 3 ...)(1 2 3 ...)
[4](1 2 3 ...)(1 2 3 ...)
[5](1 2 3)
[6](2 ...)
[7](1 2 ...)
[8](1 2)
[9](... 2)
[10](A)
[11]((... ...))
[12]
=== numbers; floats are read and written in extended precision
--- native-only valgrind computes long double in double precision
--- in
(prin1 1.0)
(prin1 1/3)
(prin1 -2/4)
(prin1 -7)
1000.0
1e20
0.00001
0.0001
123456789012345.0
1e15
0.1
-0.0
1e5000
-1e5000
3.14159265358979
2.718281828459045
--- out
[1]1.01.0
[2]1/31/3
[3]-1/2-1/2
[4]-7-7
[5]1000.0
[6]1e+20
[7]1e-05
[8]0.0001
[9]123456789012345.0
[10]1e+15
[11]0.1
[12]-0.0
[13]inf.0
[14]-inf.0
[15]3.14159265358979
[16]2.71828182845904
[17]
=== strings keep bytes beyond ASCII and line feeds
--- in
"日本語"
(princ "日本語")
"a
b"
--- out
[1]"日本語"
[2]日本語"日本語"
[3]"a
b"
[4]
