#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shared_library/process_threads.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

using FontHtml = int (*)(const char*, std::size_t, char**, std::size_t*, int*);

TEST(SharedLibrary, IsLoadedUsedAndClosedWithNoThreadLeftBehind) {
  // Large enough for the pool's threads to share the highlight and the conversion.
  std::string source;
  while (source.size() < (600u << 10)) {
    source += "Private Sub Form_Load() ' a comment\r\n  Dim s As String: s = \"SELECT a FROM b\"\r\nEnd Sub\r\n";
  }
  const int before = ThreadsOfThisProcess();
  ASSERT_GT(before, 0);
  for (int round = 0; round < 3; ++round) {  // loaded again after it was closed
    void* library = ::dlopen(TESSALINE_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    const auto font_html = reinterpret_cast<FontHtml>(::dlsym(library, "tessaline_library_font_html"));
    ASSERT_NE(font_html, nullptr) << ::dlerror();
    char* html = nullptr;
    std::size_t size = 0;
    int threads_while_working = 0;
    ASSERT_EQ(font_html(source.data(), source.size(), &html, &size, &threads_while_working), 0);
    const std::string from_library(html, size);
    std::free(html);
    EXPECT_EQ(threads_while_working, before + 3);  // its pool's helpers, ended before it returned
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    ASSERT_EQ(::dlclose(library), 0);
    // Nothing pins the library (no unique symbol, no thread of its code): it is gone.
    EXPECT_EQ(::dlopen(TESSALINE_ENGINE_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    // The same HTML as the engine here makes on this thread alone.
    CSyntaxparser engine;
    engine.SetMaxTokens(100000000);
    RichTextDocument editor, scratch;
    engine.SourceToVB(editor, scratch, DecodeInputText(source));
    EXPECT_TRUE(engine.HtmlOf(editor) == from_library);
  }
}

}  // namespace
}  // namespace tessaline
