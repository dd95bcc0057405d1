#pragma once

#include <cstdint>

// How a delivered text relates to the tool's line.
enum TOutputType {
  otEntireLine,       // a whole line, without its line end
  otBeginningOfLine,  // the text so far of a line whose end has not been read yet
};

// How a job ended, reported beside its exit code: a tool can end with any
// code, 259 and 0xFFFFFFFF included, so no code value stands for a stop or a
// failed start.
enum TJobEnd {
  jeEndedByItself,  // the tool ended; the code is its own (see job.h for a code
                    // that could not be learnt)
  jeStopped,        // the job was stopped; the code is 259
  jeFailedToStart,  // nothing ran; the code has no meaning (0xFFFFFFFF)
};

// Whether a job's end is a failure that its exit code tells: only a tool
// that ended by itself has a code of its own, and any code but 0 is a
// failure, whatever its value. A stopped job and a start that failed (the
// runner's message box says why) are none.
inline bool HasFailureCode(TJobEnd how, std::uint32_t exitCode) { return how == jeEndedByItself && exitCode != 0; }
