#pragma once
// What the window tests of every folder share, on both platforms: waiting
// for a condition with the event loop running, reading and writing small
// files, and a log's lines.

#include <QByteArray>
#include <QFile>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

namespace qtsupport {

// Runs the event loop until the condition holds; false when it still does
// not after the wait.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 30000) {
  return QTest::qWaitFor(condition, timeoutMs);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Writes the file anew; false when it cannot be written whole.
inline bool WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(data) == data.size();
}

// The log's lines; none while it is empty.
inline QStringList LogLines(const QPlainTextEdit* memo) {
  const QString text = memo->toPlainText();
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char('\n'));
}

}  // namespace qtsupport
