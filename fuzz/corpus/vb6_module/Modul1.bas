Attribute VB_Name = "Modul1"
Option Explicit
' Zähler für die Größe
Private mZähler As Long, mGröße As Double
Public Const Maß = 3

' Addiert zwei Zahlen
Public Function Summe(ByVal a As Long, ByVal b As Long) As Long
    Summe = a + b
    End Function

Sub Prüfe()
    If mZähler > 0 Then
        MsgBox "Grüß Gott"
    end sub
    mZähler = 0
End Sub
