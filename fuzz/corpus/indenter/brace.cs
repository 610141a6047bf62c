if (x)
  y;
else {
}
