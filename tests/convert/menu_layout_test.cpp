// The menu page's layout: where the title, the tracks and the footer go on
// a page of the drawn picture, for lists of every shape on both TV systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "convert/menu.h"

namespace {

using discmenu::Rect;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Show(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// The TV's title-safe area: the middle 80% of the picture each way.
Rect TitleSafe(discmenu::Size size) {
  const int dx = (size.width + 5) / 10, dy = (size.height + 5) / 10;
  return {dx, dy, size.width - 2 * dx, size.height - 2 * dy};
}

struct LayoutCase {
  std::size_t tracks;
  convertjob::TvSystem system;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.tracks << " tracks " << (c.system == convertjob::TvSystem::Pal ? "PAL" : "NTSC");
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Every page: nine tracks a page numbered on from the page before, each box
// in the safe area, none over another, the thumbnails 4:3, the captions
// under their thumbnails and tall enough for a TV's text.
TEST_P(LayoutTest, EveryPageFitsTheSafeAreaWithoutOverlaps) {
  const LayoutCase& c = GetParam();
  const discmenu::Size size = discmenu::DrawSize(c.system);
  const Rect safe = TitleSafe(size);
  const int pages = discmenu::PageCount(c.tracks);
  ASSERT_EQ(pages, static_cast<int>((c.tracks + 8) / 9));
  std::size_t seen = 0;
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const discmenu::PageLayout layout = discmenu::LayoutOf(c.tracks, page, size);
    const std::size_t expected = std::min<std::size_t>(9, c.tracks - seen);
    ASSERT_EQ(layout.cells.size(), expected);
    EXPECT_TRUE(Inside(layout.title, safe)) << Show(layout.title);
    EXPECT_TRUE(Inside(layout.footer, safe)) << Show(layout.footer);
    EXPECT_FALSE(Overlap(layout.title, layout.footer));
    EXPECT_GT(layout.title.height, 0);
    EXPECT_GT(layout.footer.height, 0);
    std::vector<Rect> boxes;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
      const discmenu::Cell& cell = layout.cells[i];
      SCOPED_TRACE("cell " + std::to_string(i));
      EXPECT_EQ(cell.number, page * 9 + static_cast<int>(i) + 1);
      for (const Rect& box : {cell.thumbnail, cell.caption}) {
        EXPECT_GT(box.width, 0);
        EXPECT_GT(box.height, 0);
        EXPECT_TRUE(Inside(box, safe)) << Show(box);
        EXPECT_FALSE(Overlap(box, layout.title)) << Show(box);
        EXPECT_FALSE(Overlap(box, layout.footer)) << Show(box);
        for (const Rect& other : boxes) EXPECT_FALSE(Overlap(box, other)) << Show(box) << " over " << Show(other);
        boxes.push_back(box);
      }
      EXPECT_LE(std::abs(cell.thumbnail.width - cell.thumbnail.height * 4.0 / 3.0), 1.0) << Show(cell.thumbnail);
      EXPECT_GE(cell.caption.y, cell.thumbnail.y + cell.thumbnail.height) << "the caption below its thumbnail";
      EXPECT_GE(cell.caption.height, size.height / 20) << "a caption too low for a TV's text";
    }
    seen += layout.cells.size();
  }
  EXPECT_EQ(seen, c.tracks);
  // Past the last page, nothing.
  EXPECT_TRUE(discmenu::LayoutOf(c.tracks, pages, size).cells.empty());
}

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (const convertjob::TvSystem system : {convertjob::TvSystem::Pal, convertjob::TvSystem::Ntsc})
    for (const int tracks : {1, 2, 3, 4, 5, 9, 10, 40}) cases.push_back({static_cast<std::size_t>(tracks), system});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lists, LayoutTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& row) {
                           return std::to_string(row.param.tracks) + "Tracks" +
                                  (row.param.system == convertjob::TvSystem::Pal ? "Pal" : "Ntsc");
                         });

// The drawn picture is the TV's 4:3 in square pixels; the still has the
// format's resolution; VCD 1.1 alone takes no menu or chapters.
TEST(MenuSizes, DrawAndStillSizes) {
  using convertjob::TvSystem;
  using imagejob::DiscFormat;
  EXPECT_EQ(discmenu::DrawSize(TvSystem::Pal), (discmenu::Size{768, 576}));
  EXPECT_EQ(discmenu::DrawSize(TvSystem::Ntsc), (discmenu::Size{640, 480}));
  EXPECT_EQ(discmenu::DrawSize(TvSystem::Film), (discmenu::Size{640, 480}));
  EXPECT_EQ(discmenu::StillSize(DiscFormat::Vcd2, TvSystem::Pal), (discmenu::Size{352, 288}));
  EXPECT_EQ(discmenu::StillSize(DiscFormat::Vcd2, TvSystem::Ntsc), (discmenu::Size{352, 240}));
  EXPECT_EQ(discmenu::StillSize(DiscFormat::Svcd, TvSystem::Pal), (discmenu::Size{704, 576}));
  EXPECT_EQ(discmenu::StillSize(DiscFormat::Hqvcd, TvSystem::Film), (discmenu::Size{704, 480}));
  EXPECT_FALSE(discmenu::TakesExtras(DiscFormat::Vcd11));
  for (const DiscFormat format : {DiscFormat::Vcd2, DiscFormat::Svcd, DiscFormat::Hqvcd})
    EXPECT_TRUE(discmenu::TakesExtras(format));
  EXPECT_EQ(discmenu::PageCount(0), 0);
  EXPECT_EQ(discmenu::PageCount(9), 1);
  EXPECT_EQ(discmenu::PageCount(10), 2);
}

}  // namespace
