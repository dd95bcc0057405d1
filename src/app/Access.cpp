/*
 * Gives screen readers and keyboard users more than Qt offers by default. Names and buddies are
 * set directly on the widgets, while the focus ring is a child widget that watches its box's
 * events. Announcing a window takes two parts that meet in a property: the call marks the widget,
 * and a factory that Qt asks for accessibility objects looks for that mark.
 */
#include "Access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace app {
namespace {

constexpr char kWindowProperty[] = "torvaneAnnouncedAsWindow";

// Returning null leaves the object to Qt's other factories, so child widgets and unmarked windows
// keep their usual interface.
QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
  Q_UNUSED(className);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->isWindow()) return nullptr;
  if (!widget->property(kWindowProperty).toBool()) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

// Lies over the box's edge, draws only there and lets the mouse through; shown
// while the box has the focus.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* box) : QWidget(box), box_(box) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_) {
      switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::Show:
          Follow();
          break;
        default:
          break;
      }
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so with width 2 a path inset by 1 paints the outer two
    // pixels and nothing is cut off.
    painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
  }

 private:
  static constexpr int kWidth = 2;

  void Follow() {
    setGeometry(box_->rect());
    // Only the edge belongs to the ring: what the box draws inside never
    // has to paint the ring again.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth))));
    raise();
    setVisible(box_->hasFocus());
  }

  QWidget* box_;
};

}  // namespace

void ShowFocusRing(QWidget* box) { new FocusRing(box); }

void NameBy(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  // The text is taken once, so a label whose text changes later needs another call.
  control->setAccessibleName(label->text());
}

void AnnounceAsWindow(QWidget* window) {
  static const bool installed = [] {
    QAccessible::installFactory(WindowFactory);
    return true;
  }();
  Q_UNUSED(installed);
  window->setProperty(kWindowProperty, true);
}

}  // namespace app
