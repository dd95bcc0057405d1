#pragma once
// Disc time: sectors from bytes, the CD-R limits, the time of an image and
// its text, the time of a track (Clock) and the time left of a job.

#include <cstdint>
#include <optional>
#include <string>

namespace convertjob {

// The disc time of an image: its bin file's sectors (2,352 bytes each, or
// 2,336 with vcdimager's --sector-2336) at 75 sectors a second, and whether
// it fits a 74-minute (333,000 sectors) and an 80-minute (359,999 sectors)
// CD-R. The time counts a started second as a whole one.
inline constexpr std::uint64_t kRawSectorBytes = 2352;
// A blank's ATIP gives the start of its lead-out as a time: the disc holds
// that many sectors from 00:00:00, the 150 of the pause before track 1 and
// then the .bin. A 74-minute CD-R's lead-out starts at 74:00:00, an
// 80-minute one's at 79:59:74 (LBA 359,849), as recorders report them.
constexpr std::uint64_t AtipSectors(int minutes, int seconds, int frames) {
  return (static_cast<std::uint64_t>(minutes) * 60 + static_cast<std::uint64_t>(seconds)) * 75 +
         static_cast<std::uint64_t>(frames);
}
inline constexpr std::uint64_t kSectors74 = AtipSectors(74, 0, 0);
inline constexpr std::uint64_t kSectors80 = AtipSectors(79, 59, 74);
struct DiscTime {
  std::uint64_t sectors = 0;
  int minutes = 0, seconds = 0;
  bool fits74 = false, fits80 = false;
};
DiscTime DiscTimeOfBin(std::uint64_t binBytes, std::uint64_t sectorBytes = kRawSectorBytes);
DiscTime DiscTimeOfSectors(std::uint64_t sectors);

// The log's line for it, e.g. "Disc time: 12:34 (56,550 sectors)." and, when
// it is too long, "It does not fit an 80-minute CD-R (359,999 sectors)." or
// "It does not fit a 74-minute CD-R (333,000 sectors)." after it.
std::string DiscTimeText(const DiscTime& time);

// The sectors that `bytes` fill at `sectorBytes` a sector (kRawSectorBytes
// for 0), a started sector counted.
std::uint64_t SectorsOf(std::uint64_t bytes, std::uint64_t sectorBytes);
// vcdimager's --sector-2336: 2,336 bytes of each sector in the .bin.
inline constexpr std::uint64_t kSector2336Bytes = 2336;

// The seconds left of a job `fraction` (0..1) done after `secondsSpent`: 0
// once it is done; else only with at least a second spent and 1% done
// (earlier tells too little), the time spent so far for what is done,
// spread over the rest.
std::optional<double> SecondsLeft(double fraction, double secondsSpent);

}  // namespace convertjob

namespace convertsteps {

// The sectors before the first track that the .bin lacks (two seconds).
inline constexpr std::uint64_t kPauseSectors = 150;
// What vcdimager adds to the tracks' own sectors, measured: the ISO track
// and its pause, and per track its pause and margins.
inline constexpr std::uint64_t kImageSectors = 450;
inline constexpr std::uint64_t kTrackSectors = 225;
// An MPEG track's sectors: one pack of 2,324 bytes per Form 2 sector.
inline constexpr std::uint64_t kPackBytes = 2324;

}  // namespace convertsteps

namespace convertplan {

// "0:07", "12:34", "1:02:03".
std::string Clock(double seconds);

}  // namespace convertplan
