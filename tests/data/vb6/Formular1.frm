VERSION 5.00
Object = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}#1.0#0"; "ZEIGER.OCX"
Begin VB.Form Formular1 
   Caption         =   "‹bersicht"
   ClientHeight    =   3090
   ClientWidth     =   4680
   Begin VB.CommandButton Befehl1 
      Caption         =   "Schlieﬂen"
      Height          =   495
   End
   Begin Zeiger.Anzeige Anzeige1 
      Height          =   1215
      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
         Name            =   "Courier New"
         Size            =   9.75
      EndProperty
   End
End
Attribute VB_Name = "Formular1"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
Private mTitel As String

Public Property Get Titel() As String
Attribute Titel.VB_Description = "Der Titel des Formulars"
    Titel = mTitel
End Property

Public Property Let Titel(ByVal Wert As String)
Attribute Titel.VB_UserMemId = 0
    mTitel = Wert
End Property

' Schlieﬂt das Formular
Private Sub Befehl1_Click()
    Unload Me
    End Sub
