#include "widgets/RadioGroup.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <qdrawutil.h>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), columns_(columns) {
  for (const QString& item : items) {
    auto* button = new QRadioButton(item, this);
    buttons_.push_back(button);
    connect(button, &QAbstractButton::toggled, this, [this] { UpdateTabStop(); });
  }
  UpdateTabStop();
}

// The group is one stop of the tab order: Tab and Shift+Tab enter it at the
// selected item, and the arrow keys move between the items (they select as
// they go). The other items still take the focus with the mouse.
void TRadioGroup::UpdateTabStop() {
  const int selected = ItemIndex();
  for (int i = 0; i < Count(); ++i)
    Item(i)->setFocusPolicy(selected < 0 || i == selected ? Qt::StrongFocus : Qt::ClickFocus);
}

int TRadioGroup::ItemIndex() const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TRadioGroup::SetItemIndex(int index) { buttons_.at(static_cast<size_t>(index))->setChecked(true); }

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeButtons();
}

// The classic etched frame with the caption on its top line, drawn here for
// every style: Fusion draws its group frame from an image, and the first image
// a process reads brings up every image-format plugin (a few milliseconds of
// start-up).
void TRadioGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int top = metrics.height() / 2;
  qDrawShadeRect(&painter, QRect(0, top, width(), height() - top), palette(), true, 1);
  const QString caption = title();
  if (caption.isEmpty()) return;
  const QRect text(6, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
  painter.fillRect(text, palette().window());
  style()->drawItemText(&painter, text, Qt::AlignCenter, palette(), isEnabled(), caption, QPalette::WindowText);
}

// The items fill the columns top to bottom; the space under the caption is
// shared out evenly.
void TRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  const int count = static_cast<int>(buttons_.size());
  const int perColumn = (count + columns_ - 1) / columns_;
  const int textHeight = fontMetrics().height();
  const int buttonWidth = (width() - 10) / columns_;
  const int room = height() - textHeight - 5;
  const int buttonHeight = room / perColumn;
  const int topMargin = textHeight + 1 + (room % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    buttons_[static_cast<size_t>(i)]->setGeometry((i / perColumn) * buttonWidth + 8,
                                                  (i % perColumn) * buttonHeight + topMargin, buttonWidth,
                                                  buttonHeight);
  }
}
