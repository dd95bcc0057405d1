// The plan of a list onto discs, and the plan with the cuts found.
//
// Input: bytes read as a request (format, disc size, answer, a capacity
// that is the size's or a small one, a label, then files: converted or
// ready, a length and a size) and the cuts found (one value per cut).
//  - Planning never crashes and never throws.
//  - A plan of discs covers the whole list in its order: each file's
//    parts follow each other on the discs, from its start to its end,
//    without a gap or an overlap, none empty.
//  - Split: every disc fits, also with the cuts found anywhere (inside
//    their windows or not); a cut's window holds its point and stays
//    inside the file; the discs are numbered 1..N with their names and
//    labels within the ISO 9660 and INFO.VCD limits.
//  - Fit: one disc that fits, at a rate between the floor and the
//    format's maximum; only for SVCD-like formats.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "convert/discplan.h"
#include "input_reader.h"

namespace {

// The request and the plan being checked, told when a check fails.
const discplan::Request* gRequest = nullptr;
const discplan::Plan* gPlan = nullptr;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "discplan: %s\n", what);
  if (gRequest != nullptr) {
    std::fprintf(stderr, "format %d size %d answer %d capacity %llu\n", static_cast<int>(gRequest->format),
                 static_cast<int>(gRequest->size), static_cast<int>(gRequest->answer),
                 static_cast<unsigned long long>(gRequest->capacity));
    for (const discplan::File& f : gRequest->files)
      std::fprintf(stderr, "  file convert %d seconds %.1f bytes %llu\n", f.convert ? 1 : 0, f.seconds,
                   static_cast<unsigned long long>(f.bytes));
  }
  if (gPlan != nullptr)
    for (const discplan::Disc& d : gPlan->discs) {
      std::fprintf(stderr, "  disc %d sectors %llu:", d.number, static_cast<unsigned long long>(d.sectors));
      for (const discplan::Part& p : d.parts)
        std::fprintf(stderr, " %zu[%lld,%lld)", p.file, static_cast<long long>(p.startMs),
                     static_cast<long long>(p.endMs));
      std::fprintf(stderr, "\n");
    }
  std::abort();
}

using fuzzinput::Reader;

std::int64_t LengthMs(const discplan::File& f) { return f.seconds > 0 ? std::llround(f.seconds * 1000) : 0; }

void CheckDiscs(const discplan::Request& r, const discplan::Plan& plan, bool mustFit) {
  gRequest = &r;
  gPlan = &plan;
  std::size_t file = 0;  // the part expected next: of this file, from `at`
  std::int64_t at = 0;
  int number = 0;
  for (const discplan::Disc& d : plan.discs) {
    if (d.number != ++number || d.count != static_cast<int>(plan.discs.size())) Fail("disc numbers");
    if (mustFit && d.sectors > plan.capacity) Fail("a disc over its capacity");
    if (d.count > 1 && (d.label.size() > 32 || d.albumId.size() > 16)) Fail("a label over its limit");
    if (d.count > 1 && d.base != r.outputBase + "-" + std::to_string(d.number) + "of" + std::to_string(d.count))
      Fail("a disc's name");
    if (d.count == 1 && (d.base != r.outputBase || d.label != r.volumeLabel)) Fail("the one disc's name");
    for (const discplan::Part& p : d.parts) {
      if (file >= r.files.size() || p.file != file || p.startMs != at) Fail("a gap or an overlap between parts");
      const std::int64_t length = LengthMs(r.files[file]);
      if (length > 0 && (p.endMs <= p.startMs || p.endMs > length)) Fail("an empty or overlong part");
      if (p.whole != (p.startMs == 0 && p.endMs == length)) Fail("whole");
      at = p.endMs;
      if (at >= length) {
        ++file;
        at = 0;
      }
    }
  }
  if (file != r.files.size() || at != 0) Fail("files left out");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  discplan::Request r;
  r.format = static_cast<imagejob::DiscFormat>(in.Take(1) % imagejob::kFormatCount);
  r.system = static_cast<convertjob::TvSystem>(in.Take(1) % 3);
  r.size = static_cast<discplan::DiscSize>(in.Take(1) % 4);
  r.answer = static_cast<discplan::Answer>(in.Take(1) % 3);
  const std::uint32_t small = in.Take(2);
  r.capacity = small % 2 == 0 ? 0 : 700 + small;
  r.outputBase = "disc";
  const std::uint32_t label = in.Take(1) % 40;
  for (std::uint32_t i = 0; i < label; ++i) r.volumeLabel += static_cast<char>(in.Take(1));
  const std::uint32_t count = in.Take(1) % 48;
  for (std::uint32_t i = 0; i < count && in.More(); ++i) {
    discplan::File f;
    f.convert = in.Take(1) % 2 == 0;
    f.seconds = static_cast<double>(in.Take(3)) / 10.0;  // up to about 19 days
    f.bytes = static_cast<std::uint64_t>(in.Take(3)) * 64;
    r.files.push_back(f);
  }
  // Lists of hundreds of discs take long to plan and hold nothing new.
  discplan::Request whole = r;
  whole.answer = discplan::Answer::OneImage;
  const std::uint64_t room = discplan::CapacityOf(r) - 600;
  if (discplan::PlanDiscs(whole).discs.front().sectors / room > 64) return 0;
  const discplan::Plan plan = discplan::PlanDiscs(r);
  if (plan.capacity != discplan::CapacityOf(r)) Fail("capacity");
  if (plan.kind != discplan::Plan::Kind::Discs) {
    if (!plan.discs.empty()) Fail("discs of a plan that cannot be made");
    if (plan.kind == discplan::Plan::Kind::FitNotOffered && imagejob::Traits(r.format).svcdLike) Fail("fit refused");
    return 0;
  }
  if (plan.discs.empty()) Fail("no disc");
  const bool split = r.answer == discplan::Answer::Split, fit = r.answer == discplan::Answer::Fit;
  CheckDiscs(r, plan, split || fit);
  if (fit) {
    if (plan.discs.size() != 1 || !imagejob::Traits(r.format).svcdLike) Fail("fit of more than one disc");
    if (plan.videoBitRate < plan.floorBitRate || plan.videoBitRate > 2516000) Fail("fitted rate out of range");
  }
  if (!split) return 0;
  if (plan.cuts.size() >= plan.discs.size()) Fail("more cuts than disc boundaries");
  std::vector<std::optional<std::int64_t>> found;
  for (const discplan::CutWindow& c : plan.cuts) {
    const std::int64_t length = LengthMs(r.files[c.file]);
    if (!(c.fromMs <= c.pointMs && c.pointMs <= c.toMs && c.fromMs > 0 && c.toMs < length)) Fail("a cut's window");
    const std::uint32_t pick = in.Take(1);
    if (pick % 4 == 0) found.emplace_back();
    else if (pick % 4 == 1) found.emplace_back(c.fromMs);
    else if (pick % 4 == 2) found.emplace_back(c.toMs);
    else found.emplace_back(static_cast<std::int64_t>(in.Take(3)));  // anywhere: outside is ignored
  }
  CheckDiscs(r, discplan::CutAt(r, plan, found), true);
  return 0;
}
