#pragma once
// Readers of the XML code sources. Each takes the bytes of a document (its declared encoding
// is honoured), walks every element depth first and fills records; an element that completes a
// record (PATH, FRIENDLYNAME, NAME) adds it, so a last record without it is dropped. A
// document that does not parse throws CodeSourceError with the parser's message. External
// entities, DTD loading and network access are off.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_sources/records.h"

namespace tessaline::workbench::code_sources {

// "servers.xml": TITLE (trimmed text → Name, first attribute → Favorite), DESCRIPTION, PATH.
std::vector<xmlProvider> ReadProviders(std::string_view xml);
// A provider's source list: ADDRESS, AUTHOR, LINK, DESCRIPTION, CATEGORY, TYPE (→ CodeType),
// FRIENDLYNAME; every text trimmed.
std::vector<xmlSource> ReadSources(std::string_view xml);
// An item list: AUTHOR, CODE (text → Code, first attribute → Language, second →
// Executable, by position; the code is kept as written), DESCRIPTION, TYPE (→ CodeType), NAME;
// the other texts trimmed.
std::vector<xmlCode> ReadItems(std::string_view xml);

// The whole content of a file; throws CodeSourceError(kSourcesNotFound) when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);
// The largest code-source file read from disk.
inline constexpr std::size_t kMostFileBytes = std::size_t{64} << 20;
// ReadProviders / ReadItems on a file. A missing file throws CodeSourceError(kSourcesNotFound);
// one that cannot be read or parsed throws kSourcesNotFound, a line feed, the file's path and
// why ("line 3: Opening and ending tag mismatch: ...", or the system's reason).
std::vector<xmlProvider> ReadProvidersFile(const std::filesystem::path& file);
std::vector<xmlCode> ReadItemsFile(const std::filesystem::path& file);

// Whether an address may be fetched: it begins with "HTTP://" or "HTTPS://" in any case.
bool MayFetch(std::string_view address);

}  // namespace tessaline::workbench::code_sources
