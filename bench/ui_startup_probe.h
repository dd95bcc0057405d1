#pragma once
// Start-up probe of the start-up benchmark's launchers: once the first window
// has been exposed and its first frame painted, it prints
//   shown <CLOCK_MONOTONIC ns> <VmHWM kB>
// on stdout and ends the event loop. It only watches events; it changes none.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include <time.h>

class StartupProbe : public QObject {
 public:
  StartupProbe() { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Expose) {
      const auto* window = qobject_cast<QWindow*>(watched);
      if (window != nullptr && window->isExposed()) {
        seen_ = true;
        // The expose is handled (the first frame painted) before this runs.
        QTimer::singleShot(0, this, [this] { Report(); });
      }
    }
    return false;
  }

 private:
  static long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
  }

  static long PeakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
  }

  void Report() {
    const long long now = NowNs();
    std::printf("shown %lld %ld\n", now, PeakKb());
    std::fflush(stdout);
    QCoreApplication::quit();
  }

  bool seen_ = false;
};
