;;; load: load a file of 40,000 forms (about 1 MB) from the working directory
(defvar n 0)
(defvar x nil)
(load "load-forms.lisp")
(print (list 'checksum (+ n (length x))))
