#pragma once
#include <stdexcept>
#include <string>

namespace app {

// The base of the program's own errors; carries only a message (UTF-8).
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace app
