/*
 * Lays out a menu's pages, times the chapters, and writes the XML and command lines that make a
 * disc of them. LayoutOf works in whole pixels of the drawn page, and StillCommandLine later
 * scales that page to the disc's still size. DescriptionXml writes chapter times as entries and
 * links tracks, pages and playlists through ids built in one place. Its text goes through Writer,
 * which gathers escaping failures in a flag that is read once at the end. The command line
 * functions only build text; nothing is run here, and no state outlives a call.
 */
#include "convert/menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "convert/ffmpeg.h"
#include "runner/cmdline.h"

namespace discmenu {

bool TakesExtras(imagejob::DiscFormat format) { return format != imagejob::DiscFormat::Vcd11; }

Size StillSize(imagejob::DiscFormat format, convertjob::TvSystem system) {
  const bool pal = system == convertjob::TvSystem::Pal;
  if (imagejob::Traits(format).svcdLike) return {704, pal ? 576 : 480};
  return {352, pal ? 288 : 240};
}

Size DrawSize(convertjob::TvSystem system) {
  return system == convertjob::TvSystem::Pal ? Size{768, 576} : Size{640, 480};
}

// Rounds up without floating point: 9 tracks give 17 / 9 = 1 page, 10 give 18 / 9 = 2, and none
// give 0.
int PageCount(std::size_t tracks) { return static_cast<int>((tracks + kTracksPerPage - 1) / kTracksPerPage); }

namespace {

int Scaled(int length, double share) { return static_cast<int>(std::lround(length * share)); }

// The columns and rows of a page's tracks: one row up to three, a square
// of four, then rows of three.
struct Grid {
  int columns, rows;
};
// Never returns zero columns or rows, since LayoutOf divides by both. Rows round up: 5 tracks give
// 7 / 3 = 2 rows, 7 give 3.
Grid GridOf(int count) {
  if (count <= 3) return {std::max(count, 1), 1};
  if (count == 4) return {2, 2};
  return {3, (count + 2) / 3};
}

}  // namespace

// The title-safe area is the picture's middle 80%; in it, from the top: the
// title, the tracks' rows, the footer. Each track's column holds its
// thumbnail, centred, as large as its row allows, and below it the caption,
// as wide as the column.
PageLayout LayoutOf(std::size_t tracks, int page, Size drawSize) {
  PageLayout layout;
  const int w = drawSize.width, h = drawSize.height;
  // The rounded margin is taken off twice, so the area stays centred: 768 x 576 gives x 77, y 58
  // and 614 x 460.
  const Rect safe{Scaled(w, 0.1), Scaled(h, 0.1), w - 2 * Scaled(w, 0.1), h - 2 * Scaled(h, 0.1)};
  const int gap = Scaled(h, 0.015);
  const int titleHeight = Scaled(h, 0.10);
  const int footerHeight = Scaled(h, 0.11);
  layout.title = {safe.x, safe.y, safe.width, titleHeight};
  layout.footer = {safe.x, safe.y + safe.height - footerHeight, safe.width, footerHeight};

  // A negative page becomes "past the last track" before any cast to an unsigned type. The
  // subtraction below runs only when first is less than tracks, so it cannot wrap. With 20 tracks,
  // page 2 starts at 18 and holds 2.
  const std::size_t first = page < 0 ? tracks : static_cast<std::size_t>(page) * kTracksPerPage;
  const int count = first >= tracks ? 0 : static_cast<int>(std::min<std::size_t>(kTracksPerPage, tracks - first));
  // A page without tracks still has its title and footer boxes.
  if (count == 0) return layout;
  const Grid grid = GridOf(count);
  const int top = layout.title.y + layout.title.height + gap;
  const int bottom = layout.footer.y - gap;
  const int rowGap = Scaled(h, 0.01);
  const int columnGap = Scaled(w, 0.015);
  // Integer division drops the odd pixels: nine tracks on a 768 x 576 page get (614 - 24) / 3 =
  // 196 per column. Centring the block shares out what is left.
  const int columnWidth = (safe.width - (grid.columns - 1) * columnGap) / grid.columns;
  const int rowHeight = (bottom - top - (grid.rows - 1) * rowGap) / grid.rows;
  const int captionHeight = Scaled(h, 0.07);
  // The thumbnail 4:3, limited by the row's height and the column's width.
  int thumbHeight = rowHeight - captionHeight;
  // The height leads at first. With three tracks at 768 x 576 the row leaves 281 pixels, which
  // asks for a width of 375. The column has only 196, so the box becomes 196 x 147.
  int thumbWidth = static_cast<int>(std::lround(thumbHeight * 4.0 / 3.0));
  if (thumbWidth > columnWidth) {
    thumbWidth = columnWidth;
    thumbHeight = static_cast<int>(std::lround(thumbWidth * 3.0 / 4.0));
  }
  // The rows' block centred in the room between title and footer.
  const int used = grid.rows * (thumbHeight + captionHeight) + (grid.rows - 1) * rowGap;
  // Matters when the column's width limited the thumbnails: those three tracks use 187 of 321
  // rows, so the block starts 67 lower.
  const int blockTop = top + (bottom - top - used) / 2;
  const int blockWidth = grid.columns * columnWidth + (grid.columns - 1) * columnGap;
  const int blockLeft = safe.x + (safe.width - blockWidth) / 2;
  for (int i = 0; i < count; ++i) {
    const int row = i / grid.columns;
    // A last row that is not full is centred.
    const int inRow = std::min(grid.columns, count - row * grid.columns);
    // Shifts by half a column and gap for each empty place. Five tracks leave one place empty in
    // the second row, which moves it (196 + 12) / 2 = 104 pixels right.
    const int rowLeft = blockLeft + (grid.columns - inRow) * (columnWidth + columnGap) / 2;
    const int x = rowLeft + (i % grid.columns) * (columnWidth + columnGap);
    const int y = blockTop + row * (thumbHeight + captionHeight + rowGap);
    Cell cell;
    // Numbering runs on across pages, matching the track ids in DescriptionXml: the first cell of
    // the second page is 10.
    cell.number = static_cast<int>(first) + i + 1;
    cell.thumbnail = {x + (columnWidth - thumbWidth) / 2, y, thumbWidth, thumbHeight};
    cell.caption = {x, y + thumbHeight, columnWidth, captionHeight};
    layout.cells.push_back(cell);
  }
  return layout;
}

std::vector<std::vector<double>> ChapterTimes(const std::vector<double>& trackSeconds, double intervalSeconds) {
  std::vector<std::vector<double>> times(trackSeconds.size());
  // Written as a negation so that NaN is turned away along with zero and negative intervals.
  if (!(intervalSeconds > 0)) return times;
  // Every track has its own entry at its start.
  long long left = kMostEntriesPerDisc - static_cast<long long>(trackSeconds.size());
  // The budget is spent in track order. With 500 tracks or more it starts at zero or below and no
  // track gets chapters.
  for (std::size_t t = 0; t < trackSeconds.size() && left > 0; ++t) {
    // A length of NaN would make the tail test below false every time and fill the track with
    // entries up to the limit; as 0 it gets none.
    const double length = std::isfinite(trackSeconds[t]) ? trackSeconds[t] : 0;
    // The 1 added to the size stands for the track's default entry, which is not in the list, so a
    // list holds at most 98 times.
    for (int k = 1; static_cast<int>(times[t].size()) + 1 < kMostEntriesPerTrack && left > 0; ++k) {
      const double at = intervalSeconds * k;
      // A chapter exactly at the tail's edge is kept: with 300-second intervals a track of 905
      // seconds gets 300, 600 and 900, one of 904 seconds only the first two.
      if (at > length - kChapterTailSeconds) break;
      times[t].push_back(at);
      --left;
    }
  }
  return times;
}

namespace {

// UTF-8 checked and escaped for an attribute or an element; false where
// XML 1.0 cannot hold the text.
bool AppendEscaped(std::string& out, std::string_view text) {
  // Works byte by byte; each "continue" in the switch moves this loop on to the next byte. On
  // failure the text escaped so far stays in out, so the caller must discard it.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '"':
        out += "&quot;";
        continue;
      case '\'':
        out += "&apos;";
        continue;
      // Written as references so that the attribute's normalisation keeps them.
      case '\t':
        out += "&#9;";
        continue;
      case '\n':
        out += "&#10;";
        continue;
      case '\r':
        out += "&#13;";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7f) return false;
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // A whole UTF-8 sequence of a character XML allows.
    int more = -1;
    // Lead bytes 0xc0 and 0xc1 could only start overlong forms, and those above 0xf4 would pass
    // 0x10ffff. They leave more at -1, as does a stray continuation byte.
    if (c >= 0xc2 && c <= 0xdf) more = 1;
    else if (c >= 0xe0 && c <= 0xef) more = 2;
    else if (c >= 0xf0 && c <= 0xf4) more = 3;
    // Refuses a sequence cut off by the end of the text before its bytes are read.
    if (more < 0 || i + static_cast<std::size_t>(more) >= text.size()) return false;
    // Keeps the lead byte's payload bits; each following byte adds six. The bytes c3 a9 give 3,
    // then 3 * 64 + 41 = 233, written as "&#233;".
    char32_t code = c & (more == 1 ? 0x1f : more == 2 ? 0x0f : 0x07);
    for (std::size_t k = 1; k <= static_cast<std::size_t>(more); ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // The smallest code that needs this many bytes. A lower one is an overlong form, such as e0 80
    // 80 for zero.
    const char32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code == 0xfffe || code == 0xffff)
      return false;
    // As a character reference: vcdxbuild reads the bytes beyond ASCII as
    // Latin-1 whatever the declaration says, and would open another name.
    out += "&#" + std::to_string(static_cast<unsigned long>(code)) + ';';
    // Skips the continuation bytes; the loop's own step passes the lead byte.
    i += static_cast<std::size_t>(more);
  }
  return true;
}

// Milliseconds are enough for both users, the XML entries and ffmpeg's -ss: 300 becomes "300.000".
std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// ok only ever goes from true to false, so one bad text anywhere fails the whole document.
struct Writer {
  std::string xml;
  bool ok = true;
  // Adds the text unescaped, so it is only for fixed markup, ids and numbers. Paths and labels
  // must go through Element or Tag.
  void Line(int depth, std::string_view text) {
    xml.append(static_cast<std::size_t>(depth) * 2, ' ');
    xml += text;
    xml += '\n';
  }
  // <name>text</name>
  void Element(int depth, std::string_view name, std::string_view text) {
    xml.append(static_cast<std::size_t>(depth) * 2, ' ');
    xml += '<';
    xml += name;
    if (text.empty()) {
      xml += "/>\n";
      return;
    }
    xml += '>';
    // AppendEscaped stands first so that it runs even after an earlier failure.
    ok = AppendEscaped(xml, text) && ok;
    xml += "</";
    xml += name;
    xml += ">\n";
  }
  // <name attribute="value"/>, or with the text between the tags
  void Tag(int depth, std::string_view name, std::string_view attribute, std::string_view value,
           std::string_view rest = {}, bool close = true) {
    xml.append(static_cast<std::size_t>(depth) * 2, ' ');
    xml += '<';
    xml += name;
    xml += ' ';
    xml += attribute;
    xml += "=\"";
    ok = AppendEscaped(xml, value) && ok;
    xml += '"';
    // Added as it is: further attributes, beginning with their own blank.
    xml += rest;
    // With close false the element stays open, and the caller must write its children and end tag.
    xml += close ? "/>\n" : ">\n";
  }
};

// Definitions and references both build their ids here, with 1-based numbers. A change to one
// kind's name must be made at each use, or a ref points nowhere.
std::string Id(std::string_view kind, std::size_t number) { return std::string(kind) + "-" + std::to_string(number); }

}  // namespace

std::optional<std::string> DescriptionXml(const Description& d) {
  const imagejob::FormatTraits& traits = imagejob::Traits(d.format);
  Writer w;
  w.Line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  w.Line(0,
         "<!DOCTYPE videocd PUBLIC \"-//GNU//DTD VideoCD//EN\" "
         "\"http://www.gnu.org/software/vcdimager/videocd.dtd\">");
  const std::string_view version = traits.svcdLike ? "1.0" : d.format == imagejob::DiscFormat::Vcd11 ? "1.1" : "2.0";
  const std::string_view kind = d.format == imagejob::DiscFormat::Svcd    ? "svcd"
                                : d.format == imagejob::DiscFormat::Hqvcd ? "hqvcd"
                                                                          : "vcd";
  w.Line(0, "<videocd xmlns=\"http://www.gnu.org/software/vcdimager/1.0/\" class=\"" + std::string(kind) +
                "\" version=\"" + std::string(version) + "\">");
  // vcdimager's --broken-svcd-mode.
  if (d.brokenSvcdMode && traits.svcdLike) {
    w.Line(1, "<option name=\"svcd vcd30 mpegav\" value=\"true\"/>");
    w.Line(1, "<option name=\"svcd vcd30 entrysvd\" value=\"true\"/>");
  }
  // For a single disc the album id and numbers in the description are ignored, and it is written
  // as 1 of 1.
  const bool set = d.volumeCount > 1;
  w.Line(1, "<info>");
  w.Element(2, "album-id", set ? d.albumId : std::string());
  w.Element(2, "volume-count", std::to_string(set ? d.volumeCount : 1));
  w.Element(2, "volume-number", std::to_string(set ? d.volumeNumber : 1));
  w.Element(2, "restriction", "0");
  w.Line(1, "</info>");
  w.Line(1, "<pvd>");
  w.Element(2, "volume-id", d.volumeLabel);
  w.Element(2, "system-id", "CD-RTOS CD-BRIDGE");
  w.Line(1, "</pvd>");
  if (!d.pages.empty()) {
    w.Line(1, "<segment-items>");
    for (std::size_t p = 0; p < d.pages.size(); ++p)
      w.Tag(2, "segment-item", "src", d.pages[p], " id=\"" + Id("menu", p + 1) + "\"");
    w.Line(1, "</segment-items>");
  }
  w.Line(1, "<sequence-items>");
  for (std::size_t t = 0; t < d.tracks.size(); ++t) {
    const std::vector<double> none;
    // The entries list may be shorter than the tracks; a track beyond its end counts as one
    // without chapters.
    const std::vector<double>& entries = t < d.entries.size() ? d.entries[t] : none;
    const std::string id = " id=\"" + Id("track", t + 1) + "\"";
    if (entries.empty()) {
      w.Tag(2, "sequence-item", "src", d.tracks[t], id);
      continue;
    }
    w.Tag(2, "sequence-item", "src", d.tracks[t], id, false);
    w.Line(3, "<default-entry id=\"" + Id("entry", t + 1) + "\"/>");
    // Chapter ids start at 2 because the default entry is the first: track 1 has "entry-1", then
    // "entry-1-2", "entry-1-3".
    for (std::size_t e = 0; e < entries.size(); ++e)
      w.Line(3, "<entry id=\"" + Id("entry", t + 1) + "-" + std::to_string(e + 2) + "\">" + Seconds(entries[e]) +
                    "</entry>");
    w.Line(2, "</sequence-item>");
  }
  w.Line(1, "</sequence-items>");
  if (!d.pages.empty()) {
    const std::size_t tracks = d.tracks.size();
    const std::size_t pages = d.pages.size();
    const auto pageOf = [](std::size_t track) { return track / kTracksPerPage; };
    w.Line(1, "<pbc>");
    for (std::size_t p = 0; p < pages; ++p) {
      w.Line(2, "<selection id=\"" + Id("page", p + 1) + "\">");
      // The number of the list's first choice. The second page starts at 10, so its choices carry
      // the tracks' disc numbers.
      w.Element(3, "bsn", std::to_string(p * kTracksPerPage + 1));
      if (p > 0) w.Line(3, "<prev ref=\"" + Id("page", p) + "\"/>");
      if (p + 1 < pages) w.Line(3, "<next ref=\"" + Id("page", p + 2) + "\"/>");
      w.Line(3, "<timeout ref=\"play-all\"/>");
      w.Element(3, "wait", std::to_string(kMenuWaitSeconds));
      w.Line(3, "<loop jump-timing=\"immediate\">1</loop>");
      w.Line(3, "<play-item ref=\"" + Id("menu", p + 1) + "\"/>");
      // The last page stops at the track count: with 11 tracks the second page lists 10 and 11.
      for (std::size_t t = p * kTracksPerPage; t < std::min(tracks, (p + 1) * kTracksPerPage); ++t)
        w.Line(3, "<select ref=\"" + Id("play", t + 1) + "\"/>");
      w.Line(2, "</selection>");
    }
    for (std::size_t t = 0; t < tracks; ++t) {
      // Held to the last page that exists, so the reference stays valid even when there are fewer
      // stills than the tracks need.
      const std::string page = Id("page", std::min(pageOf(t), pages - 1) + 1);
      w.Line(2, "<playlist id=\"" + Id("play", t + 1) + "\">");
      if (t > 0) w.Line(3, "<prev ref=\"" + Id("play", t) + "\"/>");
      // Next leads to the menu page and not to the following track, which is what brings the
      // viewer back when a track ends.
      w.Line(3, "<next ref=\"" + page + "\"/>");
      w.Line(3, "<return ref=\"" + page + "\"/>");
      w.Element(3, "wait", "0");
      w.Element(3, "autowait", "0");
      w.Line(3, "<play-item ref=\"" + Id("track", t + 1) + "\"/>");
      w.Line(2, "</playlist>");
    }
    // Each page's timeout refers to this list by its fixed id. It plays the tracks in order and
    // moves on to "end".
    w.Line(2, "<playlist id=\"play-all\">");
    w.Line(3, "<next ref=\"end\"/>");
    w.Line(3, "<return ref=\"page-1\"/>");
    w.Element(3, "wait", "0");
    w.Element(3, "autowait", "0");
    for (std::size_t t = 0; t < tracks; ++t) w.Line(3, "<play-item ref=\"" + Id("track", t + 1) + "\"/>");
    w.Line(2, "</playlist>");
    w.Line(2, "<endlist id=\"end\" rejected=\"true\"/>");
    w.Line(1, "</pbc>");
  }
  w.Line(0, "</videocd>");
  // Checked only here, so an incomplete or wrongly escaped document is never handed out.
  if (!w.ok) return std::nullopt;
  return w.xml;
}

namespace {

// The "file:" prefix keeps ffmpeg from taking a colon in a path for a protocol, or a leading dash
// for an option.
std::string FileArg(std::string_view path) { return runner::QuoteArg(std::string("file:") + std::string(path)); }

}  // namespace

std::string ThumbnailCommandLine(std::string_view track, double atSeconds, std::string_view png, Size size) {
  std::string line = runner::QuoteProgram(convertjob::kConvertTool);
  line += " -nostdin -hide_banner -v error -nostats -y";
  // Placed before -i, the option seeks in the input instead of decoding and dropping everything up
  // to that time. At zero or below it is left out and reading starts at the beginning.
  if (atSeconds > 0) line += " -ss " + Seconds(atSeconds);
  line += " -i " + FileArg(track);
  line += " -map 0:v:0 -vf thumbnail=25,scale=" + std::to_string(size.width) + ":" + std::to_string(size.height);
  line += " -frames:v 1 -c:v png -f image2 " + FileArg(png);
  return line;
}

std::string StillCommandLine(std::string_view png, std::string_view still, imagejob::DiscFormat format,
                             convertjob::TvSystem system) {
  const Size size = StillSize(format, system);
  const bool svcd = imagejob::Traits(format).svcdLike;
  std::string line = runner::QuoteProgram(convertjob::kConvertTool);
  line += " -nostdin -hide_banner -v error -nostats -y -i " + FileArg(png);
  // The shape changes on purpose: 768 x 576 square pixels become 704 x 576 or 352 x 288, which the
  // player shows as 4:3 again. The PNG's colours must become 4:2:0 for these MPEG streams.
  line += " -vf scale=" + std::to_string(size.width) + ":" + std::to_string(size.height) + ",format=yuv420p";
  // SVCD's MPEG-2 carries scan information, which vcdimager looks for in
  // every stream (ffmpeg's svcd target writes it in the tracks).
  line += svcd ? " -frames:v 1 -c:v mpeg2video -q:v 2 -scan_offset 1 -f svcd "
               : " -frames:v 1 -c:v mpeg1video -q:v 2 -f vcd ";
  // The output path comes last because ffmpeg applies options to the file named after them.
  line += FileArg(still);
  return line;
}

std::string BuildCommandLine(std::string_view cue, std::string_view bin, bool sector2336, std::string_view xml) {
  std::string line(kBuildTool);
  if (sector2336) line += " --sector-2336";
  line += " --cue-file=" + runner::QuoteArg(cue);
  line += " --bin-file=" + runner::QuoteArg(bin);
  line += ' ';
  line += runner::QuoteArg(xml);
  return line;
}

}  // namespace discmenu
