Attribute VB_Name = "Module1"
Option Explicit

' Reads the settings file and counts its lines.
Public Function CountLines(ByVal Path As String) As Long
    Dim f As Integer, s As String
    Dim n As Long
    f = FreeFile
    Open Path For Input As #f
    Do While Not EOF(f)
        Line Input #f, s
        If Len(s) > 0 Then n = n + 1 ' skip empty lines'
    Loop
    Close #f
    Debug.Print "Lines in " & Path & ": " & n
    CountLines = n
End Function
