#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace app {

// The base of the program's own errors; carries a message (UTF-8) and,
// optionally, details: what exactly happened, shown behind the message box's
// details button.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  Exception(const std::string& message, std::string details)
      : std::runtime_error(message), details_(std::move(details)) {}
  const std::string& Details() const { return details_; }

 private:
  std::string details_;
};

}  // namespace app

// A command runner's failed starts as the program shows them (see
// app::ShowStartFailures): the tool could not be started, or the character
// of its command line cannot reach it; the pipes or the handles of the job
// could not be made, or the system lacks what watching a tool needs.
class TCreateProcessError : public app::Exception {
 public:
  using app::Exception::Exception;
};
class TCreatePipeError : public app::Exception {
 public:
  using app::Exception::Exception;
};
