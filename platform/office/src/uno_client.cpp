#include "tessaline/office/uno_client.h"

#include <thread>

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include "tessaline/office/uno_strings.h"

namespace tessaline::office {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::XComponentContext;

std::string UnoUrl(std::string_view connection) {
  std::string url(connection);
  if (url.rfind("uno:", 0) != 0) url.insert(0, "uno:");
  if (url.find(';') == std::string::npos) url += ";urp;StarOffice.ComponentContext";
  return url;
}

std::string PipeConnection(std::string_view pipe_name) {
  return "pipe,name=" + std::string(pipe_name) + ";urp;StarOffice.ComponentContext";
}

UnoClient::UnoClient(std::string_view office_program_folder) {
  try {
    rtl::Bootstrap::set("URE_BOOTSTRAP",
                        ToOUString("vnd.sun.star.pathname:" + std::string(office_program_folder) +
                                   "/fundamentalrc"));
    local_ = cppu::defaultBootstrap_InitialComponentContext();
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the UNO runtime could not be started: " + ToUtf8(e.Message));
  } catch (const cppu::BootstrapException& e) {
    throw OfficeError("the UNO runtime could not be started: " + ToUtf8(e.getMessage()));
  }
  if (!local_.is()) throw OfficeError("the UNO runtime could not be started");
}

Reference<XComponentContext> UnoClient::Connect(std::string_view connection,
                                                std::chrono::milliseconds wait) const {
  const std::string url = UnoUrl(connection);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  try {
    const auto resolver = css::bridge::UnoUrlResolver::create(local_);
    for (;;) {
      try {
        Reference<XComponentContext> remote(resolver->resolve(ToOUString(url)), UNO_QUERY);
        if (remote.is()) return remote;
        throw OfficeError("the office at " + url + " offers no component context");
      } catch (const css::connection::NoConnectException&) {
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  } catch (const css::uno::Exception& e) {
    throw OfficeError("no office could be reached at " + url + ": " + ToUtf8(e.Message));
  }
  throw OfficeError("no office answers at " + url);
}

}  // namespace tessaline::office
