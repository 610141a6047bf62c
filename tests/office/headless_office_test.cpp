/*
 * Starts a real headless office and checks its pipe, its documents, its errors and its end. The
 * fixture tests share one running office, while the last two tests build their own client and
 * office, since they need a start that fails and a stop they can watch.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/table/XCell.hpp>

#include "office_fixture.h"
#include "tessaline/office/uno_strings.h"

namespace tessaline::office {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

class HeadlessOfficeTest : public testing::OfficeTest {};

TEST_F(HeadlessOfficeTest, PipeNameCarriesThePidAndACalcDocumentWorks) {
  EXPECT_NE(Office().PipeName().find("_" + std::to_string(getpid()) + "_"), std::string::npos);

  // Positions are column first and count from 0, so (1, 0) is B1, which must come to 2 * 21 = 42.
  auto document = NewCalc();
  Reference<css::sheet::XSpreadsheetDocument> calc(document, UNO_QUERY_THROW);
  Reference<css::container::XIndexAccess> sheets(calc->getSheets(), UNO_QUERY_THROW);
  Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(0), UNO_QUERY_THROW);
  sheet->getCellByPosition(0, 0)->setValue(2);
  sheet->getCellByPosition(1, 0)->setFormula("=A1*21");
  EXPECT_EQ(sheet->getCellByPosition(1, 0)->getValue(), 42);
}

TEST_F(HeadlessOfficeTest, ASecondClientReachesTheOfficeAtItsConnection) {
  auto context = Client().Connect(Office().Connection());
  EXPECT_TRUE(context.is());
}

TEST_F(HeadlessOfficeTest, MissingFilesAndSilentPipesAreErrors) {
  EXPECT_THROW(Load("/nonexistent/book.xlsx"), OfficeError);

  const auto start = std::chrono::steady_clock::now();
  // The pid keeps the name apart from that of another test run. The wait is limited to 300 ms; the
  // 5 seconds below leave room for a slow machine.
  EXPECT_THROW(Client().Connect("pipe,name=tessaline_nobody_" + std::to_string(getpid()),
                                std::chrono::milliseconds(300)),
               OfficeError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(HeadlessOfficeStart, AMissingOfficeIsAnErrorAndLeavesNoProfile) {
  UnoClient client;
  // A parent folder of its own lets the test demand that nothing at all is left in it after the
  // failed start.
  const auto parent = std::filesystem::temp_directory_path() / ("tessaline-no-office-" + std::to_string(getpid()));
  std::filesystem::create_directories(parent);
  HeadlessOfficeOptions options;
  options.soffice = "/nonexistent/soffice";
  options.temp_folder = parent;
  EXPECT_THROW(HeadlessOffice(client, options), OfficeError);
  EXPECT_TRUE(std::filesystem::is_empty(parent));
  std::filesystem::remove_all(parent);
}

TEST(HeadlessOfficeStop, EndsTheOfficeAndRemovesItsProfile) {
  UnoClient client;
  std::filesystem::path socket;
  {
    HeadlessOffice office(client);
    // The file behind the pipe, named after the user id and the pipe name. It is kept outside the
    // block because the last check comes after the office object is gone.
    socket = "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + office.PipeName();
    EXPECT_TRUE(std::filesystem::exists(socket));
    // Stopped by hand, so that the connection can be tried while the object still exists to name
    // it.
    office.Stop();
    EXPECT_THROW(client.Connect(office.Connection()), OfficeError);
  }
  EXPECT_FALSE(std::filesystem::exists(socket));
}

}  // namespace
}  // namespace tessaline::office
