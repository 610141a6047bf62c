REM Runs inside the office: reads what has no bulk call of its own, a row, a formula cell, a set
REM of formats, a column or a comment at a time, where such a call costs microseconds rather than
REM a round trip.

REM The heights of the rows in the runs of aRuns (first, last index pairs); 0 for the others.
Function RowHeights(oRows As Object, aRuns As Variant) As Variant
  Dim n As Long, i As Long, k As Long
  n = oRows.getCount()
  Dim a(n) As Long
  For k = 0 To (UBound(aRuns) + 1) \ 2 - 1
    For i = aRuns(2 * k) To aRuns(2 * k + 1)
      a(i) = oRows.getByIndex(i).Height
    Next i
  Next k
  RowHeights = a
End Function

REM Height and visibility of every row.
Function RowInfo(oRows As Object) As Variant
  Dim n As Long, i As Long
  n = oRows.getCount()
  Dim a(2 * n) As Long
  For i = 0 To n - 1
    Dim oRow As Object
    oRow = oRows.getByIndex(i)
    a(2 * i) = oRow.Height
    If oRow.IsVisible Then a(2 * i + 1) = 1 Else a(2 * i + 1) = 0
  Next i
  RowInfo = a
End Function

REM aPositions holds column, row pairs relative to oRange; the result their local formulas.
Function LocalFormulas(oRange As Object, aPositions As Variant) As Variant
  Dim n As Long, i As Long
  n = (UBound(aPositions) + 1) \ 2
  Dim aOut(n) As String
  For i = 0 To n - 1
    aOut(i) = oRange.getCellByPosition(aPositions(2 * i), aPositions(2 * i + 1)).FormulaLocal
  Next i
  LocalFormulas = aOut
End Function

REM The English A1 and the R1C1 formula of each cell, as the spreadsheet program of the formats
REM writes them.
Function FormulaNotations(oDoc As Object, oRange As Object, aPositions As Variant) As Variant
  Dim oMapper As Object, oA1 As Object, oR1C1 As Object
  oMapper = oDoc.createInstance("com.sun.star.sheet.FormulaOpCodeMapper")
  Dim aMap As Variant
  aMap = oMapper.getAvailableMappings(com.sun.star.sheet.FormulaLanguage.XL_ENGLISH, _
                                      com.sun.star.sheet.FormulaMapGroup.ALL_EXCEPT_SPECIAL)
  oA1 = oDoc.createInstance("com.sun.star.sheet.FormulaParser")
  oA1.OpCodeMap = aMap
  oA1.FormulaConvention = com.sun.star.sheet.AddressConvention.XL_A1
  oR1C1 = oDoc.createInstance("com.sun.star.sheet.FormulaParser")
  oR1C1.OpCodeMap = aMap
  oR1C1.FormulaConvention = com.sun.star.sheet.AddressConvention.XL_R1C1
  Dim n As Long, i As Long
  n = (UBound(aPositions) + 1) \ 2
  Dim aOut(2 * n) As String
  For i = 0 To n - 1
    Dim oCell As Object, aTokens As Variant
    oCell = oRange.getCellByPosition(aPositions(2 * i), aPositions(2 * i + 1))
    aTokens = oCell.getTokens()
    aOut(2 * i) = oA1.printFormula(aTokens, oCell.CellAddress)
    aOut(2 * i + 1) = oR1C1.printFormula(aTokens, oCell.CellAddress)
  Next i
  FormulaNotations = aOut
End Function

REM The range's sets of cells of equal formats: the range addresses of each set, then its values
REM of the properties aNames.
Function FormatSets(oRange As Object, aNames As Variant) As Variant
  Dim oSets As Object, n As Long, i As Long
  oSets = oRange.getUniqueCellFormatRanges()
  n = oSets.getCount()
  Dim a(2 * n) As Variant
  For i = 0 To n - 1
    Dim oSet As Object
    oSet = oSets.getByIndex(i)
    a(2 * i) = oSet.getRangeAddresses()
    a(2 * i + 1) = oSet.getPropertyValues(aNames)
  Next i
  FormatSets = a
End Function

REM aPositions holds column, row pairs of the sheet; the result the merged area around each
REM (start column, start row, end column, end row), the cell itself when it is in none.
Function MergedAreas(oSheet As Object, aPositions As Variant) As Variant
  Dim n As Long, i As Long
  n = (UBound(aPositions) + 1) \ 2
  Dim a(4 * n) As Long
  For i = 0 To n - 1
    Dim oCursor As Object, oAddress As Object
    oCursor = oSheet.createCursorByRange(oSheet.getCellByPosition(aPositions(2 * i), aPositions(2 * i + 1)))
    oCursor.collapseToMergedArea()
    oAddress = oCursor.getRangeAddress()
    a(4 * i) = oAddress.StartColumn
    a(4 * i + 1) = oAddress.StartRow
    a(4 * i + 2) = oAddress.EndColumn
    a(4 * i + 3) = oAddress.EndRow
  Next i
  MergedAreas = a
End Function

REM Width and visibility (1 or 0) of each column.
Function ColumnInfo(oColumns As Object) As Variant
  Dim n As Long, i As Long
  n = oColumns.getCount()
  Dim a(2 * n) As Long
  For i = 0 To n - 1
    Dim oColumn As Object
    oColumn = oColumns.getByIndex(i)
    a(2 * i) = oColumn.Width
    If oColumn.IsVisible Then a(2 * i + 1) = 1 Else a(2 * i + 1) = 0
  Next i
  ColumnInfo = a
End Function

REM The comments of the sheet's cells in the given columns and rows: their count, then column,
REM row, text, shape width and height of each.
Function Comments(oSheet As Object, nFirstColumn As Long, nFirstRow As Long, nLastColumn As Long, nLastRow As Long) As Variant
  Dim oNotes As Object, n As Long, i As Long, k As Long
  oNotes = oSheet.getAnnotations()
  n = oNotes.getCount()
  Dim a(5 * n) As Variant
  k = 0
  For i = 0 To n - 1
    Dim oNote As Object, oPosition As Object, oSize As Object
    oNote = oNotes.getByIndex(i)
    oPosition = oNote.getPosition()
    If oPosition.Column >= nFirstColumn And oPosition.Column <= nLastColumn And _
       oPosition.Row >= nFirstRow And oPosition.Row <= nLastRow Then
      oSize = oNote.getAnnotationShape().getSize()
      a(5 * k + 1) = oPosition.Column
      a(5 * k + 2) = oPosition.Row
      a(5 * k + 3) = oNote.getString()
      a(5 * k + 4) = oSize.Width
      a(5 * k + 5) = oSize.Height
      k = k + 1
    End If
  Next i
  a(0) = k
  Comments = a
End Function
