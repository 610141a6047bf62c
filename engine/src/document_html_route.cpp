#include "document_html_route.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "await_state.h"
#include "document_html_lines.h"
#include "part_starts.h"
#include "rtf_document_parts.h"
#include "side_by_side.h"
#include "text_scan.h"

namespace tessaline {
namespace {

// Whether a text of `characters` is converted in blocks on the pool's workers.
bool ParallelDocumentWorthwhile(std::size_t characters, const WorkerPool* pool);

// The positions of a document's paragraph marks (their CRs), 32 bits each: a document's
// positions fit them, and a large one's marks take half the memory.
using ParagraphMarkList = std::vector<std::uint32_t>;

// Calls `put(i)` for the CR of each CR LF pair in [from, to) (`to` is the text's end or follows
// an LF), in order, while it returns true; false when a line end there is not such a pair (or
// `put` refused one).
template <class Put>
bool FindParagraphMarks(std::string_view narrow, std::size_t from, std::size_t to, Put put) {
  return ForEachCrLfPair(narrow, from, to, put);
}
template <class Put>
bool FindParagraphMarks(std::u32string_view text, std::size_t from, std::size_t to, Put put) {
  std::size_t after_pair = from;  // the LF of the pair last taken is no line end of its own
  return ForEachAtMost(text.substr(0, to), U'\r', from, [&](std::size_t i) {
    const char32_t c = text[i];
    if (i < after_pair || (c != U'\r' && c != U'\n')) return true;
    if (c == U'\n' || i + 1 == to || text[i + 1] != U'\n') return false;
    after_pair = i + 2;
    return put(i);
  });
}

// How many CRs [from, to) holds.
std::size_t CountCarriageReturns(std::string_view narrow, std::size_t from, std::size_t to) {
  return CountByte(narrow.substr(from, to - from), '\r');
}
std::size_t CountCarriageReturns(std::u32string_view text, std::size_t from, std::size_t to) {
  return static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                                             text.begin() + static_cast<std::ptrdiff_t>(to), U'\r'));
}

// A converter's lines read straight from a primed document that ends with a paragraph mark:
// the same lines as the RTF's, the last being the writer's closing "\par }". (On cache lines of
// its own: the threads of a conversion each have one, which it writes at every line.)
class alignas(128) DocumentLines {
 public:
  DocumentLines(const RichTextDocument& document, const ConverterContext& context,
                const std::vector<int>& rtf_index, const ParagraphMarkList& marks,
                HtmlDialect dialect)
      : document_(document),
        context_(context),
        rtf_index_(rtf_index),
        marks_(marks),
        font_steps_(FontLineSteps(context)),
        css_steps_(dialect == HtmlDialect::Css ? CssLineSteps(context) : LineSteps()),
        font_line_(context, font_steps_, HtmlDialect::Font, true),
        css_line_(context, css_steps_, HtmlDialect::Css, true) {}

  std::size_t size() const { return marks_.size(); }
  // The characters of line i (for dividing the lines into blocks of like size).
  std::size_t Characters(std::size_t i) const {
    return i + 1 < marks_.size() ? marks_[i + 1] - marks_[i] : 0;
  }
  // The line's HTML, valid until the next call.
  std::string_view Convert(std::size_t i, HtmlDialect dialect) {
    LineConverter& fallback = dialect == HtmlDialect::Css ? css_line_ : font_line_;
    nests_ = false;
    if (i + 1 == marks_.size()) return fallback("\\par }");
    const std::size_t start = marks_[i] + 2, cr = marks_[i + 1];
    std::size_t length = 0;
    if (ConvertDocumentLine(document_, rtf_index_, start, cr, context_, dialect, buffer_, length, &nests_)) {
      return std::string_view(buffer_.data(), length);
    }
    return fallback(RtfBodyLine(document_, rtf_index_, start, cr));
  }
  // Convert, the HTML handed over (not copied).
  std::string Take(std::size_t i, HtmlDialect dialect) {
    const std::string_view html = Convert(i, dialect);
    if (html.data() != buffer_.data()) return std::string(html);  // a line of the fallback's
    buffer_.resize(html.size());
    return std::move(buffer_);
  }
  bool LastNests() const { return nests_; }

  // Whether line i is long enough to be written in pieces (SpilledLine) rather than whole.
  bool IsLong(std::size_t i) const { return Characters(i) >= context_.long_line_characters; }
  // What the writer needs to know of a long line before any of it goes out, found by
  // converting it once into nothing: false when the line is not converted from the document
  // or not in pieces to its end (it then goes the ordinary way).
  bool Survey(std::size_t i, HtmlDialect dialect, LongLineSurvey& survey) {
    survey = LongLineSurvey();
    const LineHtmlBuilder::Spill look = [&survey](std::string_view piece) { survey.Saw(piece); };
    std::size_t length = 0;
    bool held_whole = false;
    if (!SpilledLine(i, dialect, &look, length, &held_whole) || held_whole) return false;
    survey.Saw(std::string_view(buffer_.data(), length));
    survey.nests = nests_;
    return true;
  }
  // A long line that Survey found converted from the document, written into `sink` in pieces.
  void WriteLong(std::size_t i, HtmlDialect dialect, const CSyntaxparser::HtmlSink& sink) {
    const LineHtmlBuilder::Spill put = [&sink](std::string_view piece) { sink(piece); };
    std::size_t length = 0;
    SpilledLine(i, dialect, &put, length);
    if (length != 0) sink(std::string_view(buffer_.data(), length));
  }

  // Whether the line's RTF is "\\par " alone: no text, and its mark keeps the format in force.
  bool IsBareParagraphMark(std::size_t i) const {
    return i + 1 < marks_.size() && marks_[i] + 2 == marks_[i + 1] &&
           document_.PackedFormatAt(marks_[i + 1]) == document_.PackedFormatAt(marks_[i]);
  }
  LineCarry Carry(std::size_t i) {
    if (i + 1 == marks_.size()) {  // "\par }": no text, no control word
      LineCarry carry;
      carry.in = DocumentLineCarry(document_, rtf_index_, marks_[i] + 2, marks_[i] + 2).in;
      carry.color_kept = carry.bold_kept = carry.italic_kept = carry.underline_kept = true;
      return carry;
    }
    return DocumentLineCarry(document_, rtf_index_, marks_[i] + 2, marks_[i + 1]);
  }

  // The positions of the paragraph marks' CRs of a text that ends with one; empty when a line
  // end is not a CR LF pair (the text was not normalised). A large text is searched in parts
  // side by side.
  template <class View>
  static ParagraphMarkList ParagraphMarks(View text, WorkerPool* pool) {
    const std::size_t n = text.size();
    if (n < 2 || n > UINT32_MAX || CharAt(text, n - 2) != U'\r' || CharAt(text, n - 1) != U'\n') return {};
    // The parts meet after an LF (another part's search would see a CR LF pair cut). A narrow
    // text's search is quick enough that the workers pay only for a much larger one.
    constexpr std::size_t kParts = 8;
    const bool in_parts = ParallelDocumentWorthwhile(sizeof(typename View::value_type) == 1 ? n / 16 : n, pool);
    const std::vector<std::size_t> starts = PartStarts(0, n, in_parts ? kParts : 1, [&](std::size_t at) {
      const std::size_t lf = text.find(typename View::value_type('\n'), at);
      return lf == View::npos ? n : lf + 1;
    });
    const std::size_t parts = starts.size() - 1;
    ParagraphMarkList marks;
    if (parts == 1) {
      marks.reserve(n / 32 + 16);
      const bool normal = FindParagraphMarks(text, 0, n, [&](std::size_t i) {
        marks.push_back(static_cast<std::uint32_t>(i));
        return true;
      });
      if (!normal || marks.empty()) return {};
      return marks;
    }
    // Each part's CRs are counted first, so that the parts write their marks straight into
    // the list, at their places (lists of their own, then joined, held the marks twice). A CR
    // that is no paragraph mark makes the text not normalised anyway.
    std::vector<std::size_t> places(parts + 1);
    RunPartsSideBySide(pool, parts, [&](std::size_t k, int) { places[k + 1] = CountCarriageReturns(text, starts[k], starts[k + 1]); },
                       /*quick_pass=*/true);
    for (std::size_t k = 0; k < parts; ++k) places[k + 1] += places[k];
    marks.resize(places[parts]);
    std::vector<char> normal(parts, 1);
    RunPartsSideBySide(pool, parts, [&](std::size_t k, int) {
      std::uint32_t* at = marks.data() + places[k];
      std::uint32_t* const end = marks.data() + places[k + 1];
      normal[k] = FindParagraphMarks(text, starts[k], starts[k + 1], [&](std::size_t i) {
                    if (at == end) return false;
                    *at++ = static_cast<std::uint32_t>(i);
                    return true;
                  }) && at == end;
    });
    if (std::find(normal.begin(), normal.end(), 0) != normal.end() || marks.empty()) return {};
    return marks;
  }

 private:
  const RichTextDocument& document_;
  const ConverterContext& context_;
  const std::vector<int>& rtf_index_;
  const ParagraphMarkList& marks_;
  LineSteps font_steps_, css_steps_;
  LineConverter font_line_, css_line_;
  bool SpilledLine(std::size_t i, HtmlDialect dialect, const LineHtmlBuilder::Spill* spill, std::size_t& length,
                   bool* held_whole = nullptr) {
    nests_ = false;
    const std::size_t start = marks_[i] + 2, cr = marks_[i + 1];
    return ConvertDocumentLine(document_, rtf_index_, start, cr, context_, dialect, buffer_, length, &nests_, spill,
                               held_whole);
  }

  std::string buffer_;  // the last line's HTML, then room that the next one is written into
  bool nests_ = false;
};

// The lines of a large document converted by several threads (the caller and the free
// helpers), in blocks of lines, written out in order by whichever thread is free to: a thread
// that finds the next block to write free converts it straight into the output, one that finds
// it (and maybe more) converted writes them, and otherwise it converts the first free block
// into a buffer of its own. One thread at a time writes (the output and its sink are not
// shared otherwise); writing a large output is a good part of the work, so all share it. Blocks are taken at most kAhead past the one to write, so that little is held.
// The HTML is the same, line for line.
class ParallelDocumentConversion {
 public:
  // Blocks of about this many characters: enough work to outweigh handing it over, and small
  // enough that the blocks held at once (about 128 KB of HTML each) fit where the scan's memory
  // was.
  static constexpr std::size_t kBlockCharacters = 32 << 10;
  static constexpr std::size_t kAhead = 2 * kMostWorkers;

  static bool Worthwhile(const RichTextDocument& document, const WorkerPool* pool) {
    return ParallelDocumentWorthwhile(document.Length(), pool);
  }

  // `own` are the caller's lines; every other thread reads the document through lines of its
  // own, made from the same parts.
  ParallelDocumentConversion(DocumentLines& own, const RichTextDocument& document, const std::vector<int>& rtf_index,
                             const ParagraphMarkList& marks, const ConverterContext& context, HtmlDialect dialect)
      : own_(own), document_(document), rtf_index_(rtf_index), marks_(marks), context_(context), dialect_(dialect) {}

  void Run(HtmlOutput out) {
    std::string last_font;
    const std::size_t kept = KeptLines(own_, last_font);
    if (dialect_ != HtmlDialect::Font) std::string().swap(last_font);  // see ConvertLines
    DivideIntoBlocks(kept);
    state_.assign(Blocks(), BlockState::Free);
    converted_.resize(Blocks());
    out.output.reserve(HtmlOutput::kPieceRoom);
    // A thread's failure is recorded (which stops the others) and thrown on once all have
    // ended.
    RunOnWorkers(context_.workers, Blocks(), [&](int worker) {
      try {
        std::optional<DocumentLines> others;
        if (worker != 0) others.emplace(document_, context_, rtf_index_, marks_, dialect_);
        LineWriter<DocumentLines> writer(worker == 0 ? own_ : *others, context_, dialect_, kept, last_font);
        Work(writer, out);
      } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
        Changed();
      }
    });
    if (failure_) std::rethrow_exception(failure_);
    out.Flush();
  }

 private:
  enum class BlockState : unsigned char { Free, Taken, Converted };

  void DivideIntoBlocks(std::size_t kept) {
    starts_.push_back(0);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < kept; ++i) {
      characters += own_.Characters(i);
      if (characters >= kBlockCharacters && i + 1 < kept) {
        starts_.push_back(i + 1);
        characters_.push_back(characters);
        characters = 0;
      }
    }
    starts_.push_back(kept);
    characters_.push_back(characters);
  }
  std::size_t Blocks() const { return starts_.size() - 1; }

  // The first free block before `limit` (and before the end), taken; Blocks() when none is.
  // Called with the mutex held.
  std::size_t TakeFree(std::size_t limit) {
    while (first_free_ < Blocks() && state_[first_free_] != BlockState::Free) ++first_free_;
    if (first_free_ >= std::min(limit, Blocks())) return Blocks();
    state_[first_free_] = BlockState::Taken;
    return first_free_;
  }

  // A string for a block's HTML with room for most text at once: a string grown from nothing
  // leaves the smaller blocks it outgrew behind it, on fresh pages. (A string asked to grow a
  // little doubles; a fresh one takes what is asked.) The room is rounded up, so that blocks
  // of about the same size take the same, and one freed is taken again whole rather than a
  // slightly larger one from fresh memory. Called with the mutex held.
  std::string BlockBuffer(std::size_t b) {
    std::string block;
    if (!spares_.empty()) {
      block = std::move(spares_.back());
      spares_.pop_back();
    }
    constexpr std::size_t kRoomStep = 16 << 10;
    const std::size_t room = (characters_[b] * kHtmlBytesPerCharacter + kRoomStep - 1) / kRoomStep * kRoomStep;
    if (block.capacity() < room) {
      std::string().swap(block);
      block.reserve(room);
    }
    return block;
  }

  void Convert(LineWriter<DocumentLines>& writer, std::size_t b, HtmlOutput& out) {
    for (std::size_t i = starts_[b]; i < starts_[b + 1]; ++i) writer.Write(i, out);
  }

  // What a thread does until every block is written, or the thread that writes has all that
  // is left in hand, or the conversion stops.
  void Work(LineWriter<DocumentLines>& writer, HtmlOutput& out) {
    std::unique_lock lock(mutex_);
    while (!failure_ && to_write_ < Blocks()) {
      const std::size_t b = to_write_;
      if (!writing_ && state_[b] != BlockState::Taken) {
        writing_ = true;
        if (state_[b] == BlockState::Free) {
          state_[b] = BlockState::Taken;
          lock.unlock();
          Convert(writer, b, out);
          lock.lock();
          to_write_ = b + 1;
        } else {
          WriteConverted(b, out, lock);
        }
        writing_ = false;
        Changed();
      } else if (const std::size_t c = TakeFree(b + kAhead); c < Blocks()) {
        ConvertToBuffer(writer, c, lock);
        Changed();
      } else if (writing_ && first_free_ >= Blocks()) {
        return;  // every block is taken, and another thread writes: it writes them all
      } else {
        AwaitChange(lock);
      }
    }
  }

  // What the threads wait for has changed; called with the mutex held.
  void Changed() {
    changes_.fetch_add(1, std::memory_order_release);
    changes_.Wake();
  }

  // Returns once anything changed (Changed) since the call; the mutex is held on entry and on
  // return, and let go meanwhile. Blocks are short, so the wait looks a while before it
  // sleeps (AwaitState): waking a sleeping thread at every block costs more.
  void AwaitChange(std::unique_lock<std::mutex>& lock) {
    const std::uint32_t seen = changes_.load(std::memory_order_relaxed);
    lock.unlock();
    AwaitState(changes_, [seen](std::uint32_t now) { return now != seen; });
    lock.lock();
  }

  // Writes the converted blocks from `b` on, in order; the lock is held on entry and on return.
  void WriteConverted(std::size_t b, HtmlOutput& out, std::unique_lock<std::mutex>& lock) {
    std::size_t end = b;
    std::vector<std::string> blocks;
    for (; end < Blocks() && state_[end] == BlockState::Converted; ++end) blocks.push_back(std::move(converted_[end]));
    lock.unlock();
    for (std::string& block : blocks) {
      if (out.sink != nullptr) {
        out.Flush();
        (*out.sink)(block);
      } else {
        out.output += block;
      }
      // The block's memory goes back for a later block, which then need not grow a new
      // string from nothing.
      block.clear();
    }
    lock.lock();
    to_write_ = end;
    for (std::string& block : blocks) spares_.push_back(std::move(block));
  }

  // Converts block `b`, taken, into a buffer and hands it over; the lock is held on entry and
  // on return.
  void ConvertToBuffer(LineWriter<DocumentLines>& writer, std::size_t b, std::unique_lock<std::mutex>& lock) {
    std::string block = BlockBuffer(b);
    lock.unlock();
    HtmlOutput to_block{block};
    Convert(writer, b, to_block);
    lock.lock();
    converted_[b] = std::move(block);
    state_[b] = BlockState::Converted;
  }

  DocumentLines& own_;
  const RichTextDocument& document_;
  const std::vector<int>& rtf_index_;
  const ParagraphMarkList& marks_;
  const ConverterContext& context_;
  HtmlDialect dialect_;
  // About what a character of typical source takes as HTML, tags and blanks written out (a
  // block that takes more grows its string).
  static constexpr std::size_t kHtmlBytesPerCharacter = 4;
  std::vector<std::size_t> starts_;      // the first line of each block, and the end
  std::vector<std::size_t> characters_;  // the characters of each block

  std::mutex mutex_;
  AwaitableState changes_{0};  // counts the changes the threads wait for
  std::vector<BlockState> state_;
  std::vector<std::string> converted_;  // the HTML of blocks converted and not yet written
  std::vector<std::string> spares_;     // empty strings with the room of blocks written out
  std::size_t first_free_ = 0;          // no block before it is free
  std::size_t to_write_ = 0;            // the next block to write out
  bool writing_ = false;                // a thread writes (or converts straight into the output)
  std::exception_ptr failure_;
};

bool ParallelDocumentWorthwhile(std::size_t characters, const WorkerPool* pool) {
  return characters >= 4 * ParallelDocumentConversion::kBlockCharacters && HasHelpers(pool);
}

}  // namespace

bool ConvertDirectly(const RichTextDocument& document, ConverterContext context, HtmlDialect dialect,
                     HtmlOutput out) {
  const RtfColorNumbering numbering = NumberRtfColors(document);
  context.rtf_colors.assign(1, Color{0});
  context.rtf_colors.insert(context.rtf_colors.end(), numbering.table.begin(), numbering.table.end());
  if (!OnePassApplies(context)) return false;
  const ParagraphMarkList marks =
      document.VisitText([&](auto text) { return DocumentLines::ParagraphMarks(text, context.workers); });
  if (marks.empty()) return false;
  CacheOpenTags(context);
  DocumentLines lines(document, context, numbering.rtf_index, marks, dialect);
  if (ParallelDocumentConversion::Worthwhile(document, context.workers)) {
    ParallelDocumentConversion(lines, document, numbering.rtf_index, marks, context, dialect).Run(out);
  } else {
    ConvertLines(lines, context, dialect, out, document.Length() * 6);
  }
  return true;
}

}  // namespace tessaline
