Option Strict On
Imports System.IO

Namespace Tools
''' <summary>Counts words in text files.</summary>
<Serializable()> _
  Public Class WordCounter
    Private ReadOnly counts As New Dictionary(Of String, Integer)
    Private Declare Function GetTickCount Lib "kernel32" () As Integer

    Public ReadOnly Property Total() As Integer
    Get
    Dim sum As Integer = 0
    For Each pair In counts
    sum += pair.Value
    Next
    Return sum
    End Get
    End Property

    Public Sub AddFile(ByVal path As String, _
                       ByVal ignoreCase As Boolean)
Try
Using reader As New StreamReader(path)
Dim line As String = reader.ReadLine()
Do While line IsNot Nothing
For Each word In line.Split(" "c)
	If ignoreCase Then word = word.ToLower()
If counts.ContainsKey(word) Then
counts(word) += 1
Else
counts.Add(word, 1)
End If
Next
line = reader.ReadLine()
Loop
End Using
Catch ex As IOException
Console.WriteLine("Cannot read " & path)
Finally
Console.WriteLine("Done")
End Try
    End Sub

    Public Function Describe(ByVal count As Integer) As String
        Select Case count
        Case 0
            Return "none"
        Case 1 To 9
            Return "few"
        Case Else
            Return "many"
        End Select
    End Function
  End Class
End Namespace
