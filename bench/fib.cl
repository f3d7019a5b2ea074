;;; fib: the doubly recursive Fibonacci function
(defun fib (n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2)))))
(print (list 'checksum (fib 30)))
