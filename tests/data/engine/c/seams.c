int a = 1;
/* a comment whose middle lines
   have no slash: a part may start
   // inside it, and the scan goes on */ int b = 2;
return b; /* closed */ int c;
