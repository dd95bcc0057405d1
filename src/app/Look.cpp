#include "Look.h"

#include <QFontDatabase>
#include <QLabel>
#include <algorithm>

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
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128})
    icon.addFile(QStringLiteral(":/icon/%1x%1/apps/org.torvane.Torvane.png").arg(size), QSize(size, size));
  return icon;
}

void FitLabel(QLabel* label, int left, int top, int width, int height) {
  label->setGeometry(left, top, std::max(width, label->sizeHint().width()), height);
}

}  // namespace app
