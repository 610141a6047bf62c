Dim s As String
s = "a literal left open
  and it's closed here" : If s = "" Then Exit Sub
' a comment that goes on _
  over this line: If Then
REM a REM line: Dim
x = Len(s): Print x
