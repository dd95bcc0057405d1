#pragma once
// The planner of the sets of discs and the fitted bit rate: what a list that
// does not fit one disc becomes before anything runs. Plain C++, no Qt.
// Make bin's steps plan with it, and the question shows its plans.
//
// Three answers:
// - Split onto discs: as few discs as the list needs, in the list's order.
//   The fewest discs are what filling each disc to the brim gives (cutting
//   a file wherever a disc is full). Then, disc by disc, the disc ends at
//   the LAST file boundary after which the rest still fits the discs left,
//   so that whole files stay whole wherever the list can be cut between
//   files. Where no file boundary will do, the file at the brim is cut: a
//   file that fits a disc at the brim (the disc filled), a file longer than
//   a disc at its balanced point: the rest of the file from this disc on,
//   divided by the number of discs that rest takes, so that a film alone
//   on its discs gets parts of equal length (a 2-hour VCD film on
//   80-minute discs: 60 + 60 minutes, to the millisecond), moved only as
//   far as the fewest discs require.
//   Each cut inside a file has a window, at most a minute either side of
//   its point, for the later search of a scene change on that stretch
//   only. It leaves neither part empty, and its distance from the point is
//   halved until every disc fits with ANY cut found in its windows (each
//   disc is checked with its first cut at the start of its window and its
//   last at the end). CutAt takes the found cuts back: one inside its
//   window is used, any other (or none) leaves the point.
// - Fit on one disc (SVCD and HQVCD; VCD's bit rate is fixed by the
//   standard): the converted files' video bit rate, in whole kbit/s, the
//   highest at which the image as ffmpeg's muxer writes it (the streams'
//   bits and 1.25 % of pack headers, in 2,324-byte packs) stays at or under
//   98.5 % of the capacity (the middle of the 3 % below it, room for the
//   encoder's drift) and the estimate below stays on the disc, never above
//   the format's ffmpeg maxrate (2,516 kbit/s, under the standard's 2,600)
//   and never below the floor (kFloorBitsPerPixel). Aimed with the estimate
//   itself, which is about 1.4 % above what the muxer writes, a fitted
//   image came out at about 97.1 % of the disc.
//   Ready files keep their size; a list that does not fit at the floor is
//   refused.
// - One image anyway: one disc of the whole list, as Make bin makes today.
//
// The estimate is the step driver's: the pause and the image's own sectors
// (kPauseSectors + kImageSectors) per disc, kTrackSectors per track, a
// converted track at the format's sectorsPerSecond (at the format's own
// video bit rate; at another rate v, sectorsPerSecond × (v + 224,000) /
// (default + 224,000): the MP2 sound's fixed 224 kbit/s and the packs'
// overhead scale with the stream), a ready file by its size in packs of
// kPackBytes, a part of it in proportion to its length. Times are whole
// milliseconds (a duration rounded to the nearest); a started sector counts.
//
// A set of N > 1 discs: disc k is `<output base>-<k>of<N>` (.cue/.bin), its
// album id the volume label cut to 16 bytes (INFO.VCD's field; vcdimager
// truncates longer ones with a warning), its volume label the label cut so
// that "_<k>OF<N>" (just "<k>OF<N>" for an empty label) fits the ISO 9660
// volume id's 32 bytes. Cuts keep whole UTF-8 characters. One disc keeps
// today's name and label exactly and gets no album options.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/disctime.h"
#include "convert/formats.h"
#include "convert/image.h"
#include "convert/target.h"

namespace discplan {

// The CD-R sizes and their capacities (ATIP lead-out starts, the pause
// included), as recorders report them for 74, 80, 90 and 99-minute blanks.
enum class DiscSize { Minutes74, Minutes80, Minutes90, Minutes99 };
inline constexpr std::uint64_t kSectors90 = convertjob::AtipSectors(89, 59, 74);
inline constexpr std::uint64_t kSectors99 = convertjob::AtipSectors(99, 59, 74);
std::uint64_t Capacity(DiscSize size);

enum class Answer { Split, Fit, OneImage };

// The floor of a fitted picture: about 0.116 bit a pixel, 800 kbit/s for
// an SVCD's 480x576 at 25 frames/s (and for 480x480 at 29.97, the same
// pixels a second): a film of about 100 minutes still fits one 80-minute
// disc. Below it MPEG-2 at this size breaks into blocks on motion and dark
// gradients, and a longer film is better on two discs.
inline constexpr std::int64_t kFloorBitRate = 800000;  // at 480x576, 25 frames/s
// The sound of every converted file: MP2 at 224 kbit/s (ffmpeg's -b:a).
inline constexpr std::int64_t kSoundBitRate = 224000;
// A scene change is looked for at most this far either side of a cut.
inline constexpr std::int64_t kCutReachMs = 60000;

struct File {
  bool convert = false;     // converted first; else a ready MPEG file
  double seconds = 0;       // its length (0 when unknown: it is never cut)
  std::uint64_t bytes = 0;  // a ready file's size
};

struct Request {
  std::vector<File> files;
  imagejob::DiscFormat format = imagejob::DiscFormat::Vcd2;
  convertjob::TvSystem system = convertjob::TvSystem::Pal;
  DiscSize size = DiscSize::Minutes80;
  Answer answer = Answer::Split;
  std::string outputBase;  // imagejob::OutputName::base
  std::string volumeLabel;
  std::uint64_t capacity = 0;  // 0: the disc size's; tests set a small one
};

// The request's capacity: its own where it sets one, else its size's.
std::uint64_t CapacityOf(const Request& request);

// The stretch [startMs, endMs) of a file on a disc.
struct Part {
  std::size_t file = 0;
  std::int64_t startMs = 0, endMs = 0;
  bool whole = false;  // the whole file
};

// A cut inside a file: its planned point and the window for the scene
// search, fromMs <= pointMs <= toMs.
struct CutWindow {
  std::size_t file = 0;
  std::int64_t pointMs = 0, fromMs = 0, toMs = 0;
};

struct Disc {
  std::vector<Part> parts;
  std::uint64_t sectors = 0;  // estimated, the pause included
  std::string base;           // the output base of its .cue/.bin
  std::string label;          // --iso-volume-label
  std::string albumId;        // --info-album-id, with count > 1
  int number = 1, count = 1;  // --volume-number, --volume-count
};

struct Plan {
  enum class Kind {
    Discs,          // the discs below
    FitNotOffered,  // Fit on VCD
    DoesNotFit,     // Fit: not even at the floor
    FileTooLong,    // Split: a file of unknown length longer than a disc
  };
  Kind kind = Kind::Discs;
  std::size_t file = 0;  // with FileTooLong
  std::vector<Disc> discs;
  std::vector<CutWindow> cuts;    // in the list's order, one per cut
  std::int64_t videoBitRate = 0;  // bit/s of the converted files' picture
  std::int64_t floorBitRate = 0;  // with Fit: the floor at the disc's frame
  std::uint64_t capacity = 0;
};

Plan PlanDiscs(const Request& request);

// The plan with the cuts found: found[i] for plan.cuts[i] (missing ones and
// those outside their window keep the point).
Plan CutAt(const Request& request, const Plan& plan, const std::vector<std::optional<std::int64_t>>& found);

// A converted stretch's sectors at `videoBitRate` (0: the format's own).
std::uint64_t ConvertedSectors(imagejob::DiscFormat format, std::int64_t ms, std::int64_t videoBitRate = 0);

// vcdimager's command line of a disc: today's (ImageCommandLine) with the
// disc's output base and label, and with the album options when the set
// has more than one disc. `choices.inputList` is the disc's input list.
std::string DiscCommandLine(imagejob::ImageChoices choices, const Disc& disc);

}  // namespace discplan
