Option Explicit
' Reads a record _
  from the table
Public Function Load(ByVal Id As Long) As String
	Dim sql As String, d As Date
    sql = "SELECT Name FROM Items WHERE Id = " & Id
    If Len(sql) > 0 Then Debug.Print "it's ""done""": d = Date
    Load = rs.Fields("Name").Value ' Größe
End Function
