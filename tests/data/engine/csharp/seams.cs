/// <summary>a doc comment</summary>
int a = 1;
/* over
   lines */
string s = "if";
