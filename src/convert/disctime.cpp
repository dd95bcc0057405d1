/*
 * Turns byte and sector counts into a disc time and the log's text for it, and works out a job's
 * remaining seconds and a track's clock text. Bytes are first rounded up to sectors; the sector
 * count then gives both the clock and the two CD-R flags that DiscTimeText reads. No state is kept
 * between calls.
 */
#include "convert/disctime.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace convertjob {

std::uint64_t SectorsOf(std::uint64_t bytes, std::uint64_t sectorBytes) {
  if (sectorBytes == 0) sectorBytes = kRawSectorBytes;
  // Adding sectorBytes - 1 before dividing could wrap near the 64-bit limit; the remainder test
  // cannot. 4,705 bytes at 2,352 give 2 + 1 = 3.
  return bytes / sectorBytes + (bytes % sectorBytes != 0 ? 1 : 0);
}

DiscTime DiscTimeOfBin(std::uint64_t binBytes, std::uint64_t sectorBytes) {
  return DiscTimeOfSectors(SectorsOf(binBytes, sectorBytes));
}

DiscTime DiscTimeOfSectors(std::uint64_t sectors) {
  DiscTime t;
  t.sectors = sectors;
  // Whole seconds, a started one counted.
  const std::uint64_t seconds = t.sectors / 75 + (t.sectors % 75 != 0 ? 1 : 0);
  const std::uint64_t minutes = seconds / 60;
  t.minutes = minutes > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                    : static_cast<int>(minutes);
  t.seconds = static_cast<int>(seconds % 60);
  // Compared in sectors, not by the rounded clock: 359,999 sectors read 80:00 and still fit.
  t.fits74 = t.sectors <= kSectors74;
  t.fits80 = t.sectors <= kSectors80;
  return t;
}

namespace {

std::string Grouped(std::uint64_t n) {
  // Appended a digit at a time: GCC 12 at -O2 takes an insert() into a short
  // string for an overlapping copy (-Wrestrict).
  const std::string digits = std::to_string(n);
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 56550 gets one at i = 2.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

}  // namespace

std::string DiscTimeText(const DiscTime& time) {
  char clock[32];
  std::snprintf(clock, sizeof clock, "%d:%02d", time.minutes, time.seconds);
  std::string text = "Disc time: ";
  text += clock;
  text += " (" + Grouped(time.sectors) + (time.sectors == 1 ? " sector)." : " sectors).");
  // What exceeds 80 minutes exceeds 74 too, so the larger limit is tested first and one sentence
  // is added at most.
  if (!time.fits80) text += " It does not fit an 80-minute CD-R (" + Grouped(kSectors80) + " sectors).";
  else if (!time.fits74) text += " It does not fit a 74-minute CD-R (" + Grouped(kSectors74) + " sectors).";
  return text;
}

std::optional<double> SecondsLeft(double fraction, double secondsSpent) {
  // A NaN fraction fails this test and is caught by the negated comparison below.
  if (fraction >= 1) return 0.0;
  // Too early to tell: less than 1% done or under a second spent.
  if (!(secondsSpent >= 1) || !std::isfinite(secondsSpent) || !(fraction >= 0.01)) return std::nullopt;
  // 30 seconds spent at 0.25 leave 30 × 0.75 / 0.25 = 90.
  return secondsSpent * (1 - fraction) / fraction;
}

}  // namespace convertjob

namespace convertplan {

std::string Clock(double seconds) {
  // Rounded before the split, so 59.6 gives 1:00 and not 0:60; negative values and NaN give 0:00.
  const long long total = seconds > 0 ? std::llround(seconds) : 0;
  const long long h = total / 3600;
  const long long m = (total / 60) % 60;
  const long long s = total % 60;
  char text[48];
  if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  else std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  return text;
}

}  // namespace convertplan
