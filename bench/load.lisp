"load: load a file of 40,000 forms (about 1 MB) from the working directory"
(setq n 0)
(setq x nil)
(load "load-forms.lisp")
(list 'checksum (+ n (length x)))
