/*
 * Prints a QString in double quotes and a QStringList as its quoted items in braces: {"a", "b"},
 * or {} when empty.
 */
#pragma once
// Readable Qt texts in GoogleTest's failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i > 0) *os << ", ";
    PrintTo(list[i], os);
  }
  *os << '}';
}
