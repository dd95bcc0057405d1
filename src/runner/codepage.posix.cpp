// POSIX: arguments reach a tool as the bytes they are, so every character
// does (see codepage.h).
#include "codepage.h"

namespace runner {

bool ReachesCodePageTools(char32_t) { return true; }

}  // namespace runner
