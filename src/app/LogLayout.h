#pragma once
// The layout of a log's text box. Qt's wrapping at word boundaries (falling
// back to anywhere) measures a run without a break opportunity to its end
// for every row it fills, so a block holding one long run costs the square
// of the run's length to lay out: a 1 MiB line of a tool without a blank
// took some 45 s, and a window that is handed such a line a dozen times as
// it grows froze for minutes. Blocks that hold a run longer than kLongRun
// characters are laid out wrapping anywhere, which costs their length; every
// other block wraps as before. Only how such a block is cut into rows
// differs (a long run starts on the row where the text before it ends); the
// text is the same.

#include <QPlainTextDocumentLayout>
#include <QString>

class QPlainTextEdit;
class QTextBlock;

namespace app {

class LogLayout : public QPlainTextDocumentLayout {
 public:
  // Runs up to this length wrap as in any text box.
  static constexpr qsizetype kLongRun = 1024;

  explicit LogLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

  QRectF blockBoundingRect(const QTextBlock& block) const override;

  // Whether `text` holds more than kLongRun characters without a place where
  // the line breaker may cut it.
  static bool HasLongRun(const QString& text);

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  // Whether laying out `block` now would wrap a long run at word boundaries.
  bool NeedsAnywhere(const QTextBlock& block) const;
  // Sets the document's wrapping to anywhere for as long as it lives.
  class Anywhere;

  bool swapping_ = false;  // the document's text option is being swapped
};

// Gives `log` a document of its own laid out by LogLayout, with the font,
// text option and settings that its own document had. Called while the log
// is still empty.
void UseLogLayout(QPlainTextEdit* log);

}  // namespace app
