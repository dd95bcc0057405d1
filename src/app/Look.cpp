#include "Look.h"

#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QLabel>
#include <algorithm>
#include <vector>

namespace app {

QFont ClassicFont() {
  const QString classic = QStringLiteral("MS Sans Serif");
  if (QFontDatabase::families().contains(classic, Qt::CaseInsensitive)) return QFont(classic, 8);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  font.setStretch(QFont::Condensed);
  return font;
}

QIcon WindowIcon() {
  // Read as PNG without format detection: detection asks every image-format
  // plugin whether it reads the file, which loads them all (a few ms at
  // start-up). Read once; the pictures outlive the windows.
  static const std::vector<QImage> pictures = [] {
    std::vector<QImage> read;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
      QImageReader reader(QStringLiteral(":/icon/%1x%1/apps/org.torvane.Torvane.png").arg(size), "png");
      reader.setAutoDetectImageFormat(false);
      read.push_back(reader.read());
    }
    return read;
  }();
  QIcon icon;
  for (const QImage& picture : pictures)
    if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
  return icon;
}

void FitLabel(QLabel* label, int left, int top, int width, int height) {
  label->setGeometry(left, top, std::max(width, label->sizeHint().width()), height);
  label->setProperty(kDesignWidthProperty, width);
}

}  // namespace app
