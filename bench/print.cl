;;; print: 500,000 numbers printed to a file in the working directory, the first 1,000 read back
(with-open-file (out "print-bench.txt" :direction :output :if-exists :supersede)
  (dotimes (i 500000) (print i out)))
(defun read-back (name n)
  (with-open-file (in name)
    (let ((sum 0))
      (dotimes (i n) (setq sum (+ sum (read in))))
      sum)))
(print (list 'checksum (read-back "print-bench.txt" 1000)))
