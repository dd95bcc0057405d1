#pragma once
// A disc's menu and chapters: what the question adds to a VCD 2.0, SVCD or
// HQVCD, the menu's pages and where their parts are drawn, the chapters'
// entry points, the thumbnails' and stills' ffmpeg lines, and the XML
// description that vcdxbuild builds the image from. Plain C++, no Qt.
//
// The disc a menu makes: each page is a still picture (a segment item) with
// a selection list. The number keys play a track (its number on the page
// is its number on the disc); Previous and Next turn the pages; a track's
// end, and Return while it plays, go back to its page; with no key for
// kMenuWaitSeconds the whole disc plays from its first track and then
// stops. A player that ignores playback control plays the tracks straight
// through.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/formats.h"
#include "convert/target.h"

namespace discmenu {

// The menu and chapters of a disc; both off: the image is vcdimager's as
// always.
struct Extras {
  bool menu = false;
  int chapterMinutes = 0;  // 0: none
  bool Any() const { return menu || chapterMinutes > 0; }
  bool operator==(const Extras&) const = default;
};

// The chapter intervals the question offers, in minutes (0: none).
inline constexpr int kChapterChoices[] = {0, 5, 10};

// VCD 1.1 has no playback control; the others take a menu and chapters.
bool TakesExtras(imagejob::DiscFormat format);

// vcdxbuild, from vcdimager's own source, beside vcdimager.
inline constexpr std::string_view kBuildTool = "vcdxbuild.exe";

inline constexpr int kTracksPerPage = 9;         // 3 x 3: the number keys 1-9 on the first page
inline constexpr int kMenuWaitSeconds = 30;      // a menu with no key pressed plays the whole disc
inline constexpr int kMostEntriesPerTrack = 99;  // a track's default entry included
inline constexpr int kMostEntriesPerDisc = 500;  // the tracks' default entries included
// No chapter closer than this to a track's end.
inline constexpr double kChapterTailSeconds = 5.0;

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// The still's size on the disc: VCD's normal resolution, SVCD's and HQVCD's
// high one.
Size StillSize(imagejob::DiscFormat format, convertjob::TvSystem system);
// The size a page is drawn at: the TV's 4:3 picture in square pixels,
// scaled to the still's size when it is encoded.
Size DrawSize(convertjob::TvSystem system);

int PageCount(std::size_t tracks);

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// One track on a page: its number on the disc (1-based), its thumbnail's
// box (4:3) and the box of its number and name below it.
struct Cell {
  int number = 0;
  Rect thumbnail, caption;
};

// Where a page's parts go, within the TV's title-safe area of the drawn
// picture: the title (the label, and "disc k of N" on a set), the tracks in
// rows of up to three, and a footer (the page and what Previous and Next
// do).
struct PageLayout {
  Rect title;
  std::vector<Cell> cells;
  Rect footer;
};

// page: 0-based, of PageCount(tracks).
PageLayout LayoutOf(std::size_t tracks, int page, Size drawSize);

// A page as the run draws it (makebin::DrawPage) at DrawSize(system) into
// `png`, with LayoutOf(allTracks, page, ...).
struct PageToDraw {
  struct Track {
    int number = 0;         // on the disc, 1-based
    std::string name;       // the source's file name without its extension
    int part = 0;           // a part of a cut file: its number in that file ("Part 2"); 0: a whole file
    std::string thumbnail;  // a PNG; empty where none could be taken
  };
  std::string label;
  int disc = 1, discs = 1;  // "disc k of N" on a set
  int page = 0, pages = 1;  // 0-based
  std::size_t allTracks = 0;
  std::vector<Track> tracks;  // this page's
  convertjob::TvSystem system = convertjob::TvSystem::Pal;
  std::string png;
};

// The chapters of each track, in seconds from its start: every interval
// from its start on, none within kChapterTailSeconds of its end, at most
// kMostEntriesPerTrack entries a track and kMostEntriesPerDisc on the disc
// (each track's own entry at its start counted; the later tracks lose
// theirs first). vcdxbuild puts each at the nearest point where playing can
// start (a sequence header, a GOP and an I-frame).
std::vector<std::vector<double>> ChapterTimes(const std::vector<double>& trackSeconds, double intervalSeconds);

// One disc's description for vcdxbuild.
struct Description {
  imagejob::DiscFormat format = imagejob::DiscFormat::Vcd2;
  bool brokenSvcdMode = false;  // as vcdimager's --broken-svcd-mode
  std::string volumeLabel;
  // A set of discs: the album's id, the disc's number of volumeCount.
  std::string albumId;
  int volumeCount = 1, volumeNumber = 1;
  std::vector<std::string> tracks;           // the MPEG files, in their order
  std::vector<std::vector<double>> entries;  // their chapters (ChapterTimes); may be empty
  std::vector<std::string> pages;            // the menu's stills, one per page; empty: no menu
};

// The XML, or nothing where a path or text cannot be written in XML 1.0 (a
// control character other than tab, line feed and carriage return, or
// bytes that are not UTF-8). The XML is ASCII: the characters beyond it are
// written as character references, which vcdxbuild reads whole.
std::optional<std::string> DescriptionXml(const Description& description);

// A track's thumbnail: ffmpeg seeks to `atSeconds` (a tenth into it), takes
// the most typical of the next frames (its thumbnail filter: not a black or
// fading frame) and writes it as a PNG of `size`.
std::string ThumbnailCommandLine(std::string_view track, double atSeconds, std::string_view png, Size size);
// A drawn page as the disc's MPEG still: one I-frame at StillSize, in the
// format's program stream (SVCD's and HQVCD's with scan information).
std::string StillCommandLine(std::string_view png, std::string_view still, imagejob::DiscFormat format,
                             convertjob::TvSystem system);
// vcdxbuild's line; cue and bin as vcdimager's, 2336-byte sectors where chosen.
std::string BuildCommandLine(std::string_view cue, std::string_view bin, bool sector2336, std::string_view xml);

}  // namespace discmenu
