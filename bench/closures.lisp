(defun make-counter () (let ((n 0)) (list (lambda () (setq n (+ n 1))))))
(defun run (k) (let ((c (car (make-counter))) (s 0)) (dotimes (i k) (setq s (+ s (funcall c)))) s))
(run 300000)
(setq total 0)
(dotimes (i 20000) (setq total (+ total (funcall (car (make-counter))))))
total
