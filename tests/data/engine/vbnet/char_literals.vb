Imports System.Text
Public MustInherit Class Parser
    Private Function Split(ByVal s As String) As String()
        Return s.Split(","c)
    End Function
    ' SELECT in a comment
    Dim path As String = "C:\temp\{x}.txt"
End Class
