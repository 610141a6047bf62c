// A shared library that links the engine, as a host's add-in does: it makes a pool of its own,
// highlights and converts with it, and ends the pool before it returns.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"
#include "process_threads.h"
#include "tessaline/worker_pool.h"

// The FONT HTML of `source` (Visual Basic), in a buffer the caller frees with free(); the
// threads the process had while the pool worked. 0 on success.
extern "C" __attribute__((visibility("default"))) int tessaline_library_font_html(
    const char* source, std::size_t size, char** html, std::size_t* html_size, int* threads_while_working) {
  try {
    tessaline::WorkerPool pool(tessaline::WorkerPool::kMostHelpers);
    tessaline::CSyntaxparser engine;
    engine.SetWorkerPool(&pool);
    engine.SetMaxTokens(100000000);
    tessaline::RichTextDocument editor, scratch;
    engine.SourceToVB(editor, scratch, tessaline::DecodeInputText(std::string_view(source, size)));
    const std::string out = engine.HtmlOf(editor);
    *threads_while_working = tessaline::ThreadsOfThisProcess();
    *html = static_cast<char*>(std::malloc(out.size()));
    if (*html == nullptr) return 1;
    std::memcpy(*html, out.data(), out.size());
    *html_size = out.size();
    return 0;
  } catch (...) {
    return 1;
  }
}
