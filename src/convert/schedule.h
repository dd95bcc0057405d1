#pragma once
// The order of a plan's conversions and images when they run side by side:
// after every event the step driver asks what starts now. Plain C++, no Qt.
// Make bin's run does not use it yet: it still converts one file after
// another.
//
// The rule:
// - Slots, the tasks that run at once, each on a runner of its own:
//   max(1, floor(cores / cores per conversion)), never more than the cores.
//   One ffmpeg converting to VCD keeps about 4.8 cores busy on a machine of
//   15 (its encoder's, decoder's and scaler's threads; the other cores stand
//   idle) and 1.5 of 2 on a small one, where it fills most of the machine
//   alone. With kCoresPerConversion = 4.8: one slot up to 9 cores, 2 from
//   10, 3 on 15 and 16, 13 on 64. A further conversion starts only where a
//   whole conversion's cores would stand idle, so the conversions do not
//   slow each other, and on 2 cores the plan runs one after another.
// - The work: the conversions in the plan's order (disc 1's first), whole
//   files and the parts of a cut film, each with the discs its output goes
//   on; a ready file or a reused conversion is done from the start and
//   takes no slot. Each disc's image needs every conversion on its disc
//   done; the images need nothing of each other.
// - Images first: an image is cheap input and output next to a
//   conversion, so a free slot goes to the images whose discs are complete
//   (in disc order; one at a time where they share one image runner), then
//   to the waiting conversions in the plan's order.
// - A failure stops everything new: nothing further starts; the tasks that
//   run end as they will.

#include <cstddef>
#include <vector>

#include "convert/discplan.h"

namespace schedule {

// The cores one conversion keeps busy, measured on a machine of 15 cores.
inline constexpr double kCoresPerConversion = 4.8;

// The slots of a machine of `cores` (the caller's count, at least 1 taken)
// where one conversion keeps `coresPerConversion` busy (not above 0: the
// measured kCoresPerConversion).
int Slots(int cores, double coresPerConversion = kCoresPerConversion);

struct Conversion {
  std::vector<std::size_t> discs;  // the discs (0-based) its output goes on
  bool ready = false;              // a ready file or a reused conversion
  double seconds = 0;              // its length: its weight in the progress
};

struct Image {
  double seconds = 0;  // its weight in the progress
};

struct Work {
  std::vector<Conversion> conversions;  // in the plan's order
  std::vector<Image> images;            // one a disc, in disc order
};

// The work of a plan: each part of a file on a disc is a conversion of its
// own (a whole file, or a part of a cut film), ready where `convert[file]`
// is false (a ready file or a reused conversion; a file past its end is
// ready); its weight is its length. Each disc has its image, of no weight.
Work WorkOf(const discplan::Plan& plan, const std::vector<bool>& convert);

struct Limits {
  int slots = 1;                // Slots()
  bool oneImageAtATime = true;  // the images share one image runner
};

enum class Kind { Conversion, Image };

struct Task {
  Kind kind = Kind::Conversion;
  std::size_t index = 0;  // into Work::conversions or Work::images
  friend bool operator==(const Task&, const Task&) = default;
};

enum class Status { Waiting, Running, Done, Failed };

// How far a running task is (a conversion: ffmpeg's progress), 0 to 1.
struct Progress {
  Task task;
  double fraction = 0;
};

class Schedule {
 public:
  Schedule(Work work, Limits limits);

  // The tasks to start now, images first, then conversions, each in the
  // plan's order; they count as running from here. Nothing after a
  // failure; never more than the free slots.
  std::vector<Task> StartNow();
  // A running task has ended (anything else is ignored).
  void Ended(Task task, bool ok);

  Status StatusOf(Task task) const;
  int Running() const;
  bool Stopped() const { return failed_; }  // a task failed
  // Nothing runs and nothing more will start.
  bool Finished() const;
  // Every conversion on the disc is done.
  bool DiscReady(std::size_t disc) const;
  const Work& work() const { return work_; }

  // The plan's fraction done, weighted by the tasks' seconds: a done task
  // whole, a running one by its fraction in `running`, the rest nothing.
  // Ready and reused conversions are no work and weigh nothing. Where all
  // the work weighs nothing, each task weighs the same; a plan of no work is done.
  double FractionDone(const std::vector<Progress>& running) const;

 private:
  Status& StatusRef(Task task);

  Work work_;
  Limits limits_;
  std::vector<Status> conversions_, images_;
  bool failed_ = false;
};

}  // namespace schedule
