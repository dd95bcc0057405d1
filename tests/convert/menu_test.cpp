// A disc's menu and chapters: the pages, the chapters' times within the
// standard's limits, and the XML description that vcdxbuild reads, read
// back as a player would follow it.
#include "convert/menu.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using discmenu::Description;
using discmenu::DescriptionXml;
using imagejob::DiscFormat;

// What a description says, read back from its XML.
struct Read {
  // Both stay empty when the videocd tag is not found in the expected form, so the comparison with
  // the row then fails.
  std::string kind, version;
  std::vector<std::string> segments;                        // the stills' sources
  std::vector<std::string> tracks;                          // the sequences' sources
  // A track without chapters still has its key here, with an empty list.
  std::map<std::string, std::vector<std::string>> entries;  // of each sequence item, its chapters' times
  struct Selection {
    // Stays 0 when the element is missing, which no page expects, since the first page starts at
    // 1.
    int bsn = 0;
    // The ids these elements refer to. An empty text means that the element is absent, as prev is
    // on the first page.
    std::string prev, next, timeout, playItem;
    // Kept in document order, because the position counts: the entry at index i belongs to the
    // track numbered bsn + i.
    std::vector<std::string> selects;
  };
  std::map<std::string, Selection> selections;
  struct Playlist {
    std::string prev, next, ret;
    std::vector<std::string> items;
  };
  std::map<std::string, Playlist> playlists;
  bool endlist = false, pbc = false;
};

// Gives the first match in the text, with entities such as &amp; left as they are. A missing
// attribute and an empty one both come back as an empty text. The name goes into the pattern
// unescaped, so it must hold no characters special to regular expressions.
std::string Attribute(const std::string& tag, const std::string& name) {
  std::smatch m;
  if (std::regex_search(tag, m, std::regex(name + "=\"([^\"]*)\""))) return m[1];
  return {};
}

// Not an XML parser but a walk over lines that remembers which item, selection or playlist is
// open. It relies on each element's tag, with its attributes, standing on a line of its own; a
// change to the writer's line breaks would need a change here.
Read ReadBack(const std::string& xml) {
  Read r;
  std::smatch m;
  // Expects class directly followed by version within the tag; in another order neither is read.
  if (std::regex_search(xml, m, std::regex(R"re(<videocd [^>]*class="([a-z]+)" version="([0-9.]+)")re"))) {
    r.kind = m[1];
    r.version = m[2];
  }
  r.pbc = xml.find("<pbc>") != std::string::npos;
  r.endlist = xml.find("<endlist id=\"end\"") != std::string::npos;
  std::istringstream lines(xml);
  std::string line, item, selection, playlist;
  while (std::getline(lines, line)) {
    // The blank at the end of the names passed in is part of the match: without it "select" would
    // also hit <selection and "segment-item" would hit an enclosing <segment-items>.
    const auto tag = [&](const char* name) { return line.find(std::string("<") + name) != std::string::npos; };
    if (tag("segment-item ")) r.segments.push_back(Attribute(line, "src"));
    if (tag("sequence-item ")) {
      r.tracks.push_back(Attribute(line, "src"));
      item = Attribute(line, "id");
      // Creates the empty list, so that looking the track up later with at() works even when no
      // chapter follows.
      r.entries[item];
    }
    // An entry carries no reference to its track; it belongs to the sequence item opened last.
    if (tag("entry ") && std::regex_search(line, m, std::regex(R"re(>([0-9.]+)</entry>)re")))
      r.entries[item].push_back(m[1]);
    // Indexing the map creates the record at once, so the number of selections is right even if
    // one has nothing inside.
    if (tag("selection ")) selection = Attribute(line, "id"), r.selections[selection];
    if (tag("playlist ")) playlist = Attribute(line, "id"), r.playlists[playlist];
    // Selections and playlists share the elements prev, next and play-item. Clearing the id at the
    // closing tag keeps what follows from being credited to the one just closed.
    if (tag("/selection>")) selection.clear();
    if (tag("/playlist>")) playlist.clear();
    if (!selection.empty()) {
      Read::Selection& s = r.selections[selection];
      if (std::regex_search(line, m, std::regex(R"re(<bsn>([0-9]+)</bsn>)re"))) s.bsn = std::stoi(m[1]);
      if (tag("prev ")) s.prev = Attribute(line, "ref");
      if (tag("next ")) s.next = Attribute(line, "ref");
      if (tag("timeout ")) s.timeout = Attribute(line, "ref");
      // A selection shows one still, so a single value is enough here, while a playlist below
      // collects its play-items in a list.
      if (tag("play-item ")) s.playItem = Attribute(line, "ref");
      if (tag("select ")) s.selects.push_back(Attribute(line, "ref"));
    }
    if (!playlist.empty()) {
      Read::Playlist& p = r.playlists[playlist];
      if (tag("prev ")) p.prev = Attribute(line, "ref");
      if (tag("next ")) p.next = Attribute(line, "ref");
      if (tag("return ")) p.ret = Attribute(line, "ref");
      if (tag("play-item ")) p.items.push_back(Attribute(line, "ref"));
    }
  }
  return r;
}

// Builds the description for a test. Without lengths every track lasts 12 minutes, which at an
// interval of 300 s gives chapters at 300 and 600 s. If lengths are given there must be at least
// one for each track.
Description DiscOf(DiscFormat format, int tracks, bool menu, double chapterSeconds,
                   const std::vector<double>& lengths = {}) {
  Description d;
  d.format = format;
  d.volumeLabel = "HOLIDAY";
  std::vector<double> seconds;
  for (int t = 0; t < tracks; ++t) {
    d.tracks.push_back("/videos/clip " + std::to_string(t + 1) + ".mpg");
    seconds.push_back(lengths.empty() ? 12 * 60.0 : lengths[static_cast<std::size_t>(t)]);
  }
  // With an interval of 0 the entries stay wholly empty, rather than holding an empty list for
  // each track; the test below allows for both.
  if (chapterSeconds > 0) d.entries = discmenu::ChapterTimes(seconds, chapterSeconds);
  // One still for each page, so 40 tracks get 5: four full pages of nine and one with the last
  // four. Without a menu there are none.
  if (menu)
    for (int p = 0; p < discmenu::PageCount(d.tracks.size()); ++p)
      d.pages.push_back("/tmp/menu/page " + std::to_string(p + 1) + ".mpg");
  return d;
}

struct XmlCase {
  DiscFormat format;
  int tracks;
  bool menu;
  // Seconds between chapters; 0 asks for none.
  double chapterSeconds;
  std::string kind, version;
  // Expected number of selections, 0 for a disc without a menu.
  int pages;
};

class DescriptionTest : public ::testing::TestWithParam<XmlCase> {};

// A player's way through the menu: every page lists its tracks in order
// from its base number, Previous and Next lead to the neighbouring pages,
// a wait plays the whole disc, and each track's list returns to its page.
TEST_P(DescriptionTest, PlayerFollowsTheMenuToEveryTrack) {
  const XmlCase& c = GetParam();
  const Description d = DiscOf(c.format, c.tracks, c.menu, c.chapterSeconds);
  const std::optional<std::string> xml = DescriptionXml(d);
  // A refused description is an empty optional, which must not be dereferenced below.
  ASSERT_TRUE(xml);
  const Read r = ReadBack(*xml);
  EXPECT_EQ(r.kind, c.kind);
  EXPECT_EQ(r.version, c.version);
  ASSERT_EQ(r.tracks, d.tracks);
  EXPECT_EQ(r.segments, d.pages);
  EXPECT_EQ(r.pbc, c.menu);
  ASSERT_EQ(static_cast<int>(r.selections.size()), c.pages);
  // Runs on across the pages, so it proves at the same time that the numbering has no gap and that
  // no track is listed twice.
  int track = 0;
  for (int p = 1; p <= c.pages; ++p) {
    const std::string id = "page-" + std::to_string(p);
    ASSERT_TRUE(r.selections.count(id)) << id;
    const Read::Selection& s = r.selections.at(id);
    EXPECT_EQ(s.bsn, track + 1) << id;
    EXPECT_EQ(s.playItem, "menu-" + std::to_string(p));
    EXPECT_EQ(s.prev, p > 1 ? "page-" + std::to_string(p - 1) : "");
    EXPECT_EQ(s.next, p < c.pages ? "page-" + std::to_string(p + 1) : "");
    EXPECT_EQ(s.timeout, "play-all");
    EXPECT_LE(s.selects.size(), static_cast<std::size_t>(discmenu::kTracksPerPage));
    for (const std::string& play : s.selects) {
      ++track;
      // Stops here because at() on an unknown id would throw instead of naming the missing list.
      ASSERT_TRUE(r.playlists.count(play)) << play;
      const Read::Playlist& list = r.playlists.at(play);
      EXPECT_EQ(list.items, std::vector<std::string>{"track-" + std::to_string(track)});
      EXPECT_EQ(list.next, id) << "the track's end returns to its page";
      EXPECT_EQ(list.ret, id);
      // Previous follows the disc and not the page: track 10, first on page 2, leads back to
      // play-9 of page 1.
      EXPECT_EQ(list.prev, track > 1 ? "play-" + std::to_string(track - 1) : "");
    }
  }
  if (c.menu) {
    EXPECT_EQ(track, c.tracks) << "every track on one page";
    ASSERT_TRUE(r.playlists.count("play-all"));
    EXPECT_EQ(r.playlists.at("play-all").items.size(), static_cast<std::size_t>(c.tracks));
    EXPECT_EQ(r.playlists.at("play-all").next, "end");
    EXPECT_TRUE(r.endlist);
  } else {
    EXPECT_TRUE(r.playlists.empty());
  }
  // The chapters, each track's in its own item.
  for (int t = 0; t < c.tracks; ++t) {
    const std::vector<std::string>& entries = r.entries.at("track-" + std::to_string(t + 1));
    // The expected count comes from the description itself; which times are right is the matter of
    // the chapter test further down.
    const std::size_t expected = d.entries.empty() ? 0 : d.entries[static_cast<std::size_t>(t)].size();
    EXPECT_EQ(entries.size(), expected) << t;
    // Holds because the rows with chapters all use 300 s. The track's own start is not among the
    // entries. A row with another interval would need another value here.
    if (!entries.empty()) {
      EXPECT_EQ(entries.front(), "300.000");
    }
  }
}

// The track counts sit at the page limits: 9 just fill a page, 10 open a second and 40 need five.
INSTANTIATE_TEST_SUITE_P(Discs, DescriptionTest,
                         ::testing::Values(XmlCase{DiscFormat::Vcd2, 1, true, 0, "vcd", "2.0", 1},
                                           XmlCase{DiscFormat::Vcd2, 9, true, 300, "vcd", "2.0", 1},
                                           XmlCase{DiscFormat::Vcd2, 10, true, 0, "vcd", "2.0", 2},
                                           XmlCase{DiscFormat::Vcd2, 40, true, 300, "vcd", "2.0", 5},
                                           XmlCase{DiscFormat::Vcd2, 10, false, 300, "vcd", "2.0", 0},
                                           XmlCase{DiscFormat::Svcd, 1, true, 300, "svcd", "1.0", 1},
                                           XmlCase{DiscFormat::Svcd, 9, false, 300, "svcd", "1.0", 0},
                                           XmlCase{DiscFormat::Svcd, 10, true, 300, "svcd", "1.0", 2},
                                           XmlCase{DiscFormat::Svcd, 40, true, 0, "svcd", "1.0", 5},
                                           XmlCase{DiscFormat::Hqvcd, 1, false, 300, "hqvcd", "1.0", 0},
                                           XmlCase{DiscFormat::Hqvcd, 9, true, 0, "hqvcd", "1.0", 1},
                                           XmlCase{DiscFormat::Hqvcd, 10, true, 300, "hqvcd", "1.0", 2},
                                           XmlCase{DiscFormat::Hqvcd, 40, true, 300, "hqvcd", "1.0", 5}));

TEST(DescriptionTest, SetOfDiscsAndBrokenSvcdModeAreVcdimagersOptions) {
  Description d = DiscOf(DiscFormat::Svcd, 2, false, 300);
  d.albumId = "HOLIDAY";
  d.volumeCount = 3;
  d.volumeNumber = 2;
  d.brokenSvcdMode = true;
  // value() throws if the description was refused, which fails the test without a check of its
  // own.
  const std::string xml = DescriptionXml(d).value();
  EXPECT_NE(xml.find("<album-id>HOLIDAY</album-id>"), std::string::npos);
  EXPECT_NE(xml.find("<volume-count>3</volume-count>"), std::string::npos);
  EXPECT_NE(xml.find("<volume-number>2</volume-number>"), std::string::npos);
  EXPECT_NE(xml.find("<option name=\"svcd vcd30 mpegav\" value=\"true\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<option name=\"svcd vcd30 entrysvd\" value=\"true\"/>"), std::string::npos);
  // One disc: no album, disc 1 of 1; the mode is SVCD's only.
  d = DiscOf(DiscFormat::Vcd2, 1, true, 0);
  // The mode is set on a VCD 2.0 disc on purpose: it must be ignored there, and the search for
  // "vcd30" below covers both options at once.
  d.brokenSvcdMode = true;
  const std::string one = DescriptionXml(d).value();
  EXPECT_NE(one.find("<album-id/>"), std::string::npos);
  EXPECT_NE(one.find("<volume-count>1</volume-count>"), std::string::npos);
  EXPECT_EQ(one.find("vcd30"), std::string::npos);
}

// Names and labels as people write them reach vcdxbuild unchanged; what
// XML cannot hold is refused, never written half.
TEST(DescriptionTest, TextsAreEscapedOrRefused) {
  struct Case {
    std::string label, path;
    bool ok;
    // Searched for as a part of the XML, and not looked at when ok is false. Line breaks and tabs
    // are expected as references because an XML reader turns the bare characters in an attribute
    // into blanks. References hold the code point, not the bytes: \xc3\xa9 is &#233;.
    std::string expected;  // in the XML
  } cases[] = {
      {"TOM & JERRY", "/v/a.mpg", true, "<volume-id>TOM &amp; JERRY</volume-id>"},
      {"A<B>", "/v/a.mpg", true, "<volume-id>A&lt;B&gt;</volume-id>"},
      {"X", "/v/say \"hi\" & 'bye'.mpg", true, "src=\"/v/say &quot;hi&quot; &amp; &apos;bye&apos;.mpg\""},
      {"X", "/v/line\nbreak\ttab\r.mpg", true, "src=\"/v/line&#10;break&#9;tab&#13;.mpg\""},
      // Beyond ASCII as character references: vcdxbuild would read the
      // bytes as Latin-1.
      {"X", "/v/\xe5\x81\x87\xe6\x9c\x9f \xf0\x9f\x8e\xa5.mpg", true, "src=\"/v/&#20551;&#26399; &#127909;.mpg\""},
      {"X", "/v/\xc3\xa9t\xc3\xa9.mpg", true, "src=\"/v/&#233;t&#233;.mpg\""},
      {"\xc3\x89T\xc3\x89", "/v/a.mpg", true, "<volume-id>&#201;T&#201;</volume-id>"},
      {"", "/v/a.mpg", true, "<volume-id/>"},
      {"X", std::string("/v/bell\x07.mpg"), false, ""},
      {"X", "/v/latin1-\xe9.mpg", false, ""},
      {"X", "/v/cut-\xe5\x81.mpg", false, ""},
      {"X", "/v/overlong-\xc0\xaf.mpg", false, ""},
      {"X", "/v/surrogate-\xed\xa0\x80.mpg", false, ""},
      {"X", "/v/del\x7f.mpg", false, ""},
      {"LABEL\x01", "/v/a.mpg", false, ""},
  };
  for (const Case& c : cases) {
    Description d = DiscOf(DiscFormat::Vcd2, 1, false, 0);
    d.volumeLabel = c.label;
    d.tracks = {c.path};
    const std::optional<std::string> xml = DescriptionXml(d);
    // Label and path are refused alike: control characters, and bytes that are not valid UTF-8, be
    // they cut short, overlong or a surrogate.
    ASSERT_EQ(xml.has_value(), c.ok) << c.path;
    if (c.ok) {
      EXPECT_NE(xml->find(c.expected), std::string::npos) << *xml;
    }
  }
}

struct ChapterCase {
  std::vector<double> tracks;
  double interval;
  // One count for each track, in the same order as the lengths.
  std::vector<std::size_t> counts;  // chapters of each track
  double last;                      // the last chapter of the first track, if any
};

// Chapters fall on multiples of the interval up to 5 s before the end, that moment included: 305 s
// still allows one at 300, 304.9 s does not. The limits then cut the list: five tracks of 98
// chapters and one of 4 make 494, and the 6 tracks' own entries bring it to 500. A length that is
// negative or not a number gives no chapters, and so does an interval of 0.
TEST(ChapterTimesTest, EveryIntervalWithinTheLimits) {
  const ChapterCase cases[] = {
      {{0}, 300, {0}, 0},
      {{304.9}, 300, {0}, 0},  // within the last 5 s: none
      {{305}, 300, {1}, 300},
      {{3600}, 300, {11}, 3300},  // 5:00 ... 55:00; not at 60:00, the end
      {{3600}, 600, {5}, 3000},
      {{59 * 60 + 58}, 600, {5}, 3000},
      {{200}, 1, {98}, 98},                                                    // 99 entries a track with its own
      {{1000, 1000, 1000, 1000, 1000, 1000}, 1, {98, 98, 98, 98, 98, 4}, 98},  // 500 on the disc with the 6 tracks'
      {{3600, -1, std::numeric_limits<double>::quiet_NaN()}, 600, {5, 0, 0}, 3000},
      {{3600}, 0, {0}, 0},
  };
  for (const ChapterCase& c : cases) {
    const std::vector<std::vector<double>> times = discmenu::ChapterTimes(c.tracks, c.interval);
    // Even a track without chapters keeps its place, since the lists are matched to the tracks by
    // index.
    ASSERT_EQ(times.size(), c.tracks.size());
    // Starts at the number of tracks because each track's own entry counts towards the disc's
    // limit.
    std::size_t all = c.tracks.size();
    for (std::size_t t = 0; t < times.size(); ++t) {
      EXPECT_EQ(times[t].size(), c.counts[t]) << "track " << t << " of " << c.tracks.size();
      all += times[t].size();
      for (std::size_t k = 0; k < times[t].size(); ++k)
        EXPECT_DOUBLE_EQ(times[t][k], c.interval * static_cast<double>(k + 1));
    }
    EXPECT_LE(all, static_cast<std::size_t>(discmenu::kMostEntriesPerDisc));
    // back() on an empty list is undefined, so the last chapter is compared only where there is
    // one.
    if (!times[0].empty()) {
      EXPECT_DOUBLE_EQ(times[0].back(), c.last);
    }
  }
}

// The tools' lines: each path one argument that ffmpeg reads as a file,
// whatever it begins with.
TEST(MenuCommandLineTest, PathsAreFilesOfOneArgument) {
  // The path begins like an option; the prefix file: makes ffmpeg take it as a name, and the
  // quotes keep its blank inside one argument. The -ss stands before -i, so it applies to the
  // input, and 360 is written with three decimals.
  EXPECT_EQ(discmenu::ThumbnailCommandLine("-i film.mpg", 360, "/tmp/m/t 1.png", {200, 150}),
            "ffmpeg.exe -nostdin -hide_banner -v error -nostats -y -ss 360.000 -i \"file:-i film.mpg\" -map 0:v:0 -vf "
            "thumbnail=25,scale=200:150 -frames:v 1 -c:v png -f image2 \"file:/tmp/m/t 1.png\"");
  // The format picks the encoder and container, and the TV system the height: VCD 2.0 on NTSC is
  // MPEG-1 at 352x240, while HQVCD on PAL below is MPEG-2 at 704x576 in the svcd container.
  EXPECT_EQ(discmenu::StillCommandLine("/tmp/m/p1.png", "/tmp/m/p1.mpg", DiscFormat::Vcd2, convertjob::TvSystem::Ntsc),
            "ffmpeg.exe -nostdin -hide_banner -v error -nostats -y -i \"file:/tmp/m/p1.png\" -vf "
            "scale=352:240,format=yuv420p -frames:v 1 -c:v mpeg1video -q:v 2 -f vcd \"file:/tmp/m/p1.mpg\"");
  EXPECT_EQ(discmenu::StillCommandLine("p.png", "p.mpg", DiscFormat::Hqvcd, convertjob::TvSystem::Pal),
            "ffmpeg.exe -nostdin -hide_banner -v error -nostats -y -i \"file:p.png\" -vf scale=704:576,format=yuv420p "
            "-frames:v 1 -c:v mpeg2video -q:v 2 -scan_offset 1 -f svcd \"file:p.mpg\"");
  // The true adds --sector-2336. The cue and bin names come here complete with their endings, and
  // the description's path goes last.
  EXPECT_EQ(discmenu::BuildCommandLine("my disc.cue", "my disc.bin", true, "/tmp/m/disc.xml"),
            "vcdxbuild.exe --sector-2336 --cue-file=\"my disc.cue\" --bin-file=\"my disc.bin\" \"/tmp/m/disc.xml\"");
}

}  // namespace
