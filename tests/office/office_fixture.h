#pragma once
// One headless office per test suite (its own profile and a pipe named after the test
// process's pid), started before the suite's first test and stopped after its last.
//
//   class MyTest : public tessaline::office::testing::OfficeTest {};
//   TEST_F(MyTest, X) { auto doc = NewCalc(); ... }

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "tessaline/office/documents.h"
#include "tessaline/office/headless_office.h"
#include "tessaline/office/uno_client.h"

namespace tessaline::office::testing {

class OfficeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartOffice({}); }
  // A suite that needs another office (a locale of its own) defines its own SetUpTestSuite
  // that calls this.
  static void StartOffice(HeadlessOfficeOptions options) {
    client_ = std::make_unique<UnoClient>();
    options.pipe_prefix = "tessaline_test";
    office_ = std::make_unique<HeadlessOffice>(*client_, options);
  }
  static void TearDownTestSuite() {
    office_.reset();
    client_.reset();
  }

  static const UnoClient& Client() { return *client_; }
  static HeadlessOffice& Office() { return *office_; }

  // A new hidden Calc document, closed when the test ends.
  css::uno::Reference<css::lang::XComponent> NewCalc() { return Keep(NewHiddenDocument(office_->Desktop(), "scalc")); }
  css::uno::Reference<css::lang::XComponent> Load(const std::filesystem::path& file) {
    return Keep(LoadHiddenDocument(office_->Desktop(), file));
  }

  void TearDown() override {
    for (auto& document : documents_) CloseDocument(document);
    documents_.clear();
  }

 private:
  css::uno::Reference<css::lang::XComponent> Keep(css::uno::Reference<css::lang::XComponent> document) {
    documents_.push_back(document);
    return document;
  }

  static inline std::unique_ptr<UnoClient> client_;
  static inline std::unique_ptr<HeadlessOffice> office_;
  std::vector<css::uno::Reference<css::lang::XComponent>> documents_;
};

}  // namespace tessaline::office::testing
