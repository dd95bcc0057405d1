// The order of a plan's conversions and images side by side.
//
// Input: bytes read as a machine (cores, cores a conversion, images on one
// runner or not), a plan (discs, then conversions: the discs each goes on,
// ready or not) and an order of events (which running task ends next, and
// whether it fails).
//  - Never more tasks run than the slots, never more than one image where
//    they share a runner; the slots are at least 1 and at most the cores.
//  - An image never starts before every conversion on its disc is done; a
//    ready conversion never starts; nothing starts after a failure.
//  - Every task starts at most once, and exactly once when nothing fails:
//    the run always finishes (no deadlock), with every task done.
//  - The fraction done stays within [0, 1]; that of the tasks done never
//    goes back while nothing fails, and is 1 at a good end.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "convert/schedule.h"
#include "input_reader.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "schedule: %s\n", what);
  std::abort();
}

using fuzzinput::Reader;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using schedule::Kind;
  using schedule::Status;
  using schedule::Task;
  Reader in(data, size);
  const int cores = static_cast<int>(in.Take(1)) - 8;  // also none and fewer
  const double perConversion = static_cast<double>(in.Take(1)) / 16.0;
  const bool oneImage = in.Take(1) % 2 == 0;
  const int slots = schedule::Slots(cores, perConversion);
  if (slots < 1 || slots > (cores < 1 ? 1 : cores)) Fail("slots out of range");

  schedule::Work work;
  const std::size_t discs = in.Take(1) % 9;
  work.images.resize(discs);
  for (schedule::Image& image : work.images) image.seconds = in.Take(1);
  const std::size_t count = in.Take(1) % 40;
  for (std::size_t i = 0; i < count; ++i) {
    schedule::Conversion c;
    const std::uint32_t on = in.Take(1);
    // Most go on one disc; some on two, some on none (a disc past the plan's).
    if (discs > 0) c.discs.push_back(on % discs);
    if (on % 7 == 0) c.discs.push_back(on % (discs + 2));
    c.ready = in.Take(1) % 4 == 0;
    c.seconds = in.Take(1);
    work.conversions.push_back(c);
  }

  schedule::Schedule s(work, {.slots = slots, .oneImageAtATime = oneImage});
  std::vector<int> starts(count + discs, 0);
  const auto slot = [&](Task t) { return t.kind == Kind::Image ? count + t.index : t.index; };
  std::vector<Task> running;
  bool failed = false;
  double last = 0;
  for (;;) {
    const std::vector<Task> now = s.StartNow();
    if (failed && !now.empty()) Fail("a start after a failure");
    for (const Task& t : now) {
      if (t.kind == Kind::Image ? t.index >= discs : t.index >= count) Fail("no such task");
      if (++starts[slot(t)] > 1) Fail("a task started twice");
      if (t.kind == Kind::Conversion && work.conversions[t.index].ready) Fail("a ready conversion started");
      if (t.kind == Kind::Image)
        for (std::size_t i = 0; i < count; ++i)
          for (std::size_t d : work.conversions[i].discs)
            if (d == t.index && s.StatusOf({Kind::Conversion, i}) != Status::Done) Fail("an image before its disc");
      if (s.StatusOf(t) != Status::Running) Fail("a started task not running");
      running.push_back(t);
    }
    if (static_cast<int>(running.size()) != s.Running()) Fail("running count");
    if (s.Running() > slots) Fail("more running than slots");
    int images = 0;
    for (const Task& t : running) images += t.kind == Kind::Image ? 1 : 0;
    if (oneImage && images > 1) Fail("two images at once");

    std::vector<schedule::Progress> progress;
    progress.reserve(running.size());
    for (const Task& t : running) progress.push_back({t, static_cast<double>(in.Take(1)) / 255.0});
    const double fraction = s.FractionDone(progress);
    if (!(fraction >= 0 && fraction <= 1)) Fail("fraction out of range");
    const double settled = s.FractionDone({});  // the tasks done only
    if (!failed && settled < last) Fail("the fraction done went back");
    last = settled;

    if (running.empty()) break;
    const std::size_t pick = in.Take(1) % running.size();
    const bool ok = !in.More() || in.Take(1) != 0xff;  // a failure now and then
    s.Ended(running[pick], ok);
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(pick));
    if (!ok) failed = true;
    if (s.Stopped() != failed) Fail("stopped");
  }
  if (!s.Finished()) Fail("a run that did not finish");
  if (!failed) {
    for (std::size_t i = 0; i < count; ++i)
      if (starts[i] != (work.conversions[i].ready ? 0 : 1)) Fail("a conversion not started once");
    for (std::size_t d = 0; d < discs; ++d)
      if (starts[count + d] != 1) Fail("an image not started once");
    if (s.FractionDone({}) != 1.0) Fail("a good end not wholly done");
  }
  return 0;
}
