/*
 * Rewrites the cell references inside formula text and copies the rest through. For A1 formulas
 * one scanner finds the references and hands each to a callback: one callback builds a key from
 * offsets to the cell, the other moves relative references and stops the scan when one leaves the
 * sheet. R1C1 text has its own loop, but shares the handling of quoted text and word characters.
 * No state is kept between calls, and rows and columns count from 1.
 */
#include "formula_shapes.h"

#include <cctype>

#include "tessaline/range/range.h"

namespace tessaline::office {

namespace {

// The dot counts as part of a word, so a dotted name is not cut in two. The cast is needed because
// std::isalnum is undefined for negative char values, which non-ASCII bytes can be.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// Copies a quoted literal ("…" or '…', the quote doubled inside) from `i`; false when `i` starts
// none.
bool CopyQuoted(std::string_view text, std::size_t& i, std::string& out) {
  const char quote = text[i];
  if (quote != '"' && quote != '\'') return false;
  out += text[i++];
  while (i < text.size()) {
    out += text[i];
    // A doubled quote stays inside the literal: in "a""b" the copy goes on to b and ends at the
    // last quote. A literal that never closes is copied to the end of the text.
    if (text[i++] == quote) {
      if (i < text.size() && text[i] == quote) {
        out += text[i++];
        continue;
      }
      break;
    }
  }
  return true;
}


// Calls `reference` for each A1 reference of the formula (outside texts and quoted names) and
// writes what it returns in the reference's place; false as soon as it returns nothing.
template <typename Rewrite>
bool RewriteReferences(std::string_view formula, std::string& out, Rewrite reference) {
  out.reserve(formula.size() + 16);
  std::size_t i = 0;
  while (i < formula.size()) {
    if (CopyQuoted(formula, i, out)) continue;
    // A dot may come before a reference, so A1 is found in 'My sheet'.A1 once the quoted name is
    // copied.
    const bool starts = (formula[i] == '$' || std::isupper(static_cast<unsigned char>(formula[i]))) &&
                        (i == 0 || !IsWordCharacter(formula[i - 1]) || formula[i - 1] == '.');
    if (!starts) {
      out += formula[i++];
      continue;
    }
    // [$]letters[$]digits, not followed by a word character or "(".
    std::size_t j = i;
    const bool absolute_column = formula[j] == '$';
    if (absolute_column) ++j;
    int c = 0;
    std::size_t letters = 0;
    // Letters count in base 26 from A = 1, so AB gives 1 * 26 + 2 = 28. Reading up to four lets
    // the test below turn down words with more than three.
    while (j < formula.size() && std::isupper(static_cast<unsigned char>(formula[j])) && letters < 4) {
      c = c * 26 + (formula[j] - 'A' + 1);
      ++j;
      ++letters;
    }
    const bool absolute_row = j < formula.size() && formula[j] == '$';
    if (absolute_row) ++j;
    long r = 0;
    std::size_t digits = 0;
    // Eight digits at most keep the number within an int; a ninth stays unread and, being a word
    // character, makes the test below fail.
    while (j < formula.size() && std::isdigit(static_cast<unsigned char>(formula[j])) && digits < 8) {
      r = r * 10 + (formula[j] - '0');
      ++j;
      ++digits;
    }
    // LOG10( looks like a reference up to the parenthesis, which marks it as a function.
    const bool is_reference = letters >= 1 && letters <= 3 && digits >= 1 &&
                              (j == formula.size() || (!IsWordCharacter(formula[j]) && formula[j] != '('));
    if (!is_reference) {
      // The whole word as it stands.
      std::size_t end = i + 1;
      while (end < formula.size() && (IsWordCharacter(formula[end]) || formula[end] == '$')) ++end;
      out.append(formula, i, end - i);
      i = end;
      continue;
    }
    const std::optional<std::string> replacement = reference(static_cast<int>(r), absolute_row, c, absolute_column);
    if (!replacement) return false;
    out += *replacement;
    i = j;
  }
  return true;
}

}  // namespace

std::string FormulaShape(std::string_view formula, int row, int column) {
  std::string out;
  // In row 3, column 2, =A1+$B$2 becomes ={R[-2]C[-1]}+{R2C2}. The result can be ignored because
  // this callback always returns a value.
  RewriteReferences(formula, out, [&](int r, bool absolute_row, int c, bool absolute_column) {
    return std::optional<std::string>("{" + (absolute_row ? "R" + std::to_string(r) : "R[" + std::to_string(r - row) + "]") +
                                      (absolute_column ? "C" + std::to_string(c) : "C[" + std::to_string(c - column) + "]") +
                                      "}");
  });
  return out;
}

std::optional<std::string> ShiftReferences(std::string_view formula, int rows, int columns) {
  std::string out;
  const bool shifted = RewriteReferences(formula, out, [&](int r, bool absolute_row, int c, bool absolute_column) {
    const int new_row = absolute_row ? r : r + rows;
    const int new_column = absolute_column ? c : c + columns;
    // Absolute references are checked too, so $ZZZ$1 stops the shift: three letters reach 18278,
    // past the last column.
    if (new_row < 1 || new_column < 1 || new_row > 1048576 || new_column > 16384) return std::optional<std::string>();
    return std::optional<std::string>((absolute_column ? "$" : "") + range::ColumnLetters(new_column) +
                                      (absolute_row ? "$" : "") + std::to_string(new_row));
  });
  if (!shifted) return std::nullopt;
  return out;
}

std::optional<std::string> R1C1ToA1(std::string_view formula, int row, int column) {
  std::string out;
  out.reserve(formula.size());
  std::size_t i = 0;
  // R or C followed by a number or [offset]; empty means the cell's own.
  const auto part = [&](std::size_t& j, char letter, int own, int& value, bool& absolute) {
    if (j >= formula.size() || formula[j] != letter) return false;
    ++j;
    absolute = false;
    value = own;
    if (j < formula.size() && formula[j] == '[') {
      std::size_t k = j + 1;
      const bool negative = k < formula.size() && formula[k] == '-';
      if (negative) ++k;
      long offset = 0;
      std::size_t digits = 0;
      while (k < formula.size() && std::isdigit(static_cast<unsigned char>(formula[k])) && digits < 8) {
        offset = offset * 10 + (formula[k++] - '0');
        ++digits;
      }
      // Brackets without digits, as in R[], hold no offset, so the part is refused.
      if (digits == 0 || k >= formula.size() || formula[k] != ']') return false;
      value = own + static_cast<int>(negative ? -offset : offset);
      j = k + 1;
    } else if (j < formula.size() && std::isdigit(static_cast<unsigned char>(formula[j]))) {
      long n = 0;
      std::size_t digits = 0;
      while (j < formula.size() && std::isdigit(static_cast<unsigned char>(formula[j])) && digits < 8) {
        n = n * 10 + (formula[j++] - '0');
        ++digits;
      }
      value = static_cast<int>(n);
      absolute = true;
    }
    return true;
  };
  while (i < formula.size()) {
    if (CopyQuoted(formula, i, out)) continue;
    const char ch = formula[i];
    const bool starts = (ch == 'R' || ch == 'C') && (i == 0 || !IsWordCharacter(formula[i - 1]));
    if (!starts) {
      out += formula[i++];
      continue;
    }
    std::size_t j = i;
    int r = row, c = column;
    bool absolute_row = false, absolute_column = false;
    // Both calls move the same `j`, so the row must come first: in C1R1 only the column is read,
    // the R after it fails the `ends` test, and the word is copied unchanged.
    const bool has_row = part(j, 'R', row, r, absolute_row);
    const bool has_column = part(j, 'C', column, c, absolute_column);
    const bool ends = j == formula.size() || (!IsWordCharacter(formula[j]) && formula[j] != '(');
    // In row 5, column 3, R[-1]C2 gives row 4 and absolute column 2, written $B4.
    if ((has_row || has_column) && ends) {
      if (!has_row || !has_column) return std::nullopt;  // a whole row or column
      if (r < 1 || c < 1 || r > 1048576 || c > 16384) return std::nullopt;
      out += (absolute_column ? "$" : "") + range::ColumnLetters(c) + (absolute_row ? "$" : "") + std::to_string(r);
      i = j;
      continue;
    }
    std::size_t end = i + 1;
    while (end < formula.size() && IsWordCharacter(formula[end])) ++end;
    out.append(formula, i, end - i);
    i = end;
  }
  return out;
}

}  // namespace tessaline::office
