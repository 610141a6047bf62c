<?php
# settings
$name = "World // not a comment";
function greet($who) {
    echo "Hello, " . $who; // greet
    return isset($this->x) ? 'yes' : 'no';
}
?>
