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

void FitLabel(QLabel* label, int left, int top, int width, int height) {
  label->setGeometry(left, top, std::max(width, label->sizeHint().width()), height);
}

}  // namespace app
