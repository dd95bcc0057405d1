#pragma once
// Cuts a tool's output into lines, read by read.
//
//  - NUL bytes are dropped (before anything else looks at the bytes).
//  - CR, LF, or CR directly followed by LF end a line; a CR at the end of one
//    read and an LF at the start of the next are one line end.
//  - A finished line is emitted with otEntireLine, without its line end.
//  - When a read ends inside a line and extended it, the line so far (from its
//    start) is emitted with otBeginningOfLine when it was not emitted before or
//    has at least doubled since it was last emitted; otherwise the new text is
//    held back until Flush() or a later read. A line trickled out in many
//    pieces thus costs a few times its length, not its length per piece.
//  - Flush(): held-back text of the unfinished line is emitted, the line so
//    far with otBeginningOfLine.
//  - TimedFlush(): the same, done by the caller once held text has waited
//    long enough; it counts the line's timed flushes, and the caller waits
//    twice as long before each further one of the same line (HoldTime). A
//    line trickled out slowly thus costs a few times its length too, however
//    long the pauses between its pieces, while the first text of a line (a
//    prompt, a line of dots) still shows after the shortest wait.
//  - Finish(): Flush(), then an unfinished line is emitted once more with
//    otBeginningOfLine.
//
// Emitted views are valid only during the call of emit. Lines that lie whole
// inside one read are emitted straight from the read's buffer, without a copy.

#include <cstdint>
#include <string>
#include <string_view>

#include "outputtype.h"

namespace runner {

class LineCutter {
 public:
  template <class Emit>
  void Feed(std::string_view bytes, Emit&& emit) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    bool extended = false;
    if (afterCR_) {
      while (p != end && *p == '\0') ++p;
      if (p != end) {
        if (*p == '\n') ++p;
        afterCR_ = false;
      }
    }
    const char* seg = p;
    while (p != end) {
      const char c = *p;
      if (c > '\r' || (c != '\r' && c != '\n' && c != '\0')) {
        ++p;
        continue;
      }
      if (c == '\0') {
        if (p != seg) {
          pending_.append(seg, p);
          extended = true;
        }
        seg = ++p;
        continue;
      }
      // A line end.
      if (pending_.empty()) {
        emit(std::string_view(seg, static_cast<size_t>(p - seg)), otEntireLine);
      } else {
        pending_.append(seg, p);
        emit(std::string_view(pending_), otEntireLine);
        pending_.clear();
      }
      extended = false;
      emitted_ = 0;
      timedFlushes_ = 0;
      ++p;
      if (c == '\r') {
        while (p != end && *p == '\0') ++p;
        if (p == end) afterCR_ = true;
        else if (*p == '\n') ++p;
      }
      seg = p;
    }
    if (p != seg) {
      pending_.append(seg, p);
      extended = true;
    }
    if (extended && (emitted_ == 0 || pending_.size() / 2 >= emitted_)) Flush(emit);
  }

  template <class Emit>
  void Flush(Emit&& emit) {
    if (!HasHeldText()) return;
    emit(std::string_view(pending_), otBeginningOfLine);
    emitted_ = pending_.size();
  }

  template <class Emit>
  void TimedFlush(Emit&& emit) {
    if (!HasHeldText()) return;
    Flush(emit);
    if (timedFlushes_ < kMostDoublings) ++timedFlushes_;
  }

  template <class Emit>
  void Finish(Emit&& emit) {
    Flush(emit);
    if (!pending_.empty()) emit(std::string_view(pending_), otBeginningOfLine);
    pending_.clear();
    emitted_ = 0;
    timedFlushes_ = 0;
    afterCR_ = false;
  }

  // How long held text of the unfinished line may wait before the next
  // TimedFlush: `first` for a line not flushed on time yet, doubled for each
  // timed flush of it since. So the line on screen lags behind the tool by at
  // most about as long as the line has been under way.
  template <class Duration>
  Duration HoldTime(Duration first) const {
    return first * (int64_t{1} << timedFlushes_);
  }

  bool HasUnfinishedLine() const { return !pending_.empty(); }
  // Text of the unfinished line has not been emitted yet.
  bool HasHeldText() const { return pending_.size() > emitted_; }

 private:
  std::string pending_;   // the unfinished line so far, NULs dropped
  size_t emitted_ = 0;    // its length when it was last emitted; 0: not yet
  bool afterCR_ = false;  // the last byte seen (NULs aside) was a CR ending a line
  // Timed flushes of the unfinished line; beyond this many the wait stops
  // doubling (50 ms << 24 is about nine days).
  static constexpr unsigned kMostDoublings = 24;
  unsigned timedFlushes_ = 0;
};

}  // namespace runner
