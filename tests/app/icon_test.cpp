// Torvane's icon on both windows: every embedded size is the committed
// picture of that size, and drawing it brings in neither QtSvg nor an image
// format plugin (start-up stays as cheap as without an icon).

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>

#include "../procfs.h"
#include "Unit1.h"
#include "Unit4.h"

namespace {

const int kSizes[] = {16, 24, 32, 48, 64, 128};

// Read as PNG without format detection, which would load the image-format
// plugins into this test process.
QImage Committed(int size) {
  QImageReader reader(QStringLiteral(TORVANE_ICON_DIR "/%1x%1/apps/org.torvane.Torvane.png").arg(size), "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The lines of /proc/self/maps that name a file holding `part`.
std::string Mapped(const std::string& part) {
  std::string maps, found;
  if (!procfs::Read("/proc/self/maps", maps)) return "(cannot read /proc/self/maps)";
  size_t start = 0;
  while (start < maps.size()) {
    size_t end = maps.find('\n', start);
    if (end == std::string::npos) end = maps.size();
    const std::string line = maps.substr(start, end - start);
    if (line.find(part) != std::string::npos) found += line + "\n";
    start = end + 1;
  }
  return found;
}

void ExpectTorvaneIcon(const QWidget& window) {
  const QIcon icon = window.windowIcon();
  ASSERT_FALSE(icon.isNull()) << window.windowTitle().toStdString();
  for (const int size : kSizes) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    const QImage shown =
        icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage committed = Committed(size);
    ASSERT_FALSE(committed.isNull());
    EXPECT_EQ(shown.size(), QSize(size, size));
    EXPECT_TRUE(shown == committed) << "the embedded picture differs from data/icons";
  }
}

TEST(WindowIcon, MainWindowShowsTorvanesIcon) {
  const auto form = std::make_unique<TForm1>();
  ExpectTorvaneIcon(*form);
}

TEST(WindowIcon, BurnWindowShowsTorvanesIcon) {
  const auto form = std::make_unique<TForm4>();
  ExpectTorvaneIcon(*form);
}

TEST(WindowIcon, DrawingItLoadsNoImagePluginNorQtSvg) {
  const auto form = std::make_unique<TForm1>();
  for (const int size : kSizes) ASSERT_FALSE(form->windowIcon().pixmap(size, size).isNull());
  EXPECT_EQ(Mapped("/imageformats/"), "");
  EXPECT_EQ(Mapped("libQt6Svg"), "");
}

}  // namespace
