#include "makebin/MenuPicture.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <algorithm>
#include <cmath>

// The texts are in a context of their own, "MenuPicture".

namespace makebin {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QRect ToQRect(const discmenu::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Colours that stay within what a TV shows well: no pure white, no
// saturated red.
const QColor kTop(0x1f, 0x33, 0x58);
const QColor kBottom(0x0b, 0x14, 0x26);
const QColor kTitle(0xeb, 0xeb, 0xeb);
const QColor kSubtle(0xb8, 0xc7, 0xe0);
const QColor kNumber(0xff, 0xd5, 0x4a);
const QColor kName(0xeb, 0xeb, 0xeb);
const QColor kFrame(0x6f, 0x86, 0xad);
const QColor kEmpty(0x2c, 0x3e, 0x5f);

void PaintBackground(QPainter& painter, const QSize& size) {
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, kTop);
  gradient.setColorAt(1, kBottom);
  painter.fillRect(QRect(QPoint(0, 0), size), gradient);
}

QFont FontOf(int pixels, bool bold) {
  QFont font = QGuiApplication::font();
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setPixelSize(std::max(pixels, 1));
  font.setBold(bold);
  return font;
}

int Share(int height, double share) { return std::max(1, static_cast<int>(std::lround(height * share))); }

// The font for `text` in `box`: `pixels` high, smaller where it is too wide,
// down to `least` (then it is elided); smaller still where the box is too
// low for a line.
QFont Fitted(const QString& text, const QRect& box, int pixels, int least, bool bold) {
  int size = pixels;
  for (; size > 1; --size) {
    const QFontMetrics metrics(FontOf(size, bold));
    const bool wide = metrics.horizontalAdvance(text) > box.width() && size > least;
    if (!wide && metrics.height() <= box.height()) break;
  }
  return FontOf(size, bold);
}

// The text as it fits `width` in `font`: whole, or elided.
QString Elided(const QString& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(text) <= width ? text : metrics.elidedText(text, Qt::ElideRight, width);
}

// Draws the text in its box, never outside it.
void DrawText(QPainter& painter, const QRect& box, const QString& text, const QFont& font, const QColor& colour,
              Qt::Alignment alignment) {
  if (text.isEmpty() || box.isEmpty()) return;
  painter.save();
  painter.setClipRect(box);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, static_cast<int>(alignment | Qt::TextSingleLine), Elided(text, font, box.width()));
  painter.restore();
}

void DrawFitted(QPainter& painter, const QRect& box, const QString& text, int pixels, int least, bool bold,
                const QColor& colour, Qt::Alignment alignment) {
  DrawText(painter, box, text, Fitted(text, box, pixels, least, bold), colour, alignment);
}

// The thumbnail scaled into its box, its proportions kept; an empty frame
// where there is none.
void DrawThumbnail(QPainter& painter, const QRect& box, const std::string& file) {
  const QImage image = file.empty() ? QImage() : QImage(Text(file));
  painter.save();
  painter.setClipRect(box);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int border = std::max(2, box.height() / 40);
  if (image.isNull()) {
    painter.fillRect(box, kEmpty);
    // A play sign in the middle.
    const double side = std::min(box.width(), box.height()) / 3.0;
    const QPointF centre = QRectF(box).center();
    const QPolygonF play({centre + QPointF(-side / 3, -side / 2), centre + QPointF(side * 2 / 3, 0),
                          centre + QPointF(-side / 3, side / 2)});
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFrame);
    painter.drawPolygon(play);
    painter.setRenderHint(QPainter::Antialiasing, false);
  } else {
    painter.fillRect(box, Qt::black);
    const QImage scaled = image.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(box.x() + (box.width() - scaled.width()) / 2, box.y() + (box.height() - scaled.height()) / 2,
                      scaled);
  }
  // The frame, inside the box.
  for (int i = 0; i < border; ++i) {
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(i, i, -1 - i, -1 - i));
  }
  painter.restore();
}

// The number, large and bold, then the name; the two centred in the box.
void DrawCaption(QPainter& painter, const QRect& box, int number, const QString& name, int pictureHeight) {
  const QString digits = QString::number(number);
  const QFont numberFont = Fitted(digits, box, Share(pictureHeight, 0.065), Share(pictureHeight, 0.05), true);
  const int numberWidth = QFontMetrics(numberFont).horizontalAdvance(digits);
  const int space = QFontMetrics(numberFont).horizontalAdvance(QLatin1Char(' '));
  const int nameRoom = std::max(0, box.width() - numberWidth - space);
  QFont nameFont = numberFont;
  QString shownName;
  if (!name.isEmpty() && nameRoom > 0) {
    nameFont = Fitted(name, QRect(0, 0, nameRoom, box.height()), Share(pictureHeight, 0.055),
                      Share(pictureHeight, 0.05), false);
    shownName = Elided(name, nameFont, nameRoom);
  }
  const int nameWidth = shownName.isEmpty() ? 0 : QFontMetrics(nameFont).horizontalAdvance(shownName);
  const int total = std::min(box.width(), numberWidth + (shownName.isEmpty() ? 0 : space + nameWidth));
  const int left = box.x() + (box.width() - total) / 2;
  const QRect numberBox(left, box.y(), std::min(numberWidth, box.width()), box.height());
  DrawText(painter, numberBox.intersected(box), digits, numberFont, kNumber, Qt::AlignLeft | Qt::AlignVCenter);
  if (!shownName.isEmpty()) {
    const QRect nameBox(numberBox.right() + 1 + space, box.y(), nameWidth, box.height());
    DrawText(painter, nameBox.intersected(box), shownName, nameFont, kName, Qt::AlignLeft | Qt::AlignVCenter);
  }
}

}  // namespace

QString CaptionName(const discmenu::PageToDraw::Track& track) {
  QString name = Text(track.name);
  if (track.part <= 0) return name;
  //: A track on a disc's menu that is a part of a file cut over discs: %1 the file's name, %2 the part's number
  return QCoreApplication::translate("MenuPicture", "%1 (part %2)").arg(name).arg(track.part);
}

QImage PageBackground(discmenu::Size size) {
  QImage image(std::max(size.width, 1), std::max(size.height, 1), QImage::Format_RGB32);
  QPainter painter(&image);
  PaintBackground(painter, image.size());
  return image;
}

QImage PagePicture(const discmenu::PageToDraw& page) {
  const discmenu::Size size = discmenu::DrawSize(page.system);
  QImage image = PageBackground(size);
  const discmenu::PageLayout layout = discmenu::LayoutOf(page.allTracks, page.page, size);
  const int h = size.height;
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

  // The title: the label on the left, the disc of a set on the right.
  const QRect title = ToQRect(layout.title);
  QRect labelBox = title;
  if (page.discs > 1) {
    //: On a disc's menu, the disc of a set: %1 its number, %2 how many discs
    const QString disc = QCoreApplication::translate("MenuPicture", "Disc %1 of %2").arg(page.disc).arg(page.discs);
    const QFont font =
        Fitted(disc, QRect(0, 0, title.width() / 3, title.height()), Share(h, 0.05), Share(h, 0.035), false);
    const int width = std::min(QFontMetrics(font).horizontalAdvance(disc), title.width() / 3);
    const QRect discBox(title.right() + 1 - width, title.y(), width, title.height());
    DrawText(painter, discBox, disc, font, kSubtle, Qt::AlignRight | Qt::AlignVCenter);
    labelBox.setRight(discBox.left() - Share(h, 0.02));
  }
  QString label = Text(page.label).trimmed();
  if (label.isEmpty()) label = QStringLiteral("Video CD");
  DrawFitted(painter, labelBox, label, Share(h, 0.075), Share(h, 0.05), true, kTitle, Qt::AlignLeft | Qt::AlignVCenter);

  // The tracks.
  for (std::size_t i = 0; i < layout.cells.size(); ++i) {
    const discmenu::Cell& cell = layout.cells[i];
    const discmenu::PageToDraw::Track* track = i < page.tracks.size() ? &page.tracks[i] : nullptr;
    DrawThumbnail(painter, ToQRect(cell.thumbnail), track != nullptr ? track->thumbnail : std::string());
    DrawCaption(painter, ToQRect(cell.caption), track != nullptr && track->number > 0 ? track->number : cell.number,
                track != nullptr ? CaptionName(*track) : QString(), h);
  }

  // The footer: what the number keys do, then the page and the keys that
  // turn it.
  const QRect footer = ToQRect(layout.footer);
  const QRect hint(footer.x(), footer.y(), footer.width(), footer.height() / 2);
  const QRect keys(footer.x(), hint.bottom() + 1, footer.width(), footer.height() - hint.height());
  //: On a disc's menu: the remote control's number keys play the track with that number
  DrawFitted(painter, hint, QCoreApplication::translate("MenuPicture", "Press a track's number to play it"),
             Share(h, 0.045), Share(h, 0.035), false, kSubtle, Qt::AlignCenter);
  const int third = keys.width() / 3;
  const QRect previousBox(keys.x(), keys.y(), third, keys.height());
  const QRect pageBox(keys.x() + third, keys.y(), keys.width() - 2 * third, keys.height());
  const QRect nextBox(pageBox.right() + 1, keys.y(), third, keys.height());
  if (page.page > 0)
    //: On a disc's menu: the remote control's Previous key turns to the page before
    DrawFitted(painter, previousBox, QCoreApplication::translate("MenuPicture", "◀ Previous"), Share(h, 0.045),
               Share(h, 0.035), false, kTitle, Qt::AlignLeft | Qt::AlignVCenter);
  if (page.pages > 1)
    //: On a disc's menu with more than one page: %1 this page's number, %2 how many pages
    DrawFitted(painter, pageBox,
               QCoreApplication::translate("MenuPicture", "Page %1 of %2").arg(page.page + 1).arg(page.pages),
               Share(h, 0.045), Share(h, 0.035), false, kSubtle, Qt::AlignCenter);
  if (page.page + 1 < page.pages)
    //: On a disc's menu: the remote control's Next key turns to the page after
    DrawFitted(painter, nextBox, QCoreApplication::translate("MenuPicture", "Next ▶"), Share(h, 0.045), Share(h, 0.035),
               false, kTitle, Qt::AlignRight | Qt::AlignVCenter);
  painter.end();
  return image;
}

bool DrawPage(const discmenu::PageToDraw& page) {
  if (page.png.empty()) return false;
  return PagePicture(page).save(Text(page.png), "PNG");
}

}  // namespace makebin
