// The line cutter with bytes, read boundaries and job ends chosen by the
// input: every job must deliver what the cutting rules give (see
// linecutter_check.h): the same entire lines as the same bytes in one read, no
// CR, LF or NUL in a delivered text, each beginning of a line a prefix of the
// line that follows, and the unfinished text delivered last; and a job that
// follows others on the same cutter delivers what it would deliver alone.
//
// Input: the bytes come from the front; from the back, one byte for each
// read: 255 ends the job, any other value is the read's length modulo 65.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "linecutter_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::vector<std::string>> jobs(1);
  while (input.remaining_bytes() > 0) {
    const uint8_t choice = input.ConsumeIntegral<uint8_t>();
    if (choice == 255) {
      jobs.emplace_back();
      continue;
    }
    jobs.back().push_back(input.ConsumeBytesAsString(choice % 65));
  }
  std::vector<std::vector<std::string_view>> views;
  for (const auto& job : jobs) {
    views.emplace_back(job.begin(), job.end());
    const std::string problem = linecutter_check::Check(views.back());
    if (!problem.empty()) {
      std::fprintf(stderr, "line cutter: %s\n", problem.c_str());
      std::abort();
    }
  }
  const std::string problem = linecutter_check::CheckJobs(views);
  if (!problem.empty()) {
    std::fprintf(stderr, "line cutter: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
