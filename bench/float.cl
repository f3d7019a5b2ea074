;;; float: the midpoint rule for the integral of 4/(1+x*x) from 0 to 1, in 200,000 steps
(defun integrate (n)
  (let* ((h (/ 1d0 n)) (x (/ h 2)) (sum 0d0))
    (dotimes (i n)
      (setq sum (+ sum (/ 4d0 (+ 1d0 (* x x)))))
      (setq x (+ x h)))
    (* sum h)))
(print (list 'checksum (floor (* (integrate 200000) 1000000))))
