#pragma once
// The UNO runtime of a client process, and connections from it to running offices.

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace tessaline::office {

namespace css = ::com::sun::star;

// An office that cannot be started, reached or asked; the message says what and why.
class OfficeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The UNO URL for a connection string: "pipe,name=N" (with or without its protocol and object
// parts) or a complete "uno:…;urp;StarOffice.ComponentContext" URL.
std::string UnoUrl(std::string_view connection);

// The connection string of an office that listens on the named pipe `pipe_name`.
std::string PipeConnection(std::string_view pipe_name);

// The process's own UNO runtime, bootstrapped from the office's fundamentalrc (without it the
// first call that needs an office type crashes). Make one per process and keep it while any
// reference from it lives; it is what every connection goes through.
class UnoClient {
 public:
  // Throws OfficeError when the runtime cannot be bootstrapped.
  explicit UnoClient(std::string_view office_program_folder = "/usr/lib/libreoffice/program");

  const css::uno::Reference<css::uno::XComponentContext>& LocalContext() const { return local_; }

  // The component context of the office at `connection`, trying again until it answers or
  // `wait` has passed (an office that is starting answers after about a second). Throws
  // OfficeError when no office answered in time.
  css::uno::Reference<css::uno::XComponentContext> Connect(
      std::string_view connection, std::chrono::milliseconds wait = std::chrono::milliseconds(0)) const;

 private:
  css::uno::Reference<css::uno::XComponentContext> local_;
};

}  // namespace tessaline::office
