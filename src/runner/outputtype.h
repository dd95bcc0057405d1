#pragma once

// How a delivered text relates to the tool's line.
enum TOutputType {
  otEntireLine,       // a whole line, without its line end
  otBeginningOfLine,  // the text so far of a line whose end has not been read yet
};
