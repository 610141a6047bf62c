#pragma once
// What the indenter's layouts share: the block counters and flags, the key a line's rules test,
// and the ways a line is written out. Each layout's rules live in their own file as one
// sequence in which the first matching rule decides the line.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

namespace tessaline {

enum class IndentLayout { Classic, VbNet, Brace };

// One input line, as the text is held: a byte a character (narrow) or wide.
struct IndentLine {
  std::string_view narrow;
  std::u32string_view wide;
  bool is_narrow = false;
};

// The upper-cased text a line's rules test, a byte a character: only ASCII letters are
// compared (the rules' texts are plain ASCII), so every character above ASCII is held as one
// byte above it that no rule text matches. It views its line's buffer.
class IndentKey {
 public:
  explicit IndentKey(std::string_view text) : text_(text) {}

  bool Empty() const { return text_.empty(); }
  bool Is(std::string_view s) const { return text_ == s; }
  bool StartsWith(std::string_view s) const { return text_.starts_with(s); }
  bool EndsWith(std::string_view s) const { return text_.ends_with(s); }
  bool Contains(std::string_view s) const { return text_.find(s) != std::string_view::npos; }
  // Starts with s, or holds s with a blank before it ("SUB " or " SUB ").
  bool HasWord(std::string_view s) const;

 private:
  // Where the key's words start (its start, and each place after a blank), found at the first
  // HasWord: a line's rules ask for several words.
  void FindWordStarts() const;

  std::string_view text_;
  static constexpr std::size_t kMostWordStarts = 32;
  mutable std::array<std::uint16_t, kMostWordStarts> word_starts_;
  mutable std::size_t word_start_count_ = 0;
  mutable bool word_starts_found_ = false;
  mutable bool word_starts_fit_ = false;  // else HasWord looks at every place
  // A bit for each word's first byte (the byte's low six bits name it), so that most asks are
  // answered without a look at the words.
  mutable std::uint64_t first_bytes_ = 0;
  static std::uint64_t FirstByteBit(char c) {
    return std::uint64_t{1} << (static_cast<unsigned char>(c) & 63U);
  }
};

// Classic and VB.Net: the code part of the line (no comment, no string literals), upper-cased,
// made in `buffer`.
IndentKey CodeKey(const IndentLine& line, std::string& buffer);
// Brace layout: the trimmed line, upper-cased, made in `buffer`.
IndentKey UpperKey(const IndentLine& line, std::string& buffer);

// The block counters; a line's depth is the sum of its layout's counters.
struct IndentCounters {
  // Classic and VB.Net.
  int case_lines = 0;
  int select_case = 0;
  int do_loop = 0;
  int for_next = 0;
  int if_block = 0;
  int procedure_body = 0;
  int type_body = 0;
  int while_wend = 0;
  int with_block = 0;
  // VB.Net only.
  int class_body = 0;
  int module_body = 0;
  int namespace_body = 0;
  int structure_body = 0;
  int interface_body = 0;
  int event_body = 0;
  int raise_event = 0;
  int add_handler = 0;
  int remove_handler = 0;
  int get_body = 0;
  int set_body = 0;
  int operator_body = 0;
  int try_block = 0;
  // Brace layout.
  int brace = 0;
  int pending_statement = 0;
};

// What a rule did with its line: printed it into the output (the marker of a rule that
// decided the line).
struct Printed {};

struct IndentState : IndentCounters {
  // Set by each Beautyfy call: the layout, and where the lines go (the output of the text's
  // own width).
  IndentLayout layout = IndentLayout::Classic;
  int width = 4;
  bool expand_tabs = true;
  std::string* narrow_out = nullptr;
  std::u32string* wide_out = nullptr;
  // The key of the line at hand is made here (its memory kept from line to line).
  std::string key_buffer;

  bool continuation = false;
  bool header_continuation = false;
  bool pending_brace = false;

  // Every counter and the continuation flag back to zero; a header continuation survives.
  void Reset();
  int Depth() const;

  // Writes the line trimmed of blanks (its tabs expanded first, except in the add-in),
  // indented to the current depth.
  Printed Print(const IndentLine& line) { return Write(line, Indentation()); }
  // The same with no indentation.
  Printed AtColumnZero(const IndentLine& line) { return Write(line, 0); }
  // The same one level further in than the depth: a continuation line.
  Printed PrintOneLevelIn(const IndentLine& line) { return Write(line, Indentation() + Blanks(1)); }
  // The line exactly as it came, untrimmed.
  Printed Verbatim(const IndentLine& line);
  // An Else-like line: one level left of its If block.
  Printed PrintOneLevelOut(const IndentLine& line);
  Printed PrintThenRaise(const IndentLine& line, int& counter) {
    Print(line);
    ++counter;
    return {};
  }
  Printed LowerThenPrint(const IndentLine& line, int& counter) {
    Lower(counter);
    return Print(line);
  }
  // A line continued with " _": the next lines go one level further in.
  Printed PrintThenContinue(const IndentLine& line) {
    Print(line);
    continuation = true;
    return {};
  }

  // Closing lines at depth zero stay at column zero.
  static void Lower(int& counter) {
    if (counter > 0) --counter;
  }

 private:
  std::size_t Blanks(int levels) const {
    return static_cast<std::size_t>(levels) * static_cast<std::size_t>(width > 0 ? width : 0);
  }
  std::size_t Indentation() const { return Blanks(Depth()); }
  Printed Write(const IndentLine& line, std::size_t blanks);
};

using IndentResult = std::optional<Printed>;

// Classic rule groups that the VB.Net layout applies unchanged.
// Header continuation, continuation, label and Option lines.
IndentResult ClassicContinuationsAndLabels(IndentState& s, const IndentKey& k,
                                           const IndentLine& line);
// Do, Loop, For, Next, #If, #ElseIf, #Else, #End If, If, ElseIf, Else, End If, "... Then".
IndentResult ClassicBlocks(IndentState& s, const IndentKey& k, const IndentLine& line);
IndentResult ClassicCase(IndentState& s, const IndentKey& k, const IndentLine& line);
IndentResult ClassicSelectCase(IndentState& s, const IndentKey& k, const IndentLine& line);
IndentResult ClassicEndSelect(IndentState& s, const IndentKey& k, const IndentLine& line);
// With, End With, While, Wend.
IndentResult ClassicWithAndWhile(IndentState& s, const IndentKey& k, const IndentLine& line);

// One line of each layout, written into the state's output (without its line end).
Printed ClassicLine(IndentState& s, const IndentLine& line);
Printed VbNetLine(IndentState& s, const IndentLine& line);
Printed BraceLine(IndentState& s, const IndentLine& line);

}  // namespace tessaline
