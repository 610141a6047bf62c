/*
 * Parses XML with libxml2 and turns its elements into provider, source and item records. A reader
 * hands a visitor to WalkDocument, which parses the text, visits children before their parents and
 * frees the tree; the visitor fills one record and adds it when the element that completes it
 * comes by. The file variants first load the bytes under a size limit, then put the path and the
 * reason into the message of a failure. The entity loader is shared by the whole process, while
 * parser messages are collected per parse.
 */
#include "core/code_sources/xml_readers.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>

namespace tessaline::workbench::code_sources {
namespace {

// Nothing outside the document is ever loaded: no external entities, no external DTD.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void InstallEntityGuard() {
  static std::once_flag once;
  // The loader is a setting of the whole process, so one installation serves the later parses;
  // call_once makes threads that arrive together wait until it is in place.
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(RefuseExternalEntity);
  });
}

// Keeps the parser's messages instead of letting them reach stderr; the previous handler of
// this thread comes back afterwards.
class ErrorCollector {
 public:
  ErrorCollector() : previous_(xmlStructuredError), previous_context_(xmlStructuredErrorContext) {
    // The handler gets this object's address, so the object must stay where it is, and copying is
    // deleted. It must also be destroyed on the thread that made it, since the saved handler
    // belongs to that thread.
    xmlSetStructuredErrorFunc(this, &ErrorCollector::Collect);
  }
  ~ErrorCollector() { xmlSetStructuredErrorFunc(previous_context_, previous_); }
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;

  const std::string& FirstError() const { return first_error_; }

 private:
  static void Collect(void* context, xmlErrorPtr error) {
    auto* self = static_cast<ErrorCollector*>(context);
    // The first error is kept, since later ones are often consequences of it; warnings lie below
    // XML_ERR_ERROR.
    if (error == nullptr || error->level < XML_ERR_ERROR || !self->first_error_.empty()) return;
    std::string message = error->message ? error->message : "unknown error";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    self->first_error_ = "line " + std::to_string(error->line) + ": " + message;
  }

  xmlStructuredErrorFunc previous_;
  void* previous_context_;
  std::string first_error_;
};

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocFree>;

Document Parse(std::string_view xml) {
  InstallEntityGuard();
  // xmlReadMemory takes the length as an int, so the cast below would spoil a larger size.
  if (xml.size() > static_cast<std::size_t>(INT_MAX)) throw CodeSourceError("XML document too large");
  // Has to exist before xmlReadMemory runs, or the messages would go to the previous handler and
  // the exception would have no reason to give.
  ErrorCollector errors;
  // No XML_PARSE_NOENT and no XML_PARSE_DTDLOAD: entity references stay references and
  // nothing external is read.
  Document doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOWARNING));
  if (!doc || xmlDocGetRootElement(doc.get()) == nullptr) {
    throw CodeSourceError(errors.FirstError().empty() ? "no XML document" : errors.FirstError());
  }
  return doc;
}

std::string Chars(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// The text of a node: its text and CDATA pieces, those of its elements below, never what
// an entity reference stands for.
void AppendText(const xmlNode* node, std::string& out) {
  for (const xmlNode* child = node->children; child; child = child->next) {
    switch (child->type) {
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        // Pieces are joined without a separator, which restores a value that was split over
        // several CDATA sections and references: a section with a, reference 10 and a section with
        // b give a, a line feed, b.
        out += Chars(child->content);
        break;
      case XML_ELEMENT_NODE:
        AppendText(child, out);
        break;
      default:
        break;
    }
  }
}

std::string Text(const xmlNode* node) {
  std::string out;
  AppendText(node, out);
  return out;
}

std::string Trim(std::string text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t end = text.size();
  while (end > 0 && blank(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && blank(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

// The value of the element's attribute at `position` (0 = first), empty when it has fewer.
std::string AttributeAt(const xmlNode* node, int position) {
  const xmlAttr* attribute = node->properties;
  for (int i = 0; attribute && i < position; ++i) attribute = attribute->next;
  if (!attribute) return {};
  std::string out;
  for (const xmlNode* child = attribute->children; child; child = child->next) {
    if (child->type == XML_TEXT_NODE) out += Chars(child->content);
  }
  return out;
}

std::string_view Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Depth first over the elements, the children of a node before the node itself. Entity
// references and the DTD are not entered.
template <class Visit>
void Walk(const xmlNode* node, Visit& visit) {
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) Walk(child, visit);
  }
  if (node->type == XML_ELEMENT_NODE) visit(node);
}

// The tree lives only for this call, so a visitor must copy the strings it wants to keep. visit
// itself is a copy; the readers' lambdas still fill the caller's records, because they capture by
// reference.
template <class Visit>
void WalkDocument(std::string_view xml, Visit visit) {
  const Document doc = Parse(xml);
  Walk(xmlDocGetRootElement(doc.get()), visit);
}

}  // namespace

// Elements are matched by name wherever they stand in the tree, and their order matters: what
// comes after a PATH counts for the next record. With TITLE, PATH, DESCRIPTION, the description
// would go to the following provider.
std::vector<xmlProvider> ReadProviders(std::string_view xml) {
  std::vector<xmlProvider> providers;
  xmlProvider current;
  WalkDocument(xml, [&](const xmlNode* node) {
    const std::string_view name = Name(node);
    if (name == "TITLE") {
      current.Name = Trim(Text(node));
      current.Favorite = Trim(AttributeAt(node, 0));
    } else if (name == "DESCRIPTION") {
      current.Description = Text(node);
    } else if (name == "PATH") {
      current.Path = Text(node);
      providers.push_back(std::move(current));
      // A moved-from record has unspecified strings; the reset keeps old text out of a field that
      // the next provider lacks.
      current = {};
    }
  });
  return providers;
}

// FRIENDLYNAME has to be the last field of an entry. When another field occurs twice before it,
// the later text wins.
std::vector<xmlSource> ReadSources(std::string_view xml) {
  std::vector<xmlSource> sources;
  xmlSource current;
  WalkDocument(xml, [&](const xmlNode* node) {
    const std::string_view name = Name(node);
    if (name == "ADDRESS") {
      current.Address = Trim(Text(node));
    } else if (name == "AUTHOR") {
      current.Author = Trim(Text(node));
    } else if (name == "LINK") {
      current.Link = Trim(Text(node));
    } else if (name == "DESCRIPTION") {
      current.Description = Trim(Text(node));
    } else if (name == "CATEGORY") {
      current.Category = Trim(Text(node));
    } else if (name == "TYPE") {
      current.CodeType = Trim(Text(node));
    } else if (name == "FRIENDLYNAME") {
      current.FriendlyName = Trim(Text(node));
      sources.push_back(std::move(current));
      current = {};
    }
  });
  return sources;
}

std::vector<xmlCode> ReadItems(std::string_view xml) {
  std::vector<xmlCode> items;
  xmlCode current;
  WalkDocument(xml, [&](const xmlNode* node) {
    const std::string_view name = Name(node);
    if (name == "AUTHOR") {
      current.Author = Trim(Text(node));
    } else if (name == "CODE") {
      // Trimming here would take the indentation from the first line of the code.
      current.Code = Text(node);
      // The attributes' names are not looked at: swapping the two in the file swaps the fields,
      // and with a single attribute Executable is empty.
      current.Language = Trim(AttributeAt(node, 0));
      current.Executable = Trim(AttributeAt(node, 1));
    } else if (name == "DESCRIPTION") {
      current.Description = Trim(Text(node));
    } else if (name == "TYPE") {
      current.CodeType = Trim(Text(node));
    } else if (name == "NAME") {
      current.Name = Trim(Text(node));
      items.push_back(std::move(current));
      current = {};
    }
  });
  return items;
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw CodeSourceError(std::string(kSourcesNotFound));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw CodeSourceError(std::string(kSourcesNotFound));
  return std::move(bytes).str();
}

namespace {

// The message of a file that is there but cannot be used: the windows' message, then the file
// and why (the system's reason, or the parser's line and reason). A missing file has only the
// windows' message.
[[noreturn]] void Unusable(const std::filesystem::path& file, const std::string& why) {
  throw CodeSourceError(std::string(kSourcesNotFound) + "\n" + file.string() + ": " + why);
}

std::string FileBytes(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) throw CodeSourceError(std::string(kSourcesNotFound));
    Unusable(file, std::strerror(errno));
  }
  std::string bytes;
  int error = 0;
  for (char buffer[65536];;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved at once, because the close below may change errno.
      error = errno;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    // Checked after each block, so the string passes the limit by at most one buffer; a file of
    // exactly kMostFileBytes is accepted.
    if (bytes.size() > kMostFileBytes) {
      error = EFBIG;
      break;
    }
  }
  ::close(fd);
  // A folder can be opened for reading on Linux; it is the read that fails with EISDIR.
  if (error == EISDIR) Unusable(file, "is a folder");
  if (error == EFBIG) Unusable(file, "larger than " + std::to_string(kMostFileBytes) + " bytes");
  if (error != 0) Unusable(file, std::strerror(error));
  return bytes;
}

template <class Records>
Records ReadFileWith(const std::filesystem::path& file, Records (*read)(std::string_view)) {
  // Stays outside the try, because a message from FileBytes is already complete and would
  // otherwise get the phrase and the path a second time.
  const std::string bytes = FileBytes(file);
  try {
    return read(bytes);
  } catch (const CodeSourceError& e) {
    Unusable(file, e.what());
  }
}

}  // namespace

std::vector<xmlProvider> ReadProvidersFile(const std::filesystem::path& file) {
  return ReadFileWith(file, &ReadProviders);
}

std::vector<xmlCode> ReadItemsFile(const std::filesystem::path& file) { return ReadFileWith(file, &ReadItems); }

bool MayFetch(std::string_view address) {
  const auto begins = [address](std::string_view prefix) {
    // The prefixes are in capitals, so just the address is folded. Mixed case passes, while a
    // leading blank or an address shorter than the prefix does not.
    if (address.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = address[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return begins("HTTP://") || begins("HTTPS://");
}

}  // namespace tessaline::workbench::code_sources
