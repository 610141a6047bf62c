/*
 * Tests reading provider, source and item lists from XML, writing the provider list back, and the
 * menu, address and folder rules around them. Reader tests feed raw bytes with a declared encoding
 * and compare UTF-8 fields; writer tests check exact bytes first, then pass the output back
 * through the reader. Tests that touch the disk work in a directory of their own under the
 * system's temporary folder. Those that ask for the user's folders also redirect XDG_DATA_HOME,
 * which is state of the whole process, so two of them must not run at once in one process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/code_sources/first_start.h"
#include "core/code_sources/local_store.h"
#include "core/code_sources/records.h"
#include "core/code_sources/servers_file.h"
#include "core/code_sources/xml_readers.h"

namespace tessaline::workbench::code_sources {
namespace {

namespace fs = std::filesystem;

// Owns a fresh directory for one test and removes it, with all it holds, when the scope ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "code-sources-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so it needs a writable buffer, and it returns a
    // pointer into that buffer; path_ copies the result before pattern goes away.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec; the throwing one could end the
    // process from inside a destructor.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Points XDG_DATA_HOME at a folder for one scope and then restores the earlier state. Declare it
// after the TempDir it uses: destruction runs in reverse, so the variable is put back before the
// folder disappears.
class ScopedDataHome {
 public:
  explicit ScopedDataHome(const fs::path& folder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Tells an unset variable from one set to an empty string; the destructor unsets the first and
    // restores the second.
    had_ = old != nullptr;
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    if (had_) saved_ = old;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~ScopedDataHome() {
    if (had_) {
      ::setenv("XDG_DATA_HOME", saved_.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }

 private:
  bool had_ = false;
  std::string saved_;
};

// Replaces the whole content of a file. The parent folder must exist already, and the stream
// closes on return, so a reader called next sees all the bytes.
void WriteFile(const fs::path& file, const std::string& bytes) {
  // Binary mode keeps Latin-1 bytes and CR or LF exactly as given.
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// --- readers ---------------------------------------------------------------------------------

TEST(CodeSourceReaders, ProvidersFromLatin1BytesWithCData) {
  // "Müller" and "Größe" as ISO-8859-1 bytes.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><DATA>"
      "<ITEM><TITLE Visible=\"1\"><![CDATA[  M\xFCller  ]]></TITLE>"
      "<DESCRIPTION><![CDATA[Gr\xF6\xDF" "e <b>roh</b>]]></DESCRIPTION>"
      "<PATH><![CDATA[https://tessaline.example.org/a.xml]]></PATH></ITEM>"
      "<ITEM><TITLE Visible=\"0\" other=\"x\">Zweiter</TITLE><DESCRIPTION>d</DESCRIPTION>"
      "<PATH>ftp://elsewhere/</PATH></ITEM>"
      "<ITEM><TITLE Visible=\"1\">Ohne Pfad</TITLE></ITEM></DATA>";
  const std::vector<xmlProvider> providers = ReadProviders(xml);
  // Three ITEMs are in the document, but the last has no PATH and yields no provider.
  ASSERT_EQ(providers.size(), 2u);
  // The blanks inside the CDATA section are trimmed from the title, and the single byte FC arrives
  // as the two UTF-8 bytes C3 BC.
  EXPECT_EQ(providers[0].Name, "M\u00fcller");
  // The flag stays the text of the Visible attribute; it is not converted to a bool.
  EXPECT_EQ(providers[0].Favorite, "1");
  // Inside CDATA the <b> tags are plain characters, so they have to survive as text.
  EXPECT_EQ(providers[0].Description, "Gr\u00f6\u00dfe <b>roh</b>");
  EXPECT_EQ(providers[0].Path, "https://tessaline.example.org/a.xml");
  EXPECT_EQ(providers[1].Name, "Zweiter");
  EXPECT_EQ(providers[1].Favorite, "0");
  // Reading does not filter by scheme: an ftp address comes through, and it is MayFetch that turns
  // it down.
  EXPECT_EQ(providers[1].Path, "ftp://elsewhere/");
}

TEST(CodeSourceReaders, SourcesAtAnyDepthTrimmedAndKeyedByFriendlyName) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<SOURCES><GROUP>\n"
      " <SOURCE>\n"
      "  <ADDRESS>  https://a.example/items.xml \n</ADDRESS>\n"
      "  <AUTHOR> Anna </AUTHOR><LINK>https://a.example/</LINK>\n"
      "  <DESCRIPTION><![CDATA[ Tipps & Tricks ]]></DESCRIPTION>\n"
      "  <CATEGORY>Strings</CATEGORY><TYPE>VB6</TYPE>\n"
      "  <FRIENDLYNAME> Sammlung </FRIENDLYNAME>\n"
      " </SOURCE>\n"
      " <SOURCE><ADDRESS>https://b.example/</ADDRESS><FRIENDLYNAME>sammlung</FRIENDLYNAME></SOURCE>\n"
      " <SOURCE><ADDRESS>https://c.example/</ADDRESS><FRIENDLYNAME>Dritte</FRIENDLYNAME></SOURCE>\n"
      " <SOURCE><ADDRESS>https://d.example/</ADDRESS></SOURCE>\n"
      "</GROUP></SOURCES>";
  const std::vector<xmlSource> sources = ReadSources(xml);
  // Four SOURCE elements sit one level below the root in GROUP; the one without a FRIENDLYNAME is
  // dropped, which leaves three.
  ASSERT_EQ(sources.size(), 3u);
  const xmlSource& first = sources[0];
  // Trimming covers line breaks as well as blanks: the address had two blanks before it and a
  // blank and a newline after it.
  EXPECT_EQ(first.Address, "https://a.example/items.xml");
  EXPECT_EQ(first.Author, "Anna");
  EXPECT_EQ(first.Link, "https://a.example/");
  EXPECT_EQ(first.Description, "Tipps & Tricks");
  EXPECT_EQ(first.Category, "Strings");
  EXPECT_EQ(first.CodeType, "VB6");
  EXPECT_EQ(first.FriendlyName, "Sammlung");
  // A record starts empty after the one before it was completed.
  EXPECT_EQ(sources[1].Author, "");
  EXPECT_EQ(sources[1].Address, "https://b.example/");

  // The second "Sammlung" is listed but not taken into the collection.
  const KeyedList<xmlSource> list = CollectSources(sources);
  // Names() has three entries while size() is 2, so an index into one does not fit the other:
  // "Dritte" is at 2 in Names() but at 1 in Items().
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"Sammlung", "sammlung", "Dritte"}));
  ASSERT_EQ(list.size(), 2u);
  // Keys compare without regard to case. That is also why "sammlung" counts as a duplicate of
  // "Sammlung", and the first one keeps its place.
  ASSERT_NE(list.Find("SAMMLUNG"), nullptr);
  EXPECT_EQ(list.Find("SAMMLUNG")->Address, "https://a.example/items.xml");
  EXPECT_EQ(list.Items()[1].FriendlyName, "Dritte");
}

TEST(CodeSourceReaders, ItemsTakeCodeAttributesByPositionAndDropAnItemWithoutName) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
      "<ITEMS>"
      "<ITEM><AUTHOR>Bert</AUTHOR>"
      "<CODE lang=\"VB\" run=\"1\"><![CDATA[Sub Main()\n  MsgBox \"<\xE4>\"\nEnd Sub\n]]></CODE>"
      "<DESCRIPTION>Begr\xFC\xDFung</DESCRIPTION><TYPE>Snippet</TYPE><NAME>Hallo</NAME></ITEM>"
      "<ITEM><CODE b=\"2\" a=\"0\">x = 1</CODE><NAME>Zwei</NAME></ITEM>"
      "<ITEM><CODE>y</CODE><NAME>Ohne Attribute</NAME></ITEM>"
      "<ITEM><AUTHOR>Cleo</AUTHOR><CODE l=\"C\" e=\"1\">int x;</CODE></ITEM>"
      "</ITEMS>";
  const std::vector<xmlCode> items = ReadItems(xml);
  // Of four ITEMs the last has no NAME and is dropped, together with its author "Cleo", which the
  // loop at the end looks for.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Author, "Bert");
  // Code is not trimmed, unlike the fields of a source: the indentation and the final line break
  // belong to the program text.
  EXPECT_EQ(items[0].Code, "Sub Main()\n  MsgBox \"<\u00e4>\"\nEnd Sub\n");
  EXPECT_EQ(items[0].Language, "VB");
  EXPECT_EQ(items[0].Executable, "1");
  EXPECT_EQ(items[0].Description, "Begr\u00fc\u00dfung");
  EXPECT_EQ(items[0].CodeType, "Snippet");
  EXPECT_EQ(items[0].Name, "Hallo");
  // Document order of the attributes, not their names.
  EXPECT_EQ(items[1].Language, "2");
  EXPECT_EQ(items[1].Executable, "0");
  // A CODE without attributes gives empty strings, not the "2" and "0" left from the item before.
  EXPECT_EQ(items[2].Language, "");
  EXPECT_EQ(items[2].Executable, "");
  for (const xmlCode& item : items) EXPECT_NE(item.Author, "Cleo");
}

TEST(CodeSourceReaders, BrokenDocumentsThrowWithAMessage) {
  // Four kinds of bad input: no bytes, a tag closed out of order, text without markup, and a
  // reference to an entity that was not declared.
  for (const std::string& xml : {std::string(""), std::string("<DATA><ITEM></DATA>"),
                                std::string("not xml at all"),
                                std::string("<?xml version=\"1.0\"?><A>&undefined;</A>")}) {
    SCOPED_TRACE(xml);
    try {
      ReadItems(xml);
      // Reached only when ReadItems returns normally; an exception of another type passes the
      // handler and fails the test too.
      ADD_FAILURE() << "no error";
    } catch (const CodeSourceError& e) {
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
}

TEST(CodeSourceReaders, ExternalEntitiesAreNeverRead) {
  TempDir dir;
  const fs::path secret = dir.path() / "secret.txt";
  // The same marker text goes into the text file and into the DTD's entity, so one search finds a
  // leak from either.
  WriteFile(secret, "TOP-SECRET-CONTENT");
  const fs::path dtd = dir.path() / "evil.dtd";
  WriteFile(dtd, "<!ENTITY leak \"TOP-SECRET-CONTENT\">");
  const std::string uri = "file://" + secret.string();
  // Three ways to point outside the document: a general entity used in the fields, a parameter
  // entity expanded inside the DOCTYPE, and an external DTD named by the DOCTYPE.
  const std::vector<std::string> documents = {
      "<?xml version=\"1.0\"?><!DOCTYPE ITEMS [<!ENTITY x SYSTEM \"" + uri + "\">]>"
      "<ITEMS><ITEM><AUTHOR>a&x;b</AUTHOR><CODE>&x;</CODE><NAME>n&x;</NAME></ITEM></ITEMS>",
      "<?xml version=\"1.0\"?><!DOCTYPE ITEMS [<!ENTITY % p SYSTEM \"file://" + dtd.string() +
          "\"> %p;]><ITEMS><ITEM><AUTHOR>a</AUTHOR><NAME>n</NAME></ITEM></ITEMS>",
      "<?xml version=\"1.0\"?><!DOCTYPE ITEMS SYSTEM \"file://" + dtd.string() + "\">"
      "<ITEMS><ITEM><AUTHOR>a</AUTHOR><NAME>n</NAME></ITEM></ITEMS>",
  };
  for (const std::string& xml : documents) {
    SCOPED_TRACE(xml);
    std::vector<xmlCode> items;
    // A declared external entity must not make reading fail, whereas an undeclared one throws in
    // the test above.
    ASSERT_NO_THROW(items = ReadItems(xml));
    // Without this count an empty result would pass, because the loops below would have nothing to
    // check.
    ASSERT_EQ(items.size(), 1u);
    for (const xmlCode& item : items) {
      for (const std::string* field : {&item.Author, &item.Code, &item.Name, &item.Description}) {
        EXPECT_EQ(field->find("TOP-SECRET"), std::string::npos) << *field;
      }
    }
  }
  // The reference itself is left out, the text around it kept.
  EXPECT_EQ(ReadItems(documents[0])[0].Author, "ab");
}

// --- the writer --------------------------------------------------------------------------------

TEST(ServersFile, ExactBytesForTwoProviders) {
  const std::vector<xmlProvider> providers = {
      {"Erster", "1", "Viele Beispiele", "https://tessaline.example.org/one.xml"},
      {"Zw\u00f6lf", "0", "", "http://elsewhere.example/"},
  };
  // Compared byte by byte: the o umlaut is the single byte F6, matching the declared encoding, and
  // an empty description still gets its CDATA section.
  EXPECT_EQ(WriteServersXml(providers),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><DATA>"
            "<ITEM><TITLE Visible=\"1\"><![CDATA[Erster]]></TITLE>"
            "<DESCRIPTION><![CDATA[Viele Beispiele]]></DESCRIPTION>"
            "<PATH><![CDATA[https://tessaline.example.org/one.xml]]></PATH></ITEM>"
            "<ITEM><TITLE Visible=\"0\"><![CDATA[Zw\xF6lf]]></TITLE>"
            "<DESCRIPTION><![CDATA[]]></DESCRIPTION>"
            "<PATH><![CDATA[http://elsewhere.example/]]></PATH></ITEM>"
            "</DATA>");
  // No providers still gives a complete document with its root element, so an emptied list can be
  // saved and read again.
  EXPECT_EQ(WriteServersXml({}), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><DATA></DATA>");
}

TEST(ServersFile, SplitsCDataTerminatorsAndReferencesCharactersOutsideLatin1) {
  const std::vector<xmlProvider> one = {{"N", "1", "a]]>b \u20ac", "p"}};
  // "]]>" would end the section early, so it is cut after "]]" and the ">" starts a new section.
  // The euro sign, U+20AC or 8364 in decimal, has no Latin-1 byte, and a reference means nothing
  // inside CDATA; the section is therefore closed, the reference written, and another opened.
  EXPECT_EQ(WriteServersXml(one),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><DATA>"
            "<ITEM><TITLE Visible=\"1\"><![CDATA[N]]></TITLE>"
            "<DESCRIPTION><![CDATA[a]]]]><![CDATA[>b ]]>&#8364;<![CDATA[]]></DESCRIPTION>"
            "<PATH><![CDATA[p]]></PATH></ITEM></DATA>");
}

TEST(ServersFile, RoundTripsAnyText) {
  const std::vector<xmlProvider> providers = {
      {"\u00c4rger & Co", "1", "Ende: ]]> und ]]]> und ]]", "https://tessaline.example.org/x?a=1&b=2"},
      {"Euro \u20ac", "0", "Zeilen\r\nmit CR\rund \U0001F600 <tags> \"q\"", "  http://x/  "},
      {"]]>", "0", "]]>]]>", "]"},
      {"leer", "0", "", ""},
  };
  const std::string bytes = WriteServersXml(providers);
  // An XML parser turns CR LF and a lone CR into LF, so raw line breaks would not come back as
  // they were; the output must hold neither byte.
  EXPECT_EQ(bytes.find('\n'), std::string::npos);
  for (const unsigned char c : bytes) EXPECT_NE(c, 0x0D);
  // The path returns with its outer blanks, so ReadProviders trims the title but not the path.
  EXPECT_EQ(ReadProviders(bytes), providers);

  // Characters XML cannot carry are left out; what they leave must not close the section.
  const std::vector<xmlProvider> controls = {{"n", "0", "a]\x13]\x13>b]]\x01>", "p"}};
  // The input holds no "]]>", but dropping the control characters leaves "a]]>b]]>" with two of
  // them, so terminators must be looked for in what remains.
  EXPECT_EQ(ReadProviders(WriteServersXml(controls)),
            (std::vector<xmlProvider>{{"n", "0", "a]]>b]]>", "p"}}));
}

TEST(ServersFile, SavesAtomicallyAndReadsBack) {
  TempDir dir;
  const fs::path file = dir.path() / "Tessaline" / "servers.xml";
  const std::vector<xmlProvider> first = {{"A", "1", "]]>", "https://tessaline.example.org/a"}};
  // The "Tessaline" folder does not exist yet; saving has to create it.
  SaveServersXml(first, file);
  EXPECT_EQ(ReadProvidersFile(file), first);
  const std::vector<xmlProvider> second = {{"B", "0", "\u00fc", "p"}, {"C", "1", "d", "q"}};
  SaveServersXml(second, file);
  EXPECT_EQ(ReadProvidersFile(file), second);
  // Nothing left beside it.
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    (void)entry;
    ++count;
  }
  // Two saves must leave servers.xml alone, without any helper file used while replacing it.
  EXPECT_EQ(count, 1u);
}

TEST(ServersFile, FailuresAreReported) {
  TempDir dir;
  const fs::path blocker = dir.path() / "plain-file";
  WriteFile(blocker, "x");
  // A plain file stands where the parent folder would have to be, so the folder cannot be made.
  EXPECT_THROW(SaveServersXml({}, blocker / "servers.xml"), CodeSourceError);
  try {
    ReadProvidersFile(dir.path() / "missing.xml");
    ADD_FAILURE() << "no error";
  } catch (const CodeSourceError& e) {
    // A missing file gives the bare message, with no path or reason after it.
    EXPECT_EQ(std::string(e.what()), kSourcesNotFound);
  }
  WriteFile(dir.path() / "broken.xml", "<DATA>");
  EXPECT_THROW(ReadItemsFile(dir.path() / "broken.xml"), CodeSourceError);
}

// A file that is there but damaged: the windows' message, then the file with the parser's
// line and reason (or the system's).
TEST(ServersFile, ADamagedFileIsReportedWithTheParsersLineAndReason) {
  TempDir dir;
  const std::string good = WriteServersXml({{"A", "1", "a", "http://a/"}, {"B", "0", "b", "http://b/"}});
  struct Case {
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {good.substr(0, good.size() / 2), ": line 1: "},  // truncated
      {"<?xml version=\"1.0\"?>\n<DATA>\n<ITEM><TITLE>A</ITEM>\n</DATA>", ": line 3: Opening and ending tag mismatch"},
      {"", ": no XML document"},
  };
  const fs::path file = dir.path() / "servers.xml";
  for (const Case& c : cases) {
    WriteFile(file, c.bytes);
    try {
      ReadProvidersFile(file);
      ADD_FAILURE() << "no error: " << c.bytes;
    } catch (const CodeSourceError& e) {
      const std::string message = e.what();
      // rfind with start 0 can match only at the beginning, so this is a prefix test; whatever the
      // parser adds after the reason is left open.
      EXPECT_EQ(message.rfind(std::string(kSourcesNotFound) + "\n" + file.string() + c.reason, 0), 0u) << message;
    }
  }
  fs::create_directories(dir.path() / "folder.xml");
  try {
    ReadProvidersFile(dir.path() / "folder.xml");
    ADD_FAILURE() << "no error";
  } catch (const CodeSourceError& e) {
    EXPECT_EQ(std::string(e.what()),
              std::string(kSourcesNotFound) + "\n" + (dir.path() / "folder.xml").string() + ": is a folder");
  }
}

TEST(ServersFile, AnUnreadableFileIsKeptUnderAFreeName) {
  TempDir dir;
  const fs::path file = dir.path() / "servers.xml";
  WriteFile(file, "<DATA><ITEM>");
  EXPECT_EQ(KeepAsBackup(file), dir.path() / "servers.xml.bak");
  fs::remove(file);  // replaced, as saving replaces it: the first backup stays as it was
  WriteFile(file, "<DATA>");
  // "servers.xml.bak" is taken, so a number is appended, starting at 1, and the older backup is
  // not overwritten.
  EXPECT_EQ(KeepAsBackup(file), dir.path() / "servers.xml.bak.1");
  EXPECT_EQ(ReadFileBytes(dir.path() / "servers.xml.bak"), "<DATA><ITEM>");
  EXPECT_EQ(ReadFileBytes(dir.path() / "servers.xml.bak.1"), "<DATA>");
  // Having nothing to back up is an error, so a caller cannot take it for a backup that was made.
  EXPECT_THROW(KeepAsBackup(dir.path() / "missing.xml"), CodeSourceError);
}

TEST(ServersFile, LivesInTheUserDataFolderOnceSaved) {
  TempDir dir;
  ScopedDataHome home(dir.path());
  EXPECT_EQ(UserServersFile(), dir.path() / "Tessaline" / "servers.xml");
  // While the user has no file of their own, the one in the installation folder is chosen. Only
  // the path is compared here; nothing is opened.
  EXPECT_EQ(ServersFileToRead("/usr/share/tessaline"), fs::path("/usr/share/tessaline/servers.xml"));
  SaveServersXml({}, UserServersFile());
  // The user's file wins as soon as it exists, even though the list in it is empty.
  EXPECT_EQ(ServersFileToRead("/usr/share/tessaline"), UserServersFile());
}

// --- provider menu and fetching --------------------------------------------------------------

TEST(ProviderMenuRule, LocalFirstThenFavouritesWithUnknownAddressesHidden) {
  const std::string root = MakerRoot();
  EXPECT_EQ(root, "https://tessaline.example.org/");
  const std::vector<xmlProvider> providers = {
      {"Eins", "1", "", "  HTTPS://Tessaline.Example.org/quellen.xml "},
      {"Kein Favorit", "0", "", "https://tessaline.example.org/b.xml"},
      {"Fremd", "1", "", "https://elsewhere.example/c.xml"},
      {" Zwei ", " 1 ", "", "https://tessaline.example.org/d.xml"},
      {"Nur Wurzelteil", "1", "", "https://tessaline.example.or"},
  };
  // Five providers give five entries: the local one is added and "Kein Favorit" is dropped. "Eins"
  // matches the root after trimming and without regard to case, but keeps its spelling. "Fremd"
  // lies outside the root, and "Nur Wurzelteil" lacks the final "g/", so both lose their name and
  // address.
  const std::vector<ProviderMenuEntry> menu = ProviderMenu(providers, root);
  struct Expected {
    std::string text;
    std::string address;
    bool local;
  };
  const std::vector<Expected> expected = {
      {"Lokale Server", "", true},
      {"Eins", "HTTPS://Tessaline.Example.org/quellen.xml", false},
      {"Unknown Provider", "", false},
      {"Zwei", "https://tessaline.example.org/d.xml", false},
      {"Unknown Provider", "", false},
  };
  // Stops the test on a different count, since the loop indexes both lists together.
  ASSERT_EQ(menu.size(), expected.size());
  for (std::size_t i = 0; i < menu.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(menu[i].text, expected[i].text);
    EXPECT_EQ(menu[i].address, expected[i].address);
    EXPECT_EQ(menu[i].local, expected[i].local);
  }
  EXPECT_EQ(ProviderMenu({}, root).size(), 1u);
}

TEST(FetchRule, OnlyHttpAndHttpsAddresses) {
  const struct {
    const char* address;
    bool fetch;
  } cases[] = {
      {"http://a.example/x.xml", true},       {"HTTPS://A.EXAMPLE/", true},
      {"hTtP://a", true},                     {"https://", true},
      {"ftp://a.example/x.xml", false},       {"FTP://a.example/", false},
      {" http://a.example/", false},          {"file:///etc/passwd", false},
      {"http:/a", false},                     {"httpx://a", false},
      {"", false},                            {"local/x.xml", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MayFetch(c.address), c.fetch) << c.address;
}

// --- the local store ---------------------------------------------------------------------------

TEST(LocalStore, FolderCreatedAndFilesListedByName) {
  TempDir dir;
  ScopedDataHome home(dir.path());
  const fs::path folder = LocalFolder();
  EXPECT_EQ(folder, dir.path() / "Tessaline" / "local");
  // LocalFolder() only works out the path; the folder appears with the first ListLocalFiles()
  // below, so this check has to come before it.
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(ListLocalFiles().empty());
  EXPECT_TRUE(fs::is_directory(folder));

  WriteFile(folder / "zeta.xml", "<ITEMS/>");
  WriteFile(folder / "Alpha.xml",
            "<ITEMS><ITEM><CODE a=\"VB\" b=\"0\">Dim x</CODE><NAME>Eins</NAME></ITEM></ITEMS>");
  WriteFile(folder / "beta.txt", "");
  fs::create_directory(folder / "unterordner");
  // Bare file names are returned. The subfolder is left out, while the empty file and the one
  // without an xml extension are listed.
  EXPECT_EQ(ListLocalFiles(), (std::vector<std::string>{"Alpha.xml", "beta.txt", "zeta.xml"}));

  const std::vector<xmlCode> items = ReadItemsFile(folder / "Alpha.xml");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Code, "Dim x");
  EXPECT_EQ(items[0].Language, "VB");
  EXPECT_EQ(items[0].Executable, "0");
  // A root without items is a valid empty list, unlike a document of no bytes, which throws.
  EXPECT_TRUE(ReadItemsFile(folder / "zeta.xml").empty());
}

TEST(FirstStart, NewUserFindsAProviderAndASampleFileButNothingIsOverwritten) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tessaline-first-start-" + std::to_string(::getpid()));
  // A process id can be used again, and leftovers under the same name would look like files the
  // user already has.
  std::filesystem::remove_all(dir);
  const std::filesystem::path servers = dir / "servers.xml";
  const std::filesystem::path local = dir / "local";
  InstallFirstStartFiles(servers, local);
  const std::vector<xmlProvider> providers = ReadProvidersFile(servers);
  ASSERT_EQ(providers.size(), 1u);
  EXPECT_EQ(providers[0].Favorite, "1");
  const std::vector<xmlCode> items = ReadItemsFile(local / "Beispiele.xml");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].Language, "VBS");
  EXPECT_EQ(items[1].Executable, "1");
  EXPECT_NE(items[0].Code.find("Doppelt = 2 * n"), std::string::npos);

  SaveServersXml({}, servers);  // the user's own list, now empty, stays as it is
  std::filesystem::remove(local / "Beispiele.xml");
  // The second run must leave the emptied list alone and must not bring back the sample the user
  // deleted.
  InstallFirstStartFiles(servers, local);
  EXPECT_TRUE(ReadProvidersFile(servers).empty());
  EXPECT_FALSE(std::filesystem::exists(local / "Beispiele.xml"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessaline::workbench::code_sources
