#include "Access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace app {
namespace {

constexpr char kWindowProperty[] = "torvaneAnnouncedAsWindow";

QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
  Q_UNUSED(className);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->isWindow()) return nullptr;
  if (!widget->property(kWindowProperty).toBool()) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void NameBy(QLabel* label, QWidget* control) {
  label->setBuddy(control);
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
