/*
 * Holds process-wide fault settings in atomics, so one thread may set a value while another reads
 * it. Each setting is independent and keeps its value until it is set again.
 */
#include "faults.h"

#include <atomic>

namespace runner::faults {
namespace {

std::atomic<int> pidfdOpenError{0};
std::atomic<int> pidfdMoveError{0};
std::atomic<bool> threadStartFails{false};

}  // namespace

void SetPidfdOpenError(int error) { pidfdOpenError.store(error); }
int PidfdOpenError() { return pidfdOpenError.load(); }

void SetPidfdMoveError(int error) { pidfdMoveError.store(error); }
int PidfdMoveError() { return pidfdMoveError.load(); }

void SetThreadStartFails(bool fails) { threadStartFails.store(fails); }
bool ThreadStartFails() { return threadStartFails.load(); }

}  // namespace runner::faults
