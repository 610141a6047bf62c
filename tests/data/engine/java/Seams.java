class Seams {
  /* a comment over
     lines with no slash
  */
  int if_ = 1; // not a keyword
  String s = "return";
}
