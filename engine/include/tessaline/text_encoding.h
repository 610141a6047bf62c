#pragma once
// Conversions between the encodings the engine meets: UTF-8 and Windows-1252 at the edges,
// UTF-32 inside the document, and the one-byte-per-character "8-bit form" the scanners read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline {

// The Windows-1252 byte of a character, or nothing when code page 1252 has none.
std::optional<unsigned char> ToWindows1252(char32_t c);
// The character of a Windows-1252 byte (the five unassigned bytes map to their C1 controls).
char32_t FromWindows1252(unsigned char byte);

// The scanners' byte for a character: its Windows-1252 byte where it has one, otherwise 0x81,
// a byte above 127 that is no letter, so positions stay one byte per character.
unsigned char EightBitOf(char32_t c);
// The bytes of `text` followed by `suffix`, made at their final size; with `upper_case`, the
// ASCII letters a-z upper-cased in the same pass.
std::string EightBitForm(std::u32string_view text, std::string_view suffix = {}, bool upper_case = false);
// EightBitForm's bytes of `text` (text.size() of them) written to `out`.
void WriteEightBitForm(std::u32string_view text, char* out, bool upper_case);
// The same for a narrow document text, whose bytes are their own 8-bit form.
void WriteEightBitForm(std::string_view narrow, char* out, bool upper_case);

// Decoded texts keep room for this many more characters, so that a highlighter can add its
// priming line and last line end without copying the text.
inline constexpr std::size_t kTextSlack = 16;

// ASCII letters a-z upper-cased in place, the other bytes as they are (branch-free, so the
// compiler makes vector code of it).
void UpperCaseAscii(std::string& bytes);

// Strict UTF-8 decoding; nothing when the bytes are not valid UTF-8. The decoders leave room
// for `extra_room` more characters (besides kTextSlack), see RoomForTabs.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes, std::size_t extra_room = 0);
std::u32string DecodeWindows1252(std::string_view bytes, std::size_t extra_room = 0);
// Input files: valid UTF-8 (a byte-order mark dropped), otherwise Windows-1252.
std::u32string DecodeInputText(std::string_view bytes, std::size_t extra_room = 0);
// Whether DecodeInputText's text of `bytes` may be held narrow (RichTextDocument::FitsNarrow):
// then the narrow text is made in the bytes' own buffer (the bytes of ASCII, or of Windows-1252
// without C1 controls, are it already) and true is returned; otherwise false, and the bytes
// stay as they are. A UTF-8 byte-order mark is left to DecodeInputText.
bool DecodeInputTextNarrow(std::string& bytes);
// Whether `bytes` is UTF-8 as DecodeUtf8 accepts it.
bool IsUtf8(std::string_view bytes);
// The characters a text decoded from `bytes` grows by when each tab becomes `tab_width`
// blanks: with that much room the document expands its tabs in place.
std::size_t RoomForTabs(std::string_view bytes, std::size_t tab_width);
std::string EncodeUtf8(std::u32string_view text);
// The UTF-8 of a text held a byte a character (Latin-1: a narrow document's text); ASCII
// comes back in its own buffer.
std::string EncodeUtf8FromLatin1(std::string&& latin1);
void AppendUtf8FromLatin1(std::string& out, std::string_view latin1);
void AppendUtf8(std::string& out, char32_t c);

// ASCII conveniences for tests and literals.
std::u32string U32(std::string_view utf8);

}  // namespace tessaline
