// A disc's menu and chapters with the real tools: clips and pages made here
// with ffmpeg, the stills by the program's still line, the description by
// its XML, the image by vcdxbuild's line in the run's folder; then read
// back as a player follows it: vcd-info's playback control and entry
// points, vcdxrip's description and ripped stills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cmdline.h"
#include "convert/formats.h"
#include "convert/menu.h"
#include "convert/probe.h"
#include "convert/target.h"
#include "lookup.h"
#include "tool_runs.h"

namespace fs = std::filesystem;
using convertjob::TvSystem;
using imagejob::DiscFormat;

namespace {

using namespace tooltest;

bool HaveMenuTools() {
  const runner::LookupContext context = runner::SystemLookupContext();
  for (const char* tool : {"ffmpeg", "ffprobe", "vcdxbuild", "vcd-info", "vcdxrip", "vcdimager"})
    if (runner::FindProgram(tool, context).empty()) return false;
  return true;
}

// A page as distinct coloured blocks, 4 across and 3 down, the colours
// turned by the page's number: a still scaled, cropped or placed wrongly,
// or another page's, differs from it in most of its pixels.
std::string PageSource(discmenu::Size size, int page) {
  static const char* const kColours[] = {"0xe02020", "0x20c020", "0x2020e0", "0xe0e020", "0x20e0e0", "0xe020e0",
                                         "0xf0f0f0", "0x808080", "0xf08020", "0x802080", "0x208080", "0x808020"};
  const int w = size.width / 4, h = size.height / 3;
  std::string filter = "color=c=black:s=" + std::to_string(size.width) + "x" + std::to_string(size.height);
  for (int i = 0; i < 12; ++i)
    filter += ",drawbox=x=" + std::to_string((i % 4) * w) + ":y=" + std::to_string((i / 4) * h) +
              ":w=" + std::to_string(w) + ":h=" + std::to_string(h) + ":color=" + kColours[(i + page) % 12] + ":t=fill";
  return "-f lavfi -i " + filter + " -frames:v 1";
}

// A picture as rgb24 rows, scaled to `size` first where given.
std::vector<unsigned char> Rgb(const std::string& path, const std::string& out, discmenu::Size size) {
  std::string line = "ffmpeg -nostdin -v error -y -i " + runner::QuoteArg("file:" + path) + " -frames:v 1";
  if (size.width > 0) line += " -vf scale=" + std::to_string(size.width) + ":" + std::to_string(size.height);
  line += " -f rawvideo -pix_fmt rgb24 " + runner::QuoteArg("file:" + out);
  const ToolRun run = Execute(line);
  EXPECT_EQ(run.exitCode, 0) << Joined(run.lines);
  std::ifstream in(out, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size() || a.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / static_cast<double>(a.size());
}

// vcdxbuild's warnings but those about the stills: an MPEG still is a
// stream of one or two packs whose last packet is short, which vcdxbuild
// pads to a whole sector itself (two lines a still).
struct Warnings {
  std::vector<std::string> all, unexpected;
  int padded = 0;
};
Warnings WarningsOf(const std::vector<std::string>& lines) {
  Warnings w;
  for (const std::string& line : lines) {
    const bool warning = line.find("WARN") != std::string::npos;
    if (warning) w.all.push_back(line);
    if (line.find("mpeg stream will be padded on the fly") != std::string::npos ||
        line.find("autopadding requires to insert additional") != std::string::npos) {
      ++w.padded;
      continue;
    }
    if (warning || line.find("ERROR") != std::string::npos) w.unexpected.push_back(line);
  }
  return w;
}

// ---------------------------------------------------------------- vcd-info

// One descriptor of vcd-info's --show-psd; LIDs 0 where "disabled".
struct Descriptor {
  std::string kind;  // "selection", "play", "end"
  int nos = -1, bsn = -1, wait = -1;
  int prev = 0, next = 0, ret = 0, timeout = 0;
  std::string playItem;  // a selection's: "SEGMENT[0]"
  std::vector<int> ofs;
  std::vector<std::string> items;  // a play list's: "SEQUENCE[3]", ...
};
using Psd = std::map<int, Descriptor>;  // by LID

int LidOf(const std::string& value) {
  int lid = 0;
  return std::sscanf(value.c_str(), "LID[%d]", &lid) == 1 ? lid : 0;
}

std::string FirstWord(const std::string& value) { return value.substr(0, value.find(' ')); }

// The PSD files vcd-info shows ("VCD/PSD.VCD", "EXT/PSD_X.VCD",
// "SVCD/PSD.SVD"), each with its descriptors.
std::map<std::string, Psd> PsdSections(const std::vector<std::string>& lines) {
  std::map<std::string, Psd> sections;
  Psd* psd = nullptr;
  Descriptor* d = nullptr;
  for (const std::string& raw : lines) {
    const std::string line = raw.substr(std::min(raw.size(), raw.find_first_not_of(' ')));
    if (line.find("PSD") != std::string::npos && line.find(' ') == std::string::npos &&
        (line.ends_with(".VCD") || line.ends_with(".SVD"))) {
      psd = &sections[line];
      d = nullptr;
      continue;
    }
    int lid = 0;
    if (psd != nullptr && std::sscanf(line.c_str(), "PSD[%*d] (LID[%d]", &lid) == 1) {
      d = &(*psd)[lid];
      d->kind = line.find("selection list") != std::string::npos ? "selection"
                : line.find("play list") != std::string::npos    ? "play"
                : line.find("end list") != std::string::npos     ? "end"
                                                                 : "other";
      continue;
    }
    if (d == nullptr) continue;
    std::size_t from = 0;
    while (from < line.size()) {
      const std::size_t bar = line.find(" | ", from);
      const std::string piece = line.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
      from = bar == std::string::npos ? line.size() : bar + 3;
      const std::size_t colon = piece.find(": ");
      if (colon == std::string::npos) continue;
      const std::string key = piece.substr(0, colon), value = piece.substr(colon + 2);
      if (key == "NOS") d->nos = std::atoi(value.c_str());
      else if (key == "BSN") d->bsn = std::atoi(value.c_str());
      else if (key == "wait") d->wait = std::atoi(value.c_str());
      else if (key == "prev") d->prev = LidOf(value);
      else if (key == "next") d->next = LidOf(value);
      else if (key == "return") d->ret = LidOf(value);
      else if (key == "timeout") d->timeout = LidOf(value);
      else if (key == "play-item") d->playItem = FirstWord(value);
      else if (key.starts_with("ofs[")) d->ofs.push_back(LidOf(value));
      else if (key.starts_with("play-item[")) d->items.push_back(FirstWord(value));
    }
  }
  return sections;
}

const Descriptor& At(const Psd& psd, int lid) {
  static const Descriptor kNone;
  const auto found = psd.find(lid);
  return found == psd.end() ? kNone : found->second;
}

std::string Sequence(std::size_t index) { return "SEQUENCE[" + std::to_string(index) + "]"; }

// The menu as a player follows it: page p's selection list shows SEGMENT[p],
// its number keys (from BSN) play one track each and come back to it, the
// pages lead to each other, and the timeout plays every track, then stops.
void ExpectMenu(const Psd& psd, std::size_t tracks, const std::string& section) {
  SCOPED_TRACE(section);
  const int pages = discmenu::PageCount(tracks);
  std::vector<int> pageLid(static_cast<std::size_t>(pages), 0);
  int selections = 0;
  for (const auto& [lid, d] : psd) {
    if (d.kind != "selection") continue;
    ++selections;
    int segment = -1;
    if (std::sscanf(d.playItem.c_str(), "SEGMENT[%d]", &segment) == 1 && segment >= 0 && segment < pages)
      pageLid[static_cast<std::size_t>(segment)] = lid;
    else ADD_FAILURE() << "selection LID " << lid << " shows " << d.playItem;
  }
  EXPECT_EQ(selections, pages);
  for (int p = 0; p < pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const int lid = pageLid[static_cast<std::size_t>(p)];
    ASSERT_NE(lid, 0) << "no page shows SEGMENT[" << p << "]";
    const Descriptor& page = At(psd, lid);
    const std::size_t first = static_cast<std::size_t>(p) * discmenu::kTracksPerPage;
    const std::size_t count = std::min<std::size_t>(discmenu::kTracksPerPage, tracks - first);
    EXPECT_EQ(page.nos, static_cast<int>(count));
    EXPECT_EQ(page.bsn, static_cast<int>(first) + 1);
    EXPECT_EQ(page.wait, discmenu::kMenuWaitSeconds);
    EXPECT_EQ(page.prev, p > 0 ? pageLid[static_cast<std::size_t>(p - 1)] : 0);
    EXPECT_EQ(page.next, p + 1 < pages ? pageLid[static_cast<std::size_t>(p + 1)] : 0);
    ASSERT_EQ(page.ofs.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      const Descriptor& play = At(psd, page.ofs[i]);
      EXPECT_EQ(play.kind, "play") << "key " << first + i + 1;
      EXPECT_EQ(play.items, std::vector<std::string>{Sequence(first + i)}) << "key " << first + i + 1;
      EXPECT_EQ(play.next, lid) << "key " << first + i + 1;
      EXPECT_EQ(play.ret, lid) << "key " << first + i + 1;
    }
    const Descriptor& all = At(psd, page.timeout);
    EXPECT_EQ(all.kind, "play");
    std::vector<std::string> every;
    for (std::size_t t = 0; t < tracks; ++t) every.push_back(Sequence(t));
    EXPECT_EQ(all.items, every);
    EXPECT_EQ(At(psd, all.next).kind, "end");
  }
}

// The entry points (vcd-info --show-entries-all) and the tracks' starts
// (--show-tracks: the first data track 1, the sequences from 2, the
// lead-out 170).
struct Entries {
  int count = -1;
  std::map<int, std::vector<int>> lsnByTrack;  // by sequence number, from 1
  std::map<int, int> trackStart;               // by CD track number
};
Entries EntriesOf(const std::vector<std::string>& lines) {
  Entries e;
  for (const std::string& raw : lines) {
    const std::string line = raw.substr(std::min(raw.size(), raw.find_first_not_of(' ')));
    int a = 0, b = 0;
    if (std::sscanf(line.c_str(), "entries: %d", &a) == 1) e.count = a;
    else if (std::sscanf(line.c_str(), "ENTRY[%*d]: track# %d (SEQUENCE[%*d]), LSN %d", &a, &b) == 2)
      e.lsnByTrack[a].push_back(b);
    else if (std::sscanf(line.c_str(), "%d: %*d:%*d:%*d %d", &a, &b) == 2) e.trackStart[a] = b;
  }
  return e;
}

// ---------------------------------------------------------------- the XML

// What a description holds: its segment items, sequence items with their
// entries' times, and its selections' BSNs.
struct Outline {
  int segments = 0;
  std::vector<std::vector<double>> entries;  // of each sequence item
  std::vector<int> bsns;
  int EntryCount() const {
    int n = 0;
    for (const auto& e : entries) n += static_cast<int>(e.size());
    return n;
  }
};
Outline OutlineOf(const std::string& xml) {
  Outline o;
  std::istringstream lines(xml);
  std::string line;
  std::smatch m;
  const std::regex entry(R"re(<entry [^>]*>([0-9.]+)</entry>)re"), bsn(R"re(<bsn>([0-9]+)</bsn>)re");
  while (std::getline(lines, line)) {
    if (line.find("<segment-item ") != std::string::npos) ++o.segments;
    if (line.find("<sequence-item ") != std::string::npos) o.entries.emplace_back();
    if (std::regex_search(line, m, entry) && !o.entries.empty()) o.entries.back().push_back(std::stod(m[1]));
    if (std::regex_search(line, m, bsn)) o.bsns.push_back(std::stoi(m[1]));
  }
  return o;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---------------------------------------------------------------- the discs

struct MenuCase {
  const char* what;
  DiscFormat format;
  TvSystem system;
  int tracks;
  bool menu;
  const char* clip;  // ffmpeg's arguments for the one 15-s clip every track plays
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }

constexpr double kClipSeconds = 15;
constexpr double kChapterSeconds = 4;  // 4 s and 8 s in each track
// ffmpeg's -target GOPs: 15 frames at 25/s, 18 at 30000/1001 a second.
constexpr double kGopSeconds = 0.6;
constexpr double kFrameSeconds = 0.04;

class MenuDiscTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuDiscTest, BuildsAndPlaysAsDescribed) {
  if (!HaveMenuTools()) GTEST_SKIP() << "ffmpeg, vcdxbuild, vcd-info or vcdxrip is not installed";
  const MenuCase& c = GetParam();
  const std::size_t tracks = static_cast<std::size_t>(c.tracks);
  Folder folder;
  ASSERT_EQ(MakeClip(c.clip, folder / "clip.mpg"), "");

  discmenu::Description d;
  d.format = c.format;
  d.volumeLabel = "MENUTEST";
  d.tracks.assign(tracks, "clip.mpg");
  const std::vector<std::vector<double>> chapters =
      discmenu::ChapterTimes(std::vector<double>(tracks, kClipSeconds), kChapterSeconds);
  d.entries = chapters;
  const discmenu::Size still = discmenu::StillSize(c.format, c.system);
  const int pages = c.menu ? discmenu::PageCount(tracks) : 0;
  for (int p = 0; p < pages; ++p) {
    const std::string name = "page" + std::to_string(p + 1);
    ASSERT_EQ(MakeClip(PageSource(discmenu::DrawSize(c.system), p), folder / (name + ".png")), "");
    const ToolRun made =
        Execute(discmenu::StillCommandLine(name + ".png", name + ".mpg", c.format, c.system), folder.Path());
    ASSERT_EQ(made.exitCode, 0) << Joined(made.lines);
    d.pages.push_back(name + ".mpg");
  }
  const std::optional<std::string> xml = discmenu::DescriptionXml(d);
  ASSERT_TRUE(xml.has_value());
  std::ofstream(folder / "disc.xml") << *xml;

  const ToolRun build = Execute(discmenu::BuildCommandLine("disc.cue", "disc.bin", false, "disc.xml"), folder.Path());
  const Warnings warnings = WarningsOf(build.lines);
  ASSERT_EQ(build.exitCode, 0) << Joined(build.lines);
  EXPECT_TRUE(warnings.unexpected.empty()) << "vcdxbuild's warnings:\n" << Joined(warnings.all);
  EXPECT_LE(warnings.padded, 2 * pages) << "vcdxbuild's warnings:\n" << Joined(warnings.all);
  const std::string cue = runner::QuoteArg(folder / "disc.cue");

  // Playback control.
  const ToolRun psd = Execute("vcd-info -B --cue-file=" + cue + " --show-psd");
  ASSERT_EQ(psd.exitCode, 0) << Joined(psd.lines);
  const std::map<std::string, Psd> sections = PsdSections(psd.lines);
  if (!c.menu) {
    EXPECT_TRUE(sections.empty()) << Joined(psd.lines);
  } else {
    const bool svcd = imagejob::Traits(c.format).svcdLike;
    ASSERT_TRUE(sections.contains(svcd ? "SVCD/PSD.SVD" : "VCD/PSD.VCD")) << Joined(psd.lines);
    for (const auto& [name, section] : sections) ExpectMenu(section, tracks, name);
  }

  // Entry points: each track's own at its start, then its chapters in
  // order within it.
  const ToolRun entryRun = Execute("vcd-info -B --cue-file=" + cue + " --show-entries-all --show-tracks");
  ASSERT_EQ(entryRun.exitCode, 0) << Joined(entryRun.lines);
  const Entries entries = EntriesOf(entryRun.lines);
  int expected = c.tracks;
  for (const auto& times : chapters) expected += static_cast<int>(times.size());
  EXPECT_EQ(entries.count, expected) << Joined(entryRun.lines);
  for (std::size_t t = 0; t < tracks; ++t) {
    SCOPED_TRACE("track " + std::to_string(t + 1));
    const auto found = entries.lsnByTrack.find(static_cast<int>(t) + 1);
    ASSERT_NE(found, entries.lsnByTrack.end()) << Joined(entryRun.lines);
    const std::vector<int>& lsn = found->second;
    ASSERT_EQ(lsn.size(), chapters[t].size() + 1) << Joined(entryRun.lines);
    const int cdTrack = static_cast<int>(t) + 2;
    const int start = entries.trackStart.contains(cdTrack) ? entries.trackStart.at(cdTrack) : -1;
    const int end = entries.trackStart.contains(cdTrack + 1) ? entries.trackStart.at(cdTrack + 1)
                    : entries.trackStart.contains(170)       ? entries.trackStart.at(170)
                                                             : -1;
    EXPECT_EQ(lsn[0], start) << Joined(entryRun.lines);
    for (std::size_t k = 1; k < lsn.size(); ++k) {
      EXPECT_GT(lsn[k], lsn[k - 1]) << "entry " << k;
      EXPECT_LT(lsn[k], end) << "entry " << k;
      if (!imagejob::Traits(c.format).svcdLike) {
        // VCD's constant 75 sectors a second, counted from the track's
        // start: its 30 empty sectors before the stream (0.4 s), then the
        // GOP start nearest the time (half a GOP either way) and a frame.
        const double seconds = (lsn[k] - lsn[0]) / 75.0;
        EXPECT_NEAR(seconds, chapters[t][k - 1] + 0.4, kGopSeconds / 2 + kFrameSeconds) << "entry " << k;
      }
    }
  }

  // vcdxrip's description of the disc and its stills.
  const std::string rip = folder / "rip";
  fs::create_directories(rip);
  const ToolRun ripped = Execute("vcdxrip --cue-file=" + cue, rip);
  ASSERT_EQ(ripped.exitCode, 0) << Joined(ripped.lines);
  const Outline written = OutlineOf(*xml), read = OutlineOf(ReadAll(rip + "/videocd.xml"));
  EXPECT_EQ(read.segments, written.segments);
  EXPECT_EQ(read.entries.size(), written.entries.size());
  EXPECT_EQ(read.EntryCount(), written.EntryCount());
  EXPECT_EQ(read.bsns, written.bsns);
  // The times of the entries as ripped, from the stream's own time stamps:
  // the GOP start nearest each chapter's time.
  for (std::size_t t = 0; t < std::min(read.entries.size(), chapters.size()); ++t) {
    ASSERT_EQ(read.entries[t].size(), chapters[t].size()) << "track " << t + 1;
    for (std::size_t k = 0; k < chapters[t].size(); ++k)
      EXPECT_NEAR(read.entries[t][k], chapters[t][k], kGopSeconds / 2 + kFrameSeconds)
          << "track " << t + 1 << ", chapter " << k + 1;
  }
  for (int p = 0; p < pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    char name[32];
    std::snprintf(name, sizeof name, "/item%04d.mpg", p + 1);
    const convertjob::Probe probe = ProbeOf(rip + name);
    ASSERT_FALSE(probe.streams.empty()) << rip + name;
    EXPECT_EQ(probe.streams[0].width, still.width);
    EXPECT_EQ(probe.streams[0].height, still.height);
    // The still as a player shows it: the drawn page at the still's size.
    const std::vector<unsigned char> shown = Frame(rip + name, folder.Path(), 0, "rgb24");
    const std::string page = folder / ("page" + std::to_string(p + 1) + ".png");
    const std::vector<unsigned char> drawn = Rgb(page, folder / "drawn.raw", still);
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(still.width) * static_cast<std::size_t>(still.height) * 3);
    EXPECT_LT(MeanDifference(shown, drawn), 6.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Discs, MenuDiscTest,
    ::testing::Values(
        MenuCase{"vcd2_pal_ten_tracks_two_pages", DiscFormat::Vcd2, TvSystem::Pal, 10, true,
                 "-f lavfi -i testsrc2=size=352x288:rate=25 -f lavfi -i sine=r=44100 -t 15 -target pal-vcd"},
        MenuCase{"svcd_ntsc_one_track", DiscFormat::Svcd, TvSystem::Ntsc, 1, true,
                 "-f lavfi -i testsrc2=size=480x480:rate=30000/1001 -f lavfi -i sine=r=44100 -t 15 -target ntsc-svcd"},
        MenuCase{"hqvcd_pal_nine_tracks", DiscFormat::Hqvcd, TvSystem::Pal, 9, true,
                 "-f lavfi -i testsrc2=size=480x576:rate=25 -f lavfi -i sine=r=44100 -t 15 -target pal-svcd"},
        MenuCase{"vcd2_pal_chapters_only", DiscFormat::Vcd2, TvSystem::Pal, 3, false,
                 "-f lavfi -i testsrc2=size=352x288:rate=25 -f lavfi -i sine=r=44100 -t 15 -target pal-vcd"}),
    [](const auto& c) { return std::string(c.param.what); });

// A track's and a still's names with a blank, an ampersand, quotes and
// letters beyond ASCII reach vcdxbuild through the XML, and the XML's own
// name through its command line.
TEST(MenuTools, NamesThatXmlMustEscape) {
  if (!HaveMenuTools()) GTEST_SKIP() << "ffmpeg, vcdxbuild, vcd-info or vcdxrip is not installed";
  Folder folder;
  const std::string clip = "clip & \"film\" été 假期.mpg", page = "menu & 'page' <été> 假期";
  ASSERT_EQ(MakeClip("-f lavfi -i testsrc2=size=352x288:rate=25 -f lavfi -i sine=r=44100 -t 3 -target pal-vcd",
                     folder / clip),
            "");
  ASSERT_EQ(MakeClip(PageSource(discmenu::DrawSize(TvSystem::Pal), 0), folder / (page + ".png")), "");
  const ToolRun made =
      Execute(discmenu::StillCommandLine(page + ".png", page + ".mpg", DiscFormat::Vcd2, TvSystem::Pal), folder.Path());
  ASSERT_EQ(made.exitCode, 0) << Joined(made.lines);
  discmenu::Description d;
  d.volumeLabel = "NAMES";
  d.tracks = {clip};
  d.pages = {page + ".mpg"};
  const std::optional<std::string> xml = discmenu::DescriptionXml(d);
  ASSERT_TRUE(xml.has_value());
  const std::string xmlName = "disc & \"menu\" été.xml";
  std::ofstream(folder / xmlName) << *xml;
  const ToolRun build = Execute(discmenu::BuildCommandLine("disc.cue", "disc.bin", false, xmlName), folder.Path());
  ASSERT_EQ(build.exitCode, 0) << Joined(build.lines);
  EXPECT_TRUE(WarningsOf(build.lines).unexpected.empty()) << Joined(build.lines);
  // The track on the disc is the file, byte for byte.
  const std::string rip = folder / "rip";
  fs::create_directories(rip);
  const ToolRun ripped = Execute("vcdxrip --cue-file=" + runner::QuoteArg(folder / "disc.cue"), rip);
  ASSERT_EQ(ripped.exitCode, 0) << Joined(ripped.lines);
  EXPECT_EQ(ReadAll(rip + "/avseq01.mpg"), ReadAll(folder / clip));
  EXPECT_EQ(OutlineOf(ReadAll(rip + "/videocd.xml")).segments, 1);
}

}  // namespace
