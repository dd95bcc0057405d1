#include "convert/discplan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "convert/names.h"

namespace discplan {

namespace {

using convertsteps::kImageSectors;
using convertsteps::kPackBytes;
using convertsteps::kPauseSectors;
using convertsteps::kTrackSectors;

constexpr std::uint64_t kDiscSectors = kPauseSectors + kImageSectors;
constexpr std::size_t kVolumeIdBytes = 32;  // ISO 9660's volume id
constexpr std::size_t kAlbumIdBytes = 16;   // INFO.VCD's album id
constexpr int kStuck = std::numeric_limits<int>::max();

// "2040k" -> 2,040,000; "0" -> 0.
std::int64_t BitRateOf(std::string_view text) {
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return text.ends_with('k') ? value * 1000 : value;
}

std::int64_t Milliseconds(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0 || seconds >= 1e7) return 0;
  return std::llround(seconds * 1000);
}

// A place in the list: a file and a time in it; the end of a file is the
// start of the next.
struct Pos {
  std::size_t file = 0;
  std::int64_t ms = 0;
  bool operator==(const Pos&) const = default;
};

// What ffmpeg's SVCD muxer writes of a converted file: its picture and its
// sound in packs of kPackBytes, 1.25 % more than the streams' own bits
// (measured with Debian's ffmpeg 5.1 on a grainy 480x576 picture from
// 1,000 to 2,516 kbit/s: 1.16 % to 1.27 %; the encoder kept its -b:v within
// 0.2 %). The format's sectorsPerSecond, the step driver's, is about 1.4 %
// above it (125 against 123.3 at 2,040 kbit/s).
constexpr std::uint64_t kMuxedNum = 81, kMuxedDen = 80;

// The list's sectors: a stretch of a file costs ceil(length * num / den).
// `muxed`: a converted file as the muxer writes it, not as the step driver
// reckons it.
class Estimate {
 public:
  Estimate(const Request& request, std::int64_t videoBitRate, bool muxed = false) : capacity_(CapacityOf(request)) {
    const imagejob::FormatTraits& traits = imagejob::Traits(request.format);
    const std::int64_t own = BitRateOf(traits.videoBitRate);
    for (const File& f : request.files) {
      Rate r;
      r.ms = Milliseconds(f.seconds);
      if (f.convert) {
        const auto bits = static_cast<std::uint64_t>((videoBitRate > 0 ? videoBitRate : own) + kSoundBitRate);
        if (muxed) {
          r.num = bits * kMuxedNum;
          r.den = std::uint64_t{kPackBytes} * 8 * kMuxedDen * 1000;
        } else {
          r.num = static_cast<std::uint64_t>(traits.sectorsPerSecond) * bits;
          r.den = static_cast<std::uint64_t>(own + kSoundBitRate) * 1000;
        }
        r.whole = Sectors(r, r.ms);
      } else {
        r.whole = convertjob::SectorsOf(f.bytes, kPackBytes);
        r.num = r.whole;
        r.den = r.ms > 0 ? static_cast<std::uint64_t>(r.ms) : 1;
      }
      files_.push_back(r);
    }
  }

  std::size_t Count() const { return files_.size(); }
  std::int64_t Length(std::size_t file) const { return files_[file].ms; }
  std::uint64_t Room() const { return capacity_ > kDiscSectors ? capacity_ - kDiscSectors : 0; }
  Pos End() const { return {files_.size(), 0}; }
  Pos Normal(Pos p) const {
    while (p.file < files_.size() && p.ms >= files_[p.file].ms && files_[p.file].ms > 0) p = {p.file + 1, 0};
    return p;
  }

  // The sectors of [from, to) of a file, its track's own not included.
  std::uint64_t Of(std::size_t file, std::int64_t from, std::int64_t to) const {
    const Rate& r = files_[file];
    if (r.ms == 0 || (from == 0 && to >= r.ms)) return r.whole;
    return Sectors(r, to - from);
  }
  // The longest stretch of a file from `from` whose sectors are at most
  // `sectors`.
  std::int64_t Longest(std::size_t file, std::int64_t from, std::uint64_t sectors) const {
    const Rate& r = files_[file];
    const std::int64_t left = r.ms - from;
    if (r.num == 0) return left;
    const auto most = static_cast<std::int64_t>(sectors * r.den / r.num);
    return std::min(left, most);
  }
  bool LongerThanADisc(std::size_t file) const { return Of(file, 0, Length(file)) + kTrackSectors > Room(); }

  // How far one disc reaches from `p`, with `room` sectors for its tracks.
  Pos Brim(Pos p, std::uint64_t room) const {
    p = Normal(p);
    while (p.file < files_.size()) {
      const std::uint64_t cost = Of(p.file, p.ms, Length(p.file)) + kTrackSectors;
      if (cost <= room) {
        room -= cost;
        p = {p.file + 1, 0};
        continue;
      }
      if (Length(p.file) == 0 || room <= kTrackSectors) return p;
      const std::int64_t length = Longest(p.file, p.ms, room - kTrackSectors);
      return length > 0 ? Pos{p.file, p.ms + length} : p;
    }
    return p;
  }
  // The discs that the list from `p` to `end` takes, each filled to the
  // brim; the first with `room`. kStuck when something fits no disc.
  int Need(Pos p, Pos end, std::uint64_t room) const {
    p = Normal(p);
    end = Normal(end);
    int discs = 0;
    while (Before(p, end)) {
      const Pos q = Brim(p, room);
      if (q == p) {
        if (room == Room()) return kStuck;
        room = Room();  // nothing more on the first disc
        continue;
      }
      p = q;
      room = Room();
      ++discs;
    }
    return discs;
  }
  int Need(Pos p) const { return Need(p, End(), Room()); }

  // A disc's sectors from `from` to `to`.
  std::uint64_t SectorsOn(Pos from, Pos to) const {
    std::uint64_t sectors = kDiscSectors;
    for (from = Normal(from); Before(from, Normal(to)); from = Pos{from.file + 1, 0}) {
      const std::int64_t end = to.file == from.file ? to.ms : Length(from.file);
      sectors += Of(from.file, from.ms, end) + kTrackSectors;
    }
    return sectors;
  }

  static bool Before(Pos a, Pos b) { return a.file < b.file || (a.file == b.file && a.ms < b.ms); }

 private:
  struct Rate {
    std::int64_t ms = 0;
    std::uint64_t num = 0, den = 1, whole = 0;
  };
  static std::uint64_t Sectors(const Rate& r, std::int64_t ms) {
    if (ms <= 0) return 0;
    const std::uint64_t n = static_cast<std::uint64_t>(ms) * r.num;
    return n / r.den + (n % r.den != 0 ? 1 : 0);
  }
  std::uint64_t capacity_;
  std::vector<Rate> files_;
};

// `text` cut to at most `bytes`, whole UTF-8 characters kept.
std::string Fitted(const std::string& text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    char32_t codePoint = 0;
    std::size_t length = convertjob::DecodeUtf8(std::string_view(text).substr(end), codePoint);
    if (length == 0) length = 1;
    if (end + length > bytes) break;
    end += length;
  }
  return text.substr(0, end);
}

// The discs between the boundaries, with their names.
std::vector<Disc> DiscsOf(const Request& request, const Estimate& estimate, const std::vector<Pos>& bounds) {
  std::vector<Disc> discs;
  const int count = static_cast<int>(bounds.size()) - 1;
  for (int k = 0; k < count; ++k) {
    Disc d;
    const Pos from = estimate.Normal(bounds[static_cast<std::size_t>(k)]);
    const Pos to = estimate.Normal(bounds[static_cast<std::size_t>(k) + 1]);
    for (Pos p = from; Estimate::Before(p, to); p = Pos{p.file + 1, 0}) {
      Part part;
      part.file = p.file;
      part.startMs = p.ms;
      part.endMs = to.file == p.file ? to.ms : estimate.Length(p.file);
      part.whole = part.startMs == 0 && part.endMs == estimate.Length(p.file);
      d.parts.push_back(part);
    }
    d.sectors = estimate.SectorsOn(from, to);
    d.number = k + 1;
    d.count = count;
    if (count == 1) {
      d.base = request.outputBase;
      d.label = request.volumeLabel;
    } else {
      const std::string number = std::to_string(d.number) + "of" + std::to_string(count);
      std::string suffix = std::to_string(d.number) + "OF" + std::to_string(count);
      if (!request.volumeLabel.empty()) suffix.insert(0, 1, '_');
      d.base = request.outputBase + "-" + number;
      d.label = Fitted(request.volumeLabel, kVolumeIdBytes - std::min(suffix.size(), kVolumeIdBytes)) + suffix;
      d.albumId = Fitted(request.volumeLabel, kAlbumIdBytes);
    }
    discs.push_back(std::move(d));
  }
  return discs;
}

std::int64_t FloorAt(imagejob::DiscFormat format, convertjob::TvSystem system) {
  const convertjob::Target t = convertjob::TargetFor(format, system);
  std::int64_t num = 25, den = 1;
  if (const std::size_t slash = t.rate.find('/'); slash != std::string::npos) {
    num = BitRateOf(std::string_view(t.rate).substr(0, slash));
    den = BitRateOf(std::string_view(t.rate).substr(slash + 1));
  } else {
    num = BitRateOf(t.rate);
  }
  // kFloorBitRate at 480x576 and 25 frames/s, in proportion to the pixels
  // a second; up to a whole kbit/s.
  const std::int64_t bits = kFloorBitRate * t.width * t.height * num;
  const std::int64_t kbit = den * 480 * 576 * 25 * 1000;
  return (bits / kbit + (bits % kbit != 0 ? 1 : 0)) * 1000;
}

Plan Fit(const Request& request) {
  Plan plan;
  plan.capacity = CapacityOf(request);
  const imagejob::FormatTraits& traits = imagejob::Traits(request.format);
  if (!traits.svcdLike) {
    plan.kind = Plan::Kind::FitNotOffered;
    return plan;
  }
  plan.floorBitRate = FloorAt(request.format, request.system);
  const std::int64_t most = std::min(traits.maxVideoBitRate, BitRateOf(traits.maxRate)) / 1000;
  const std::uint64_t target = plan.capacity - plan.capacity * 15 / 1000;
  const auto whole = [&](std::int64_t kbits, bool muxed) {
    const Estimate estimate(request, kbits * 1000, muxed);
    return estimate.SectorsOn({0, 0}, estimate.End());
  };
  // The image that the muxer writes at the target, and the step driver's
  // estimate on the disc.
  const auto fits = [&](std::int64_t kbits) {
    return whole(kbits, true) <= target && whole(kbits, false) <= plan.capacity;
  };
  std::int64_t low = plan.floorBitRate / 1000;
  if (whole(low, false) > plan.capacity) {
    plan.kind = Plan::Kind::DoesNotFit;
    return plan;
  }
  // The highest rate that fits; the floor when only it fits.
  std::int64_t high = most;
  if (fits(high)) low = high;
  while (low < high) {
    const std::int64_t mid = low + (high - low + 1) / 2;
    if (fits(mid)) low = mid;
    else high = mid - 1;
  }
  plan.videoBitRate = low * 1000;
  const Estimate estimate(request, plan.videoBitRate);
  plan.discs = DiscsOf(request, estimate, {{0, 0}, estimate.End()});
  return plan;
}

// The windows of the cuts: a minute either side, inside the middle halves
// of the two parts, then narrowed until each disc fits with its first cut
// at its window's start and its last at its window's end.
void Windows(const Estimate& estimate, const std::vector<Pos>& bounds, const std::vector<int>& cutAt,
             std::vector<CutWindow>& cuts, std::uint64_t capacity) {
  for (std::size_t b = 1; b + 1 < bounds.size(); ++b) {
    if (cutAt[b] < 0) continue;
    CutWindow& c = cuts[static_cast<std::size_t>(cutAt[b])];
    const Pos before = bounds[b - 1], after = estimate.Normal(bounds[b + 1]);
    const std::int64_t a = before.file == c.file ? before.ms : 0;
    const std::int64_t z = after.file == c.file ? after.ms : estimate.Length(c.file);
    c.fromMs = std::min(c.pointMs, std::max(c.pointMs - kCutReachMs, a + 1));
    c.toMs = std::max(c.pointMs, std::min(c.pointMs + kCutReachMs, z - 1));
  }
  for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
    CutWindow* first = cutAt[k] >= 0 ? &cuts[static_cast<std::size_t>(cutAt[k])] : nullptr;
    CutWindow* last = cutAt[k + 1] >= 0 ? &cuts[static_cast<std::size_t>(cutAt[k + 1])] : nullptr;
    for (;;) {
      const Pos from = first ? Pos{first->file, first->fromMs} : bounds[k];
      const Pos to = last ? Pos{last->file, last->toMs} : bounds[k + 1];
      if (estimate.SectorsOn(from, to) <= capacity) break;
      if ((!first || first->fromMs == first->pointMs) && (!last || last->toMs == last->pointMs)) break;
      if (first) first->fromMs = first->pointMs - (first->pointMs - first->fromMs) / 2;
      if (last) last->toMs = last->pointMs + (last->toMs - last->pointMs) / 2;
    }
  }
}

Plan Split(const Request& request) {
  Plan plan;
  plan.capacity = CapacityOf(request);
  plan.videoBitRate = BitRateOf(imagejob::Traits(request.format).videoBitRate);
  const Estimate estimate(request, 0);
  const int discs = estimate.Need({0, 0});
  if (discs == kStuck) {
    plan.kind = Plan::Kind::FileTooLong;
    Pos p{0, 0};
    for (Pos q = estimate.Brim(p, estimate.Room()); !(q == p); q = estimate.Brim(p, estimate.Room())) p = q;
    plan.file = estimate.Normal(p).file;
    return plan;
  }
  std::vector<Pos> bounds{{0, 0}};
  std::vector<int> cutAt{-1};
  Pos p{0, 0};
  for (int k = 0; k + 1 < discs; ++k) {
    const int left = discs - k - 1;
    const Pos brim = estimate.Brim(p, estimate.Room());
    // The last file boundary after which the rest fits the discs left.
    std::optional<Pos> bound;
    for (std::size_t f = brim.file; f > p.file && !bound; --f)
      if (estimate.Need({f, 0}) <= left) bound = Pos{f, 0};
    if (bound) {
      bounds.push_back(*bound);
      cutAt.push_back(-1);
      p = *bound;
      continue;
    }
    // A cut in the file at the brim, no earlier than the rest allows.
    const std::size_t f = brim.file;
    const std::int64_t start = p.file == f ? p.ms : 0;
    std::int64_t low = start + 1, high = brim.ms;
    while (low < high) {
      const std::int64_t mid = low + (high - low) / 2;
      if (estimate.Need({f, mid}) <= left) high = mid;
      else low = mid + 1;
    }
    std::int64_t point = brim.ms;
    if (estimate.LongerThanADisc(f)) {
      // The rest of the file over the discs it takes from here.
      const std::uint64_t used = estimate.SectorsOn(p, {f, start}) - kDiscSectors;
      const int parts = estimate.Need({f, start}, {f + 1, 0}, estimate.Room() - used);
      const std::int64_t rest = estimate.Length(f) - start;
      if (parts > 0 && parts != kStuck) point = std::clamp(start + (rest + parts / 2) / parts, low, brim.ms);
    }
    CutWindow c;
    c.file = f;
    c.pointMs = c.fromMs = c.toMs = point;
    cutAt.push_back(static_cast<int>(plan.cuts.size()));
    plan.cuts.push_back(c);
    p = {f, point};
    bounds.push_back(p);
  }
  bounds.push_back(estimate.End());
  cutAt.push_back(-1);
  Windows(estimate, bounds, cutAt, plan.cuts, plan.capacity);
  plan.discs = DiscsOf(request, estimate, bounds);
  return plan;
}

}  // namespace

std::uint64_t Capacity(DiscSize size) {
  switch (size) {
    case DiscSize::Minutes74:
      return convertjob::kSectors74;
    case DiscSize::Minutes80:
      return convertjob::kSectors80;
    case DiscSize::Minutes90:
      return kSectors90;
    case DiscSize::Minutes99:
      return kSectors99;
  }
  return convertjob::kSectors80;
}

std::uint64_t CapacityOf(const Request& request) {
  return request.capacity > 0 ? request.capacity : Capacity(request.size);
}

std::uint64_t ConvertedSectors(imagejob::DiscFormat format, std::int64_t ms, std::int64_t videoBitRate) {
  Request request;
  request.format = format;
  request.files.push_back({.convert = true, .seconds = static_cast<double>(ms) / 1000, .bytes = 0});
  const Estimate estimate(request, videoBitRate);
  return estimate.Of(0, 0, ms);
}

Plan PlanDiscs(const Request& request) {
  if (request.answer == Answer::Fit) return Fit(request);
  if (request.answer == Answer::Split) return Split(request);
  Plan plan;
  plan.capacity = CapacityOf(request);
  plan.videoBitRate = BitRateOf(imagejob::Traits(request.format).videoBitRate);
  const Estimate estimate(request, 0);
  plan.discs = DiscsOf(request, estimate, {{0, 0}, estimate.End()});
  return plan;
}

Plan CutAt(const Request& request, const Plan& plan, const std::vector<std::optional<std::int64_t>>& found) {
  if (plan.kind != Plan::Kind::Discs || plan.cuts.empty()) return plan;
  Plan cut = plan;
  const Estimate estimate(request, 0);
  std::vector<Pos> bounds{{0, 0}};
  std::size_t next = 0;
  for (std::size_t k = 0; k + 1 < plan.discs.size(); ++k) {
    // The disc ends after its last part: within its file, or after the
    // whole file (one of unknown length too).
    const Part& last = plan.discs[k].parts.back();
    Pos b = last.endMs >= estimate.Length(last.file) ? Pos{last.file + 1, 0} : Pos{last.file, last.endMs};
    b = estimate.Normal(b);
    if (next < plan.cuts.size() && plan.cuts[next].file == b.file && plan.cuts[next].pointMs == b.ms) {
      const CutWindow& c = plan.cuts[next];
      if (next < found.size() && found[next] && *found[next] >= c.fromMs && *found[next] <= c.toMs) b.ms = *found[next];
      cut.cuts[next].pointMs = b.ms;
      ++next;
    }
    bounds.push_back(b);
  }
  bounds.push_back(estimate.End());
  cut.discs = DiscsOf(request, estimate, bounds);
  return cut;
}

std::string DiscCommandLine(imagejob::ImageChoices choices, const Disc& disc) {
  choices.outputBase = disc.base;
  choices.volumeLabel = disc.label;
  if (disc.count > 1) {
    choices.albumId = disc.albumId;
    choices.volumeCount = disc.count;
    choices.volumeNumber = disc.number;
  }
  return imagejob::ImageCommandLine(choices);
}

}  // namespace discplan
