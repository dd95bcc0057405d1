#pragma once
// Failures of the system that a test cannot bring about on demand: a kernel
// without pidfd_open (or a sandbox that forbids it) and a system that can
// create no more threads. Tests set them; the program never does. They hold
// for the whole process until they are cleared.

namespace runner::faults {

// POSIX: pidfd_open fails with this errno; 0 (the default): it does what the
// system does.
void SetPidfdOpenError(int error);
int PidfdOpenError();

// POSIX: moving the tool's pidfd, once opened, above the standard descriptors
// fails with this errno; 0 (the default): it does what the system does.
void SetPidfdMoveError(int error);
int PidfdMoveError();

// Starting a job's worker thread fails as on a system out of threads.
void SetThreadStartFails(bool fails);
bool ThreadStartFails();

}  // namespace runner::faults
