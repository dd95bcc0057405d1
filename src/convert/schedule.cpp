/*
 * Decides which conversions and disc images may start within a fixed number of slots, and how far
 * the whole plan is. WorkOf turns a disc plan into tasks, and Schedule keeps a status for each.
 * The caller drives it: StartNow marks tasks as running and hands them out, Ended records how one
 * went, and StartNow is asked again until Finished. The class runs nothing itself and takes no
 * lock.
 */
#include "convert/schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace schedule {

namespace {

// A weight or a fraction that is a number, within [0, top].
double Clamped(double value, double top) { return std::isfinite(value) ? std::clamp(value, 0.0, top) : 0.0; }

}  // namespace

int Slots(int cores, double coresPerConversion) {
  cores = std::max(cores, 1);
  if (!(coresPerConversion > 0) || !std::isfinite(coresPerConversion)) coresPerConversion = kCoresPerConversion;
  const double slots = std::floor(static_cast<double>(cores) / coresPerConversion);
  // Compared before the cast, as a tiny divisor gives a quotient too large for int. 15 / 4.8 is
  // 3.125, so 3 slots; 4 / 4.8 rounds down to 0 and is raised to 1.
  if (slots >= static_cast<double>(cores)) return cores;
  return std::max(1, static_cast<int>(slots));
}

// A file cut over two discs becomes two conversions, each naming one disc.
Work WorkOf(const discplan::Plan& plan, const std::vector<bool>& convert) {
  Work work;
  for (std::size_t d = 0; d < plan.discs.size(); ++d) {
    for (const discplan::Part& part : plan.discs[d].parts) {
      Conversion c;
      c.discs = {d};
      c.ready = part.file >= convert.size() || !convert[part.file];
      c.seconds = static_cast<double>(std::max<std::int64_t>(part.endMs - part.startMs, 0)) / 1000.0;
      work.conversions.push_back(std::move(c));
    }
    work.images.emplace_back();
  }
  return work;
}

Schedule::Schedule(Work work, Limits limits)
    : work_(std::move(work)),
      limits_(limits),
      conversions_(work_.conversions.size(), Status::Waiting),
      images_(work_.images.size(), Status::Waiting) {
  limits_.slots = std::max(limits_.slots, 1);
  for (std::size_t i = 0; i < conversions_.size(); ++i)
    if (work_.conversions[i].ready) conversions_[i] = Status::Done;
}

// A disc that no conversion names is ready at once; a failed conversion keeps its disc from being
// ready.
bool Schedule::DiscReady(std::size_t disc) const {
  for (std::size_t i = 0; i < conversions_.size(); ++i) {
    const std::vector<std::size_t>& discs = work_.conversions[i].discs;
    if (conversions_[i] != Status::Done && std::find(discs.begin(), discs.end(), disc) != discs.end()) return false;
  }
  return true;
}

int Schedule::Running() const {
  return static_cast<int>(std::count(conversions_.begin(), conversions_.end(), Status::Running) +
                          std::count(images_.begin(), images_.end(), Status::Running));
}

// With 3 slots, one conversion running and one disc complete, two are free: the image takes one
// and the next waiting conversion the other. Tasks are marked as running here, so a second call
// cannot hand them out again.
std::vector<Task> Schedule::StartNow() {
  std::vector<Task> start;
  if (failed_) return start;
  int free = limits_.slots - Running();
  bool imageRuns = std::find(images_.begin(), images_.end(), Status::Running) != images_.end();
  for (std::size_t d = 0; d < images_.size() && free > 0; ++d) {
    if (limits_.oneImageAtATime && imageRuns) break;
    if (images_[d] != Status::Waiting || !DiscReady(d)) continue;
    images_[d] = Status::Running;
    start.push_back({Kind::Image, d});
    imageRuns = true;
    --free;
  }
  for (std::size_t i = 0; i < conversions_.size() && free > 0; ++i) {
    if (conversions_[i] != Status::Waiting) continue;
    conversions_[i] = Status::Running;
    start.push_back({Kind::Conversion, i});
    --free;
  }
  return start;
}

// Does not check the index. Ended asks StatusOf first, which reports Waiting for an index past the
// end, and returns before coming here.
Status& Schedule::StatusRef(Task task) {
  return task.kind == Kind::Image ? images_[task.index] : conversions_[task.index];
}

Status Schedule::StatusOf(Task task) const {
  const std::vector<Status>& of = task.kind == Kind::Image ? images_ : conversions_;
  return task.index < of.size() ? of[task.index] : Status::Waiting;
}

void Schedule::Ended(Task task, bool ok) {
  if (StatusOf(task) != Status::Running) return;
  StatusRef(task) = ok ? Status::Done : Status::Failed;
  if (!ok) failed_ = true;
}

bool Schedule::Finished() const {
  if (Running() > 0) return false;
  // After a failure waiting tasks never start, so the run is over once the running ones have
  // ended.
  if (failed_) return true;
  return std::all_of(conversions_.begin(), conversions_.end(), [](Status s) { return s == Status::Done; }) &&
         std::all_of(images_.begin(), images_.end(), [](Status s) { return s == Status::Done; });
}

double Schedule::FractionDone(const std::vector<Progress>& running) const {
  // Each task that needs a runner: its weight and how far it is.
  std::vector<std::pair<double, double>> shares;
  const auto add = [&](Task task, double seconds) {
    const Status status = StatusOf(task);
    double fraction = status == Status::Done ? 1.0 : 0.0;
    if (status == Status::Running)
      for (const Progress& p : running)
        if (p.task == task) fraction = Clamped(p.fraction, 1.0);
    // The cap keeps the sum finite; a weight that is not a number counts as 0.
    shares.emplace_back(Clamped(seconds, 1e12), fraction);
  };
  for (std::size_t i = 0; i < conversions_.size(); ++i)
    if (!work_.conversions[i].ready) add({Kind::Conversion, i}, work_.conversions[i].seconds);
  for (std::size_t d = 0; d < images_.size(); ++d) add({Kind::Image, d}, work_.images[d].seconds);
  double total = 0;
  for (const auto& share : shares) total += share.first;
  const bool even = !(total > 0);
  if (even) total = static_cast<double>(shares.size());
  if (shares.empty()) return 1.0;
  double done = 0;
  // Weights 60 and 30, the first done and the second half way, give (60 + 15) / 90, about 0.83.
  for (const auto& [seconds, fraction] : shares) done += (even ? 1.0 : seconds) * fraction;
  return std::clamp(done / total, 0.0, 1.0);
}

}  // namespace schedule
