Strings and characters: STRINGP, CHARACTERP, LENGTH, CHAR, COERCE,
STRING-EQUAL, CHAR-EQUAL and CHAR<.

=== type predicates
--- in
(stringp "a")
(stringp "")
(stringp '(a))
(stringp (set-array '(1 character)))
(stringp (set-array '(2 character)))
(stringp (set-array '(1 integer)))
(stringp #\a)
(characterp #\a)
(characterp "a")
(characterp 'a)
(stringp)
(characterp)
(stringp (car nil))
--- out
[1]T
[2]T
[3]NIL
[4]T
[5]NIL
[6]NIL
[7]NIL
[8]T
[9]NIL
[10]NIL
[11]エラー: 文法エラー
[12]エラー: 文法エラー
[13]エラー: 文法エラー
[14]
=== length of lists, strings and arrays
--- in
(length "abc")
(length "")
(length '(1 2 . 3))
(length nil)
(length '(a (b c) d))
(length (set-array '(1 integer 5 6)))
(length (set-array '(2 x 1)))
(length (set-array '(1)))
(length (set-array '(x y)))
(length 5)
(length 'a)
(length #\a)
(length 1.5)
(length)
(length (car nil))
--- out
[1]3
[2]0
[3]2
[4]0
[5]3
[6]2
[7]エラー: 一次元配列ではありません
[8]エラー: 配列が壊れています
[9]エラー: 配列が壊れています
[10]エラー: 対象はリストか文字列でなくてはなりません。
[11]エラー: 対象はリストか文字列でなくてはなりません。
[12]エラー: 対象はリストか文字列でなくてはなりません。
[13]エラー: 対象はリストか文字列でなくてはなりません。
[14]エラー: 文法エラー
[15]エラー: 文法エラー
[16]
=== char
--- in
(char "abc" 0)
(char "abc" 1)
(char "abc" 2)
(char "abc" 3)
(char "abc" 100)
(char "" 0)
(char "a\"\\b" 1)
(char "a\"\\b" 2)
(char "abc" -1)
(char '(a) 0)
(char (set-array '(1 integer 5)) 0)
(char "abc" 1.0)
(char "abc" 'a)
(char "abc")
(char)
(char (car nil) 0)
(char "abc" (car nil))
--- out
[1]#\a
[2]#\b
[3]#\c
[4]NIL
[5]NIL
[6]NIL
[7]#\"
[8]#\\
[9]エラー: 文法が間違っています。
[10]エラー: 文法が間違っています。
[11]エラー: 文法が間違っています。
[12]エラー: 文法が間違っています。
[13]エラー: 文法が間違っています。
[14]エラー: 文法が間違っています。
[15]エラー: 文法が間違っています。
[16]エラー: 文法エラー
[17]エラー: 文法エラー
[18]
=== char along a string that changes between calls
--- in
(setq s (coerce '(#\a #\b #\c #\d #\e) 'string))
(list (char s 0) (char s 1) (char s 3))
(rplacd (cdr (cdr (array-cdr s))) (list #\x #\y #\z))
(list (char s 3) (char s 1) (char s 2) (char s 4))
(rplaca (cdr (cdr (cdr (array-cdr s)))) #\q)
(list (char s 2) (char s 4))
(rplacd (array-cdr s) nil)
(list (char s 4) (char s 0) s)
(setq h "hello")
(list (char h 3) (char s 0) (char h 4) (char h 1) (char h 5) (char h 4) (char h 0))
(setq u (coerce '(#\m #\n #\o #\p) 'string))
(list (char u 2) (char u 3))
(set-array (cdr (cdr (cdr (array-cdr u)))))
(list (char u 3) (char u 1) (char u 2))
--- out
[1]"abcde"
[2](#\a #\b #\d)
[3](#\b #\x #\y #\z)
[4](#\y #\b #\x #\z)
[5](#\q #\y #\z)
[6](#\q #\z)
[7](CHARACTER)
[8](NIL NIL "")
[9]"hello"
[10](#\l NIL #\o #\e NIL #\o #\h)
[11]"mnop"
[12](#\o #\p)
[13]##\oANIL 
[14](NIL #\n NIL)
[15]
=== coerce between strings and lists
--- in
(coerce "ab" 'list)
(coerce "" 'list)
(coerce (coerce "ab" 'list) 'string)
(coerce nil 'string)
(coerce '(#\x #\y) 'string)
(setq l (coerce "ab" 'list))
(setq s (coerce l 'string))
(eq (cdr (array-cdr s)) l)
(stringp s)
(coerce 5 'function)
(coerce "ab" 'function)
(coerce '(1 2) 'string)
(coerce '(#\a . #\b) 'string)
(coerce '(#\a 1) 'string)
(coerce "ab" 'string)
(coerce "ab" 'vector)
(coerce 'ab 'list)
(coerce '(#\a) 'list)
(coerce "ab")
(coerce)
(coerce (car nil) 'list)
(coerce "ab" (car nil))
--- out
[1](#\a #\b)
[2]NIL
[3]"ab"
[4]""
[5]"xy"
[6](#\a #\b)
[7]"ab"
[8]NIL
[9]T
[10]5
[11]"ab"
[12]エラー: COERCE: 文法が間違っています。
[13]エラー: COERCE: 文法が間違っています。
[14]エラー: COERCE: 文法が間違っています。
[15]エラー: COERCE: 文法が間違っています。
[16]エラー: COERCE: 文法が間違っています。
[17]エラー: COERCE: 文法が間違っています。
[18]エラー: COERCE: 文法が間違っています。
[19]エラー: COERCE: 文法が間違っています。
[20]エラー: COERCE: 文法が間違っています。
[21]エラー: 文法エラー
[22]エラー: 文法エラー
[23]
=== lists made by COERCE and APPEND, then changed in place
COERCE and APPEND1 remember the length of the lists they make; each form
changes one with RPLACA, RPLACD or SET-ARRAY before it is measured, copied
or joined again, and with non-characters joined to characters.
--- in
(defun chars (a b) (coerce (append (coerce a 'list) (coerce b 'list)) 'string))
(let ((l (coerce (chars "abc" "de") 'list))) (rplacd (cdr l) nil) (list (length l) (coerce l 'string) (length (append l nil))))
(let ((s (chars "abc" "de"))) (rplacd (cdr (cdr (array-cdr s))) nil) (list (length s) (coerce s 'list) s))
(let ((l (coerce (chars "abc" "de") 'list))) (rplaca l 1) (coerce l 'string))
(let ((s (chars "abc" "de"))) (set-array (cdr (array-cdr s))) (coerce s 'list))
(coerce (append (coerce (chars "ab" "c") 'list) (append '(1 2) nil)) 'string)
(coerce (append (coerce (chars "ab" "c") 'list) (list 3)) 'string)
(let ((l (append (coerce (chars "a" "b") 'list) (coerce (chars "a" "b") 'list)))) (rplacd (cdr (cdr (cdr l))) l) (list (length l) (coerce l 'string)))
(let ((s (chars "ab" "ab"))) (rplacd (cdr (cdr (cdr (array-cdr s)))) (cdr (array-cdr s))) (list (length s) (coerce s 'list)))
--- out
[1]CHARS
[2](2 "ab" 2)
[3](2 (#\a #\b) "ab")
[4]エラー: COERCE: 文法が間違っています。
[5]##\aA(#\c #\d #\e) 
[6]エラー: COERCE: 文法が間違っています。
[7]エラー: COERCE: 文法が間違っています。
[8]エラー: 対象はリストか文字列でなくてはなりません。
[9]エラー: 配列が壊れています
[10]
=== string-equal
--- in
(string-equal "abc" "abc")
(string-equal "abc" "ABC")
(string-equal "ab" "abc")
(string-equal "abc" "ab")
(string-equal "" "")
(string-equal 1 2)
(string-equal "a" 'a)
(string-equal '(#\a) "a")
(string-equal (set-array '(1 character #\a)) "a")
(string-equal (set-array '(1 integer #\a)) "a")
(string-equal "a")
(string-equal)
(string-equal (car nil) "a")
(string-equal "a" (car nil))
--- out
[1]T
[2]NIL
[3]NIL
[4]NIL
[5]T
[6]NIL
[7]NIL
[8]NIL
[9]T
[10]NIL
[11]エラー: 文法エラー
[12]エラー: 文法エラー
[13]エラー: 文法エラー
[14]エラー: 文法エラー
[15]
=== char-equal and char<
--- in
(char-equal #\a #\a)
(char-equal #\a #\A)
(char-equal #\a #\b)
(char< #\a #\b)
(char< #\b #\a)
(char< #\a #\a)
(char< #\A #\a)
(char-equal #\a 1)
(char-equal 1 #\a)
(char-equal #\a)
(char-equal)
(char< #\a "b")
(char< #\a)
(char-equal (car nil) #\a)
(char-equal #\a (car nil))
--- out
[1]T
[2]NIL
[3]NIL
[4]T
[5]NIL
[6]NIL
[7]T
[8]エラー: 文法エラー
[9]エラー: 文法エラー
[10]エラー: 文法エラー
[11]エラー: 文法エラー
[12]エラー: 文法エラー
[13]エラー: 文法エラー
[14]エラー: 文法エラー
[15]エラー: 文法エラー
[16]
=== bytes of 0x80 and above compare as unsigned
--- in esc
(char< #\\z (char "\xc3\xa9" 0))
(char< (char "\xc3\xa9" 0) #\\z)
(char< (char "\xc3\xa9" 1) (char "\xc3\xa9" 0))
(char-equal (char "\xc3\xa9" 1) (char "\xc3\xa9" 1))
(length "\xc3\xa9")
(string-equal "\xc3\xa9" "\xc3\xa9")
--- out
[1]T
[2]NIL
[3]T
[4]T
[5]2
[6]T
[7]
=== char inside a function, over a string and what is not one in turn
--- in
(defun ch (s i) (char s i))
(setq s "abcd")
(list (ch s 0) (ch s 1) (ch s 3) (ch s 9))
(ch '(a b) 0)
(ch s -1)
(ch s 1.0)
(list (ch s 2) (ch "xyz" 2) (ch s 3))
(let ((n 0)) (dotimes (i (length s)) (if (char= (ch s i) (char s i)) (setq n (1+ n)))) n)
--- out
[1]CH
[2]"abcd"
[3](#\a #\b #\d NIL)
[4]エラー: 文法が間違っています。
[5]エラー: 文法が間違っています。
[6]エラー: 文法が間違っています。
[7](#\c #\z #\d)
[8]4
[9]