// A disc's menu and chapters: vcdxbuild's description, the chapters' times
// and the pages' layout.
//
// Input: bytes read as a disc (format, set, label, tracks with their paths
// and lengths, a chapter interval, a menu or not).
//  - Nothing crashes or throws.
//  - A description that is written is ASCII (characters beyond it as
//    references) without a control character but line ends; every
//    attribute's value and every element's text read back (entities and
//    references resolved) is the text given: the label, each track's and
//    each still's path, in their order.
//  - The chapters: increasing, after the track's start, not within the
//    last seconds, at most 99 entries a track and 500 on the disc with the
//    tracks' own.
//  - The layout: the cells lie inside the title-safe area between the
//    title and the footer, do not overlap, hold 4:3 thumbnails and are
//    numbered on from the page's first track.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "convert/menu.h"
#include "input_reader.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "menu: %s\n", what);
  std::abort();
}

using fuzzinput::Reader;

// The entities the writer uses, resolved.
std::string Unescaped(const std::string& text) {
  static const std::pair<const char*, const char*> kEntities[] = {{"&amp;", "&"},   {"&lt;", "<"},   {"&gt;", ">"},
                                                                  {"&quot;", "\""}, {"&apos;", "'"}, {"&#9;", "\t"},
                                                                  {"&#10;", "\n"},  {"&#13;", "\r"}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      bool known = false;
      for (const auto& [entity, character] : kEntities) {
        const std::string e(entity);
        if (text.compare(i, e.size(), e) == 0) {
          out += character;
          i += e.size();
          known = true;
          break;
        }
      }
      if (known) continue;
      // A character reference, &#N;, written out as UTF-8.
      std::size_t end = i + 2;
      unsigned long code = 0;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9' && code <= 0x10ffff)
        code = code * 10 + static_cast<unsigned long>(text[end++] - '0');
      if (text.compare(i, 2, "&#") != 0 || end == i + 2 || end >= text.size() || text[end] != ';' || code < 0x80 ||
          code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        Fail("an unknown entity");
      if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
      } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
      } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
      }
      out += static_cast<char>(0x80 | (code & 0x3f));
      i = end + 1;
      continue;
    }
    if (text[i] == '<' || text[i] == '>' || text[i] == '"') Fail("markup inside a value");
    out += text[i++];
  }
  return out;
}

// The values of `attribute="..."` on the lines of `tag`, in order.
std::vector<std::string> Values(const std::string& xml, const std::string& tag, const std::string& attribute) {
  std::vector<std::string> values;
  const std::string open = "<" + tag + " " + attribute + "=\"";
  for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const std::size_t from = at + open.size();
    const std::size_t to = xml.find('"', from);
    if (to == std::string::npos) Fail("an attribute without its end");
    values.push_back(Unescaped(xml.substr(from, to - from)));
  }
  return values;
}

void CheckAscii(const std::string& xml) {
  for (const char ch : xml) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 && c != '\n') Fail("a control character in the description");
    if (c >= 0x7f) Fail("a byte beyond ASCII in the description");
  }
}

void CheckLayout(std::size_t tracks, int page, discmenu::Size size) {
  const discmenu::PageLayout layout = discmenu::LayoutOf(tracks, page, size);
  const int left = size.width / 10, top = size.height / 10;
  const auto inside = [&](const discmenu::Rect& r) {
    return r.x >= left - 1 && r.y >= top - 1 && r.x + r.width <= size.width - left + 1 &&
           r.y + r.height <= size.height - top + 1 && r.width > 0 && r.height > 0;
  };
  if (!inside(layout.title) || !inside(layout.footer)) Fail("the title or the footer outside the safe area");
  const std::size_t first = static_cast<std::size_t>(page) * discmenu::kTracksPerPage;
  const std::size_t expected = first < tracks ? std::min<std::size_t>(tracks - first, discmenu::kTracksPerPage) : 0;
  if (layout.cells.size() != expected) Fail("not every track of the page has its cell");
  for (std::size_t i = 0; i < layout.cells.size(); ++i) {
    const discmenu::Cell& c = layout.cells[i];
    if (c.number != static_cast<int>(first + i + 1)) Fail("a cell's number");
    if (!inside(c.thumbnail) || !inside(c.caption)) Fail("a cell outside the safe area");
    if (c.thumbnail.y < layout.title.y + layout.title.height || c.caption.y + c.caption.height > layout.footer.y)
      Fail("a cell over the title or the footer");
    if (std::abs(c.thumbnail.width * 3 - c.thumbnail.height * 4) > 4) Fail("a thumbnail that is not 4:3");
    for (std::size_t j = 0; j < i; ++j) {
      const discmenu::Rect& a = layout.cells[j].thumbnail;
      const discmenu::Rect& b = c.thumbnail;
      if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
        Fail("two thumbnails overlap");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  discmenu::Description d;
  d.format = static_cast<imagejob::DiscFormat>(in.Byte() % 4);
  d.brokenSvcdMode = (in.Byte() & 1) != 0;
  d.volumeCount = static_cast<int>(in.Byte() % 4);
  d.volumeNumber = static_cast<int>(in.Byte() % 4);
  d.albumId = in.Text(24);
  d.volumeLabel = in.Text(24);
  const double interval = (in.Byte() % 16) * 7.5;
  const bool menu = (in.Byte() & 1) != 0;
  const std::size_t tracks = in.Byte() % 100;
  std::vector<double> seconds;
  for (std::size_t t = 0; t < tracks; ++t) {
    d.tracks.push_back(in.More() ? in.Text(24) : "/v/" + std::to_string(t) + ".mpg");
    seconds.push_back(static_cast<double>(in.Byte() * 256 + in.Byte()) / 4.0);
  }
  // The chapters.
  d.entries = discmenu::ChapterTimes(seconds, interval);
  if (d.entries.size() != tracks) Fail("chapters for another number of tracks");
  std::size_t all = tracks;
  for (std::size_t t = 0; t < tracks; ++t) {
    const std::vector<double>& e = d.entries[t];
    if (e.size() + 1 > static_cast<std::size_t>(discmenu::kMostEntriesPerTrack)) Fail("too many entries in a track");
    all += e.size();
    for (std::size_t k = 0; k < e.size(); ++k) {
      if (!(e[k] > 0) || e[k] > seconds[t] - discmenu::kChapterTailSeconds) Fail("a chapter outside its track");
      if (k > 0 && !(e[k] > e[k - 1])) Fail("chapters out of order");
    }
  }
  if (tracks > 0 && all > static_cast<std::size_t>(discmenu::kMostEntriesPerDisc)) Fail("too many entries on the disc");
  if (menu)
    for (int p = 0; p < discmenu::PageCount(tracks); ++p) d.pages.push_back("/tmp/page" + std::to_string(p) + ".mpg");
  // The description.
  const std::optional<std::string> xml = discmenu::DescriptionXml(d);
  // Printable ASCII, tabs and line ends are always written.
  const auto plain = [](const std::string& text) {
    for (const char c : text)
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c >= 0x7f) return false;
    return true;
  };
  bool allPlain = plain(d.volumeLabel) && plain(d.albumId);
  for (const std::string& t : d.tracks) allPlain = allPlain && plain(t);
  if (allPlain && !xml) Fail("a description of plain texts refused");
  if (xml) {
    CheckAscii(*xml);
    if (Values(*xml, "sequence-item", "src") != d.tracks) Fail("a track's path does not read back");
    if (Values(*xml, "segment-item", "src") != d.pages) Fail("a still's path does not read back");
    const std::string open = "<volume-id>", close = "</volume-id>";
    const std::size_t from = xml->find(open);
    std::string label;
    if (from != std::string::npos) {
      const std::size_t to = xml->find(close, from);
      if (to == std::string::npos) Fail("the label without its end");
      label = Unescaped(xml->substr(from + open.size(), to - from - open.size()));
    } else if (xml->find("<volume-id/>") == std::string::npos) {
      Fail("no label");
    }
    if (label != d.volumeLabel) Fail("the label does not read back");
  }
  // The layout of every page.
  for (int p = 0; p < discmenu::PageCount(tracks); ++p)
    for (const discmenu::Size s : {discmenu::Size{768, 576}, discmenu::Size{640, 480}}) CheckLayout(tracks, p, s);
  return 0;
}
