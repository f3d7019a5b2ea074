"Towers of Hanoi: move n discs from one peg to another, one at a time"
(defun move-disc (n from to)
  (princ "disc ") (princ n) (princ ": ") (princ from) (princ " -> ") (princ to) (terpri))
(defun hanoi (n from to via)
  (if (= n 0)
      0
      (+ (hanoi (1- n) from via to)
         (progn (move-disc n from to) 1)
         (hanoi (1- n) via to from))))
(hanoi 3 'a 'c 'b)
(defun count-moves (n)
  (if (= n 0) 0 (+ 1 (* 2 (count-moves (1- n))))))
(mapcar #'count-moves '(1 2 3 10 20))
