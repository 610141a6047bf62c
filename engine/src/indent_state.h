#pragma once
// What the indenter's layouts share: the block counters and flags, the key a line's rules test,
// and the ways a line is written out. Each layout's rules live in their own file as one
// sequence in which the first matching rule decides the line.

#include <optional>
#include <utility>
#include <string>
#include <string_view>

namespace tessaline {

enum class IndentLayout { Classic, VbNet, Brace };

// The upper-cased text a line's rules test. Only ASCII letters are compared, so the rules'
// texts are plain ASCII.
class IndentKey {
 public:
  explicit IndentKey(std::u32string text) : text_(std::move(text)) {}

  bool Empty() const { return text_.empty(); }
  bool Is(std::string_view s) const;
  bool StartsWith(std::string_view s) const;
  bool EndsWith(std::string_view s) const;
  bool Contains(std::string_view s) const;
  // Starts with s, or holds s with a blank before it ("SUB " or " SUB ").
  bool HasWord(std::string_view s) const;

 private:
  std::u32string text_;
};

// Classic and VB.Net: the code part of the line (no comment, no string literals), upper-cased.
IndentKey CodeKey(std::u32string_view line);
// Brace layout: the trimmed line, upper-cased.
IndentKey UpperKey(std::u32string_view line);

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

struct IndentState : IndentCounters {
  // Set by each Beautyfy call.
  IndentLayout layout = IndentLayout::Classic;
  int width = 4;
  bool expand_tabs = true;

  bool continuation = false;
  bool header_continuation = false;
  bool pending_brace = false;

  // Every counter and the continuation flag back to zero; a header continuation survives.
  void Reset();
  int Depth() const;

  // The line trimmed of blanks (its tabs expanded first, except in the add-in), indented to
  // the current depth.
  std::u32string Print(std::u32string_view line) const;
  // The same with no indentation.
  std::u32string AtColumnZero(std::u32string_view line) const;
  // One level's blanks: what a continuation line gets on top of its depth.
  std::u32string OneLevel() const;
  // An Else-like line: one level left of its If block.
  std::u32string PrintOneLevelOut(std::u32string_view line);
  std::u32string PrintThenRaise(std::u32string_view line, int& counter) {
    std::u32string out = Print(line);
    ++counter;
    return out;
  }
  std::u32string LowerThenPrint(std::u32string_view line, int& counter) {
    Lower(counter);
    return Print(line);
  }
  // A line continued with " _": the next lines go one level further in.
  std::u32string PrintThenContinue(std::u32string_view line) {
    std::u32string out = Print(line);
    continuation = true;
    return out;
  }

  // Closing lines at depth zero stay at column zero.
  static void Lower(int& counter) {
    if (counter > 0) --counter;
  }
};

using IndentResult = std::optional<std::u32string>;

// Classic rule groups that the VB.Net layout applies unchanged.
// Header continuation, continuation, label and Option lines.
IndentResult ClassicContinuationsAndLabels(IndentState& s, const IndentKey& k,
                                           std::u32string_view line);
// Do, Loop, For, Next, #If, #ElseIf, #Else, #End If, If, ElseIf, Else, End If, "... Then".
IndentResult ClassicBlocks(IndentState& s, const IndentKey& k, std::u32string_view line);
IndentResult ClassicCase(IndentState& s, const IndentKey& k, std::u32string_view line);
IndentResult ClassicSelectCase(IndentState& s, const IndentKey& k, std::u32string_view line);
IndentResult ClassicEndSelect(IndentState& s, const IndentKey& k, std::u32string_view line);
// With, End With, While, Wend.
IndentResult ClassicWithAndWhile(IndentState& s, const IndentKey& k, std::u32string_view line);

std::u32string ClassicLine(IndentState& s, std::u32string_view line);
std::u32string VbNetLine(IndentState& s, std::u32string_view line);
std::u32string BraceLine(IndentState& s, std::u32string_view line);

}  // namespace tessaline
