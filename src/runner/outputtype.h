#pragma once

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
