Dim c As Char = ","c
' a comment that goes on _
  over this line: If
Dim s = "it's" : If s = "" Then Return
