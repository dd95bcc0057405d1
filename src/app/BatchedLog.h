#pragma once
// A log that takes the lines of a runner's delivery and appends them to its
// text box as one edit: the same text as one appendPlainText per line, but a
// flood of short lines costs one layout per batch instead of one per line.
// The lines are appended when the current event ends (a posted event, so
// they come before anything posted later, such as the job's end), or at once
// by Flush().

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QStringList>

namespace app {

class BatchedLog : public QObject {
 public:
  explicit BatchedLog(QPlainTextEdit* log) : QObject(log), log_(log) {}

  void Add(const QString& line) {
    pending_.append(line);
    if (flushQueued_) return;
    flushQueued_ = true;
    QCoreApplication::postEvent(this, new QEvent(FlushEventType()));
  }

  // Appends what waits, each line as a line of its own.
  void Flush() {
    if (pending_.isEmpty()) return;
    const QString text = pending_.join(QLatin1Char('\n'));
    pending_.clear();
    log_->appendPlainText(text);
  }

 protected:
  void customEvent(QEvent* event) override {
    if (event->type() != FlushEventType()) {
      QObject::customEvent(event);
      return;
    }
    flushQueued_ = false;
    Flush();
  }

 private:
  static QEvent::Type FlushEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  QPlainTextEdit* log_;
  QStringList pending_;
  bool flushQueued_ = false;
};

}  // namespace app
