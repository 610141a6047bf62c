<?php
$s = "a literal
// not a comment inside it
";
$if = 1; // a variable, not a keyword
/* over
   lines */
echo $s;
?>
