/* a
 b */ int x = "s//"; // c
#include <x>
