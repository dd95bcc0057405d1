#include "app/LogLayout.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace app {

// The document's text option is read when a block is laid out, so it is
// swapped for the time of that layout. Setting it tells the layout that the
// whole document changed, which is ignored while swapping: nothing did.
class LogLayout::Anywhere {
 public:
  explicit Anywhere(const LogLayout* layout)
      : layout_(const_cast<LogLayout*>(layout)), saved_(layout->document()->defaultTextOption()) {
    QTextOption anywhere = saved_;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    Set(anywhere);
  }
  ~Anywhere() { Set(saved_); }
  Anywhere(const Anywhere&) = delete;
  Anywhere& operator=(const Anywhere&) = delete;

 private:
  void Set(const QTextOption& option) {
    layout_->swapping_ = true;
    layout_->document()->setDefaultTextOption(option);
    layout_->swapping_ = false;
  }

  LogLayout* layout_;
  QTextOption saved_;
};

bool LogLayout::HasLongRun(const QString& text) {
  if (text.size() <= kLongRun) return false;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  // A run ends where a break may come, after the blanks that follow it.
  const auto longerThanLimit = [&text](qsizetype start, qsizetype end) {
    while (end > start && text.at(end - 1).isSpace()) --end;
    return end - start > kLongRun;
  };
  qsizetype last = 0;
  for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
    if (longerThanLimit(last, at)) return true;
    last = at;
  }
  return longerThanLimit(last, text.size());
}

bool LogLayout::NeedsAnywhere(const QTextBlock& block) const {
  if (!block.isValid() || block.length() - 1 <= kLongRun) return false;
  if (document()->defaultTextOption().wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere) return false;
  return HasLongRun(block.text());
}

QRectF LogLayout::blockBoundingRect(const QTextBlock& block) const {
  // A block is laid out here when it has no rows yet.
  if (block.isValid() && block.layout()->lineCount() == 0 && NeedsAnywhere(block)) {
    const Anywhere anywhere(this);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
  }
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void LogLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  if (swapping_) return;
  // A change within one block lays that block out at once.
  if (NeedsAnywhere(document()->findBlock(from))) {
    const Anywhere anywhere(this);
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    return;
  }
  QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

void UseLogLayout(QPlainTextEdit* log) {
  const QTextDocument* old = log->document();
  auto* document = new QTextDocument(log);
  document->setDefaultFont(old->defaultFont());
  document->setDefaultTextOption(old->defaultTextOption());
  document->setDocumentMargin(old->documentMargin());
  document->setUndoRedoEnabled(old->isUndoRedoEnabled());
  document->setMaximumBlockCount(old->maximumBlockCount());
  document->setDocumentLayout(new LogLayout(document));
  log->setDocument(document);
}

}  // namespace app
