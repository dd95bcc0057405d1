// A disc menu's page as it is drawn and saved: its size, the thumbnails in
// the boxes of the layout, nothing drawn outside the layout's boxes, the
// footer's keys where there is a page to turn to, the frame of a missing
// thumbnail, and labels in other scripts.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTemporaryDir>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "convert/menu.h"
#include "makebin/MenuPicture.h"

namespace {

using convertjob::TvSystem;

QRect ToQRect(const discmenu::Rect& r) { return {r.x, r.y, r.width, r.height}; }

bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// A thumbnail of one colour, distinct for each track.
QColor ColourOf(int track) { return QColor::fromHsv((track * 37) % 360, 200, 60 + (track * 53) % 190); }

std::string SolidPng(const QTemporaryDir& dir, int track) {
  QImage image(160, 120, QImage::Format_RGB32);
  image.fill(ColourOf(track));
  const QString path = dir.filePath(QStringLiteral("thumb%1.png").arg(track));
  EXPECT_TRUE(image.save(path, "PNG"));
  return path.toStdString();
}

// How many pixels of `box` differ from the background.
int Drawn(const QImage& image, const QImage& background, const QRect& box) {
  int drawn = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) drawn += image.pixel(x, y) != background.pixel(x, y) ? 1 : 0;
  return drawn;
}

// The page of `tracks` tracks, `page` of them, each with its thumbnail.
discmenu::PageToDraw PageOf(const QTemporaryDir& dir, std::size_t tracks, int page, TvSystem system,
                            const std::string& label, const std::string& name) {
  discmenu::PageToDraw p;
  p.label = label;
  p.page = page;
  p.pages = discmenu::PageCount(tracks);
  p.allTracks = tracks;
  p.system = system;
  for (std::size_t n = static_cast<std::size_t>(page) * 9 + 1; n <= tracks && p.tracks.size() < 9; ++n) {
    const int number = static_cast<int>(n);
    p.tracks.push_back({number, name.empty() ? "clip" + std::to_string(number) : name, 0, SolidPng(dir, number)});
  }
  p.png = dir.filePath(QStringLiteral("page%1.png").arg(page + 1)).toStdString();
  return p;
}

struct PageCase {
  const char* name;
  std::size_t tracks;
  int page;
  TvSystem system;
  std::string label, trackName;     // trackName empty: clip<n>
  bool previous, pageNumber, next;  // what the footer's line of keys shows
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PageTest : public ::testing::TestWithParam<PageCase> {};

// The saved page: its size; each thumbnail's colour in the box the layout
// gives it, a number in its caption; the background wherever the layout has
// no box (the margins of the safe area and between the boxes): long texts
// stay within their boxes; the keys of the footer only where there is a page
// to turn to.
TEST_P(PageTest, DrawsWhereTheLayoutSays) {
  const PageCase& c = GetParam();
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const discmenu::PageToDraw page = PageOf(dir, c.tracks, c.page, c.system, c.label, c.trackName);
  ASSERT_TRUE(makebin::DrawPage(page));
  const QImage saved(QString::fromStdString(page.png));
  ASSERT_FALSE(saved.isNull());
  const discmenu::Size size = discmenu::DrawSize(c.system);
  ASSERT_EQ(saved.width(), size.width);
  ASSERT_EQ(saved.height(), size.height);
  const QImage image = saved.convertToFormat(QImage::Format_RGB32);
  const QImage background = makebin::PageBackground(size);
  const discmenu::PageLayout layout = discmenu::LayoutOf(c.tracks, c.page, size);
  ASSERT_EQ(layout.cells.size(), page.tracks.size());

  QRegion boxes = QRegion(ToQRect(layout.title)) + QRegion(ToQRect(layout.footer));
  for (std::size_t i = 0; i < layout.cells.size(); ++i) {
    const discmenu::Cell& cell = layout.cells[i];
    const QRect thumb = ToQRect(cell.thumbnail);
    const QRgb colour = ColourOf(cell.number).rgb();
    // The middle half of the box, each way.
    const QRect middle = thumb.adjusted(thumb.width() / 4, thumb.height() / 4, -thumb.width() / 4, -thumb.height() / 4);
    int wrong = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
      for (int x = middle.left(); x <= middle.right(); ++x) wrong += Near(image.pixel(x, y), colour) ? 0 : 1;
    EXPECT_EQ(wrong, 0) << "track " << cell.number << ": not its thumbnail's colour in its box";
    EXPECT_GT(Drawn(image, background, ToQRect(cell.caption)), 0) << "track " << cell.number << ": no caption";
    boxes += QRegion(thumb) + QRegion(ToQRect(cell.caption));
  }
  int outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!boxes.contains(QPoint(x, y)) && image.pixel(x, y) != background.pixel(x, y)) ++outside;
  EXPECT_EQ(outside, 0) << "pixels drawn outside the layout's boxes";

  EXPECT_GT(Drawn(image, background, ToQRect(layout.title)), 0) << "no title";
  // The footer: the hint above, the keys' line below in thirds.
  const QRect footer = ToQRect(layout.footer);
  const QRect hint(footer.x(), footer.y(), footer.width(), footer.height() / 2);
  const int keysTop = hint.bottom() + 1;
  const int third = footer.width() / 3;
  const QRect previous(footer.x(), keysTop, third, footer.bottom() - keysTop + 1);
  const QRect number(footer.x() + third, keysTop, footer.width() - 2 * third, previous.height());
  const QRect next(number.right() + 1, keysTop, third, previous.height());
  EXPECT_GT(Drawn(image, background, hint), 0) << "no hint";
  EXPECT_EQ(Drawn(image, background, previous) > 0, c.previous);
  EXPECT_EQ(Drawn(image, background, number) > 0, c.pageNumber);
  EXPECT_EQ(Drawn(image, background, next) > 0, c.next);
}

const std::string kLong(200, 'W');

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTest,
    ::testing::Values(PageCase{"OneTrackPal", 1, 0, TvSystem::Pal, "HOLIDAY", "", false, false, false},
                      PageCase{"OneTrackNtsc", 1, 0, TvSystem::Ntsc, "HOLIDAY", "", false, false, false},
                      PageCase{"NineTracksPal", 9, 0, TvSystem::Pal, "HOLIDAY", "", false, false, false},
                      PageCase{"NineTracksNtsc", 9, 0, TvSystem::Ntsc, "", "", false, false, false},
                      PageCase{"FirstOfThirteen", 13, 0, TvSystem::Pal, "HOLIDAY", "", false, true, true},
                      PageCase{"FourOfThirteenPal", 13, 1, TvSystem::Pal, "HOLIDAY", "", true, true, false},
                      PageCase{"FourOfThirteenNtsc", 13, 1, TvSystem::Ntsc, "HOLIDAY", "", true, true, false},
                      PageCase{"MiddleOfForty", 40, 2, TvSystem::Pal, "HOLIDAY", "", true, true, true},
                      PageCase{"LongTextsPal", 9, 0, TvSystem::Pal, kLong, kLong, false, false, false},
                      PageCase{"LongTextsNtsc", 4, 0, TvSystem::Ntsc, kLong, kLong, false, false, false}),
    [](const ::testing::TestParamInfo<PageCase>& row) { return std::string(row.param.name); });

// A track without a thumbnail, one whose file is missing and one that is
// not a picture: each box shows the empty frame, the same for all three,
// and the page is saved.
TEST(MenuPicture, MissingThumbnailGivesTheEmptyFrame) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  discmenu::PageToDraw page = PageOf(dir, 4, 0, TvSystem::Pal, "HOLIDAY", "");
  QFile broken(dir.filePath(QStringLiteral("broken.png")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\x89PNG not really");
  broken.close();
  page.tracks[0].thumbnail.clear();
  page.tracks[1].thumbnail = dir.filePath(QStringLiteral("gone.png")).toStdString();
  page.tracks[2].thumbnail = broken.fileName().toStdString();
  ASSERT_TRUE(makebin::DrawPage(page));
  const QImage image = QImage(QString::fromStdString(page.png)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(image.isNull());
  const discmenu::Size size = discmenu::DrawSize(TvSystem::Pal);
  const QImage background = makebin::PageBackground(size);
  const discmenu::PageLayout layout = discmenu::LayoutOf(4, 0, size);
  const QRect first = ToQRect(layout.cells[0].thumbnail);
  EXPECT_GT(Drawn(image, background, first), first.width() * first.height() * 9 / 10) << "no frame drawn";
  for (std::size_t i = 1; i < 3; ++i) {
    const QRect box = ToQRect(layout.cells[i].thumbnail);
    ASSERT_EQ(box.size(), first.size());
    int differ = 0;
    for (int y = 0; y < box.height(); ++y)
      for (int x = 0; x < box.width(); ++x)
        differ += image.pixel(box.x() + x, box.y() + y) != image.pixel(first.x() + x, first.y() + y) ? 1 : 0;
    EXPECT_EQ(differ, 0) << "track " << i + 1 << " is not drawn as an empty frame";
  }
  // The fourth keeps its picture.
  const QRect fourth = ToQRect(layout.cells[3].thumbnail);
  EXPECT_TRUE(Near(image.pixel(fourth.center()), ColourOf(4).rgb()));
}

TEST(MenuPicture, UnwritablePathGivesFalse) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  discmenu::PageToDraw page = PageOf(dir, 2, 0, TvSystem::Pal, "HOLIDAY", "");
  for (const std::string& png : {dir.filePath(QStringLiteral("no such folder/page1.png")).toStdString(), std::string(),
                                 dir.path().toStdString()}) {
    page.png = png;
    EXPECT_FALSE(makebin::DrawPage(page)) << png;
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no such folder/page1.png"))));
}

// A label in Chinese or Thai is drawn in the title box (in whatever font
// the system has for it), the disc of a set beside it.
TEST(MenuPicture, LabelsInOtherScriptsAreDrawn) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const discmenu::Size size = discmenu::DrawSize(TvSystem::Pal);
  const QImage background = makebin::PageBackground(size);
  const discmenu::PageLayout layout = discmenu::LayoutOf(3, 0, size);
  const QRect title = ToQRect(layout.title);
  const QRect left(title.x(), title.y(), title.width() / 2, title.height());
  const QRect right(title.x() + title.width() * 3 / 4, title.y(), title.width() - title.width() * 3 / 4,
                    title.height());
  for (const char* label : {"假期照片", "假期照片（臺灣）", "วันหยุดพักผ่อน"}) {
    discmenu::PageToDraw page = PageOf(dir, 3, 0, TvSystem::Pal, label, label);
    page.disc = 2;
    page.discs = 3;
    const QImage image = makebin::PagePicture(page);
    EXPECT_GT(Drawn(image, background, left), 0) << label;
    EXPECT_GT(Drawn(image, background, right), 0) << label << ": no disc of the set";
  }
  // One disc: nothing on the right of a short label.
  const QImage single = makebin::PagePicture(PageOf(dir, 3, 0, TvSystem::Pal, "A", ""));
  EXPECT_EQ(Drawn(single, background, right), 0);
}

TEST(MenuPicture, CaptionNamesTheFileAndItsPart) {
  EXPECT_EQ(makebin::CaptionName({1, "holiday", 0, ""}), QStringLiteral("holiday"));
  EXPECT_EQ(makebin::CaptionName({3, "holiday", 2, ""}), QStringLiteral("holiday (part 2)"));
}

}  // namespace
