SELECT a -- a comment
/* over
   lines */
FROM t
WHERE b = 'it''s'
