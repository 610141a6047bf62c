/*
 * Builds source text of a requested size by repeating a small sample of one language. Each
 * language function turns a counter, passed as text, into one block; Generate joins the blocks
 * from counter 0 upward, trims the result to whole lines and converts it to UTF-32. BlockOf maps a
 * schema name to such a function, and its result must be checked for null before it goes to
 * Generate. Nothing is random or shared, so equal arguments give equal text.
 */
#pragma once
// Deterministic generated source for every schema, at any size: typical code (keywords,
// identifiers, literals with doubled quotes, comments, REM lines, continuations, SQL inside
// strings, blank lines), numbered so that no two blocks are the same.

#include <string>
#include <string_view>

#include "tessaline/text_encoding.h"

namespace tessaline::bench {

// Repeats a block of typical code, numbered so that no two blocks are the same, up to `bytes`.
template <typename Block>
inline std::u32string Generate(std::size_t bytes, Block block) {
  std::string out;
  // The spare 1024 bytes hold the last block's overshoot, so appending the blocks here does not
  // reallocate.
  out.reserve(bytes + 1024);
  for (int n = 0; out.size() < bytes; ++n) out += block(std::to_string(n));
  out.resize(bytes);
  // The cut above can fall inside a line or a two-byte character, so the partial last line is
  // dropped. With Perl, 12 bytes leave the 11 of "# block 0" and its line end; 10 bytes hold no
  // line feed, so npos + 1 wraps to 0 and the result is empty.
  out = out.substr(0, out.rfind('\n') + 1);
  return U32(out);
}

// The escaped bytes are ä in UTF-8, the only character outside ASCII in these blocks.
inline std::string VisualBasic(const std::string& i) {
  return "' Procedure " + i + ": liest die Datei und z\xC3\xA4hlt _\r\n"
         "'   continued comment line\r\n"
         "Private Function Count" + i + "(ByVal Path As String, Optional n As Long = 0) As Long\r\n"
         "    Dim rs As Object, s As String, d As Date\r\n"
         "\tSet rs = db.OpenRecordset(\"SELECT * FROM Items WHERE Id = " + i + "\")\r\n"
         "    Do While Not rs.EOF\r\n"
         "        If Len(s) > 0 Then n = n + 1: Debug.Print \"it's \" & s\r\n"
         "        rs.MoveNext\r\n"
         "    Loop\r\n"
         "    Count" + i + " = n ' done\r\n"
         "End Function\r\n\r\n";
}

// Serves C, C# and Java alike, so it mixes their constructs and is meant for scanning, not
// compiling.
inline std::string CFamily(const std::string& i) {
  return "/* Block " + i + ": sums the values,\r\n   one per line. */\r\n"
         "#include <stdio.h>\r\n"
         "static int sum" + i + "(const int *v, int n) { // the total\r\n"
         "    int total = 0;\r\n"
         "    for (int k = 0; k < n; k++) total += v[k];\r\n"
         "    printf(\"sum %d: \\\"%s\\\"\\n\", total, \"x\");\r\n"
         "    return this.total + '\\'' ;\r\n"
         "}\r\n\r\n";
}

// The // inside the URL belongs to a string, unlike the one after the statement.
inline std::string Php(const std::string& i) {
  return "<?php\r\n# block " + i + "\r\n"
         "function greet" + i + "($who) {\r\n"
         "    $url = \"http://example.invalid/\" . $who; // greet\r\n"
         "    echo \"Hello, \" . $this->name;\r\n"
         "    return isset($who) ? 'yes' : 'no';\r\n"
         "}\r\n?>\r\n";
}

inline std::string TSql(const std::string& i) {
  return "-- report " + i + "\r\n"
         "SELECT c.Name, COUNT(*) AS Orders /* all\r\n   of them */\r\n"
         "FROM Customers c JOIN Orders o ON o.CustomerId = c.Id\r\n"
         "WHERE o.Date >= '2024-01-01' AND a-b > 0 -- inclusive\r\n"
         "GROUP BY c.Name;\r\n\r\n";
}

// The literal holds a doubled quote and braces that must not be read as a comment.
inline std::string Delphi(const std::string& i) {
  return "{ Unit " + i + ": counts lines\r\n  over two lines }\r\n"
         "procedure Count" + i + "(const Path: string; var n: Integer);\r\n"
         "var s: string; // a line\r\n"
         "begin\r\n"
         "  n := 0; { inline } s := 'it''s {not} a comment';\r\n"
         "  while not Eof(f) do begin ReadLn(f, s); Inc(n); end;\r\n"
         "end;\r\n\r\n";
}

// The # in $#lines does not start a comment.
inline std::string Perl(const std::string& i) {
  return "# block " + i + "\r\n"
         "sub count" + i + " {\r\n"
         "    my ($path) = @_; my $n = $#lines;\r\n"
         "    open(my $fh, '<', $path) or die \"cannot open \\\"$path\\\"\";\r\n"
         "    while (my $line = <$fh>) { chomp $line; $n++ if length $line; }\r\n"
         "    return $n; # done\r\n"
         "}\r\n\r\n";
}

using BlockFn = std::string (*)(const std::string&);

// The block generator of a command-line schema name, or nullptr.
inline BlockFn BlockOf(std::string_view schema) {
  // Names match exactly, in lower case.
  if (schema == "vb" || schema == "vbnet") return VisualBasic;
  if (schema == "c" || schema == "csharp" || schema == "java") return CFamily;
  if (schema == "php") return Php;
  if (schema == "tsql" || schema == "tsqlce") return TSql;
  if (schema == "delphi") return Delphi;
  if (schema == "perl") return Perl;
  return nullptr;
}

}  // namespace tessaline::bench
