Attribute VB_Name = "modFiles"
  Option Explicit

Private Declare Function GetTickCount Lib "kernel32" () As Long

    Private Type FileInfo
Name As String
        Size As Long
    End Type

Public Enum OpenMode
  ModeRead = 1
  ModeWrite = 2
End Enum

' Reads every line of a file into a collection.
Public Function ReadLines(ByVal Path As String, _
                          Optional ByVal Limit As Long = 0) As Collection
Dim Lines As New Collection
Dim Text As String
	Dim FileNo As Integer
On Error GoTo ErrHandler
FileNo = FreeFile
Open Path For Input As #FileNo
Do While Not EOF(FileNo)
Line Input #FileNo, Text
If Limit > 0 And Lines.Count >= Limit Then Exit Do
If Left$(Text, 1) = "'" Then
' skip comment lines
ElseIf Len(Text) = 0 Then
Lines.Add ""
Else
Lines.Add Text   
End If
Loop
Close #FileNo
Set ReadLines = Lines
Exit Function
ErrHandler:
Err.Raise Err.Number, "ReadLines", _
"Cannot read " & Path
End Function

Public Sub Report(Items As Collection)
  Dim i As Long
  For i = 1 To Items.Count
  Select Case Len(Items(i))
  Case 0
  Debug.Print "(empty)"
  Case Is > 80
  Debug.Print Left$(Items(i), 80) & "..."
  Case Else
  Debug.Print Items(i)
  End Select
  Next i
  With Screen
  .MousePointer = vbDefault
  End With
End Sub
