// How a tool's output is cut into lines, read by read.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "linecutter.h"
#include "linecutter_check.h"

namespace {

using namespace std::string_literals;
using linecutter_check::Delivery;

Delivery E(std::string text) { return {std::move(text), otEntireLine}; }
Delivery B(std::string text) { return {std::move(text), otBeginningOfLine}; }

struct CutCase {
  const char* name;
  std::vector<std::string> reads;  // the job ends after the last one
  std::vector<Delivery> expected;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string_view> Views(const std::vector<std::string>& reads) { return {reads.begin(), reads.end()}; }

class LineCutterTable : public testing::TestWithParam<CutCase> {};

TEST_P(LineCutterTable, DeliversExactly) {
  const CutCase& c = GetParam();
  const auto got = linecutter_check::Cut(Views(c.reads));
  EXPECT_EQ(got, c.expected) << "got:      " << linecutter_check::Describe(got)
                             << "\nexpected: " << linecutter_check::Describe(c.expected);
  // Every case also holds the general properties.
  EXPECT_EQ(linecutter_check::Check(Views(c.reads)), "");
}

const CutCase kCutCases[] = {
    // Line ends.
    {"LF", {"one\ntwo\n"}, {E("one"), E("two")}},
    {"CR", {"one\rtwo\r"}, {E("one"), E("two")}},
    {"CRLF", {"one\r\ntwo\r\n"}, {E("one"), E("two")}},
    {"MixedEnds", {"a\rb\nc\r\nd\n"}, {E("a"), E("b"), E("c"), E("d")}},
    {"TwoLFsGiveEmptyLine", {"a\n\nb\n"}, {E("a"), E(""), E("b")}},
    {"TwoCRsGiveEmptyLine", {"a\r\rb\r"}, {E("a"), E(""), E("b")}},
    {"LFThenCRAreTwoEnds", {"a\n\rb\n"}, {E("a"), E(""), E("b")}},
    {"CRLFThenLF", {"a\r\n\nb\n"}, {E("a"), E(""), E("b")}},
    {"OnlyLineEnds", {"\n\r\n\r"}, {E(""), E(""), E("")}},
    {"NoOutput", {}, {}},
    {"EmptyReads", {"", "", ""}, {}},

    // A CR LF split between reads.
    {"CRLFSplit", {"a\r", "\nb\n"}, {E("a"), E("b")}},
    {"CRLFSplitThenLFEndsItsOwnLine", {"a\r", "\n\nb\n"}, {E("a"), E(""), E("b")}},
    {"CRLFSplitThenLFAtReadEnd", {"a\r", "\n\n"}, {E("a"), E("")}},
    {"CRThenTextInNextRead", {"a\r", "b\n"}, {E("a"), E("b")}},
    {"CRThenCRInNextRead", {"a\r", "\rb\n"}, {E("a"), E(""), E("b")}},
    {"CRLFSplitAcrossEmptyRead", {"a\r", "", "\nb\n"}, {E("a"), E("b")}},
    {"CRLFSplitAcrossNULRead", {"a\r", "\0\0"s, "\0\nb\n"s}, {E("a"), E("b")}},
    {"CRAtEndOfJob", {"a\r"}, {E("a")}},

    // NUL bytes are dropped, wherever they stand.
    {"NULInsideLine", {"a\0b\n"s}, {E("ab")}},
    {"NULOnlyLine", {"\0\0\n"s}, {E("")}},
    {"NULBetweenCRAndLF", {"a\r\0\nb\n"s}, {E("a"), E("b")}},
    {"NULInsideUnfinishedLine", {"a\0b"s, "c\0\0d\n"s}, {B("ab"), E("abcd")}},
    {"NULOnlyReadDoesNotExtend", {"ab", "\0\0"s, "c\n"}, {B("ab"), E("abc")}},
    {"NULOnlyOutput", {"\0"s, "\0\0"s}, {}},

    // Unfinished lines: delivered from their start after a read that extends
    // them, again only once they have doubled; Finish delivers what waited.
    {"LineInThreeReads", {"ab", "cd", "ef\n"}, {B("ab"), B("abcd"), E("abcdef")}},
    {"GrowthBelowDoubleWaits", {"abcd", "e", "fgh", "i\n"}, {B("abcd"), B("abcdefgh"), E("abcdefghi")}},
    {"WaitingTextAtEnd", {"abcd", "e"}, {B("abcd"), B("abcde"), B("abcde")}},
    {"DoublingCountsFromTheLastDelivery",
     {"a", "b", "cd", "efg", "h"},
     {B("a"), B("ab"), B("abcd"), B("abcdefgh"), B("abcdefgh")}},
    {"NextLineStartsAfresh", {"abcd", "e\nf", "g"}, {B("abcd"), E("abcde"), B("f"), B("fg"), B("fg")}},
    {"LineEndAloneInNextRead", {"ab", "\n"}, {B("ab"), E("ab")}},
    {"ReadEndsLineAndBeginsNext", {"ab", "c\nde", "f\n"}, {B("ab"), E("abc"), B("de"), E("def")}},
    {"EmptyReadDoesNotExtend", {"ab", "", "c\n"}, {B("ab"), E("abc")}},
    {"LinesBeforeUnfinished", {"x\ny\nab", "c\n"}, {E("x"), E("y"), B("ab"), E("abc")}},

    // At the end of the job the unfinished line comes once more.
    {"UnfinishedAtEnd", {"ab"}, {B("ab"), B("ab")}},
    {"UnfinishedAfterTwoReads", {"ab", "c"}, {B("ab"), B("abc"), B("abc")}},
    {"UnfinishedAfterLines", {"x\nab"}, {E("x"), B("ab"), B("ab")}},
    {"NoUnfinishedAtEnd", {"ab\n"}, {E("ab")}},
    {"NULAfterLastLineEnd", {"ab\n\0"s}, {E("ab")}},

    // Every byte other than CR, LF and NUL is text, whatever its value.
    {"ControlAndHighBytes", {"\x01\t\x0b\x0c\x0e\x1f\x7f\x80\xff\n"}, {E("\x01\t\x0b\x0c\x0e\x1f\x7f\x80\xff")}},
    {"UTF8", {"caf\xc3\xa9\n"}, {E("caf\xc3\xa9")}},
    {"UTF8SplitBetweenReads", {"caf\xc3", "\xa9\n"}, {B("caf\xc3"), E("caf\xc3\xa9")}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineCutterTable, testing::ValuesIn(kCutCases),
                         [](const testing::TestParamInfo<CutCase>& c) { return std::string(c.param.name); });

TEST(LineCutter, FinishForgetsTheJob) {
  runner::LineCutter cutter;
  std::vector<Delivery> got;
  const auto emit = [&got](std::string_view text, TOutputType type) { got.push_back({std::string(text), type}); };

  cutter.Feed("old\r", emit);
  cutter.Finish(emit);
  // A new job: its leading LF is a line end of its own, not the rest of the old CR LF.
  cutter.Feed("\n", emit);
  cutter.Feed("par", emit);
  EXPECT_TRUE(cutter.HasUnfinishedLine());
  cutter.Finish(emit);
  EXPECT_FALSE(cutter.HasUnfinishedLine());
  // Nothing of the old unfinished line is left.
  cutter.Feed("new\n", emit);
  cutter.Finish(emit);

  const std::vector<Delivery> expected = {E("old"), E(""), B("par"), B("par"), E("new")};
  EXPECT_EQ(got, expected) << linecutter_check::Describe(got);
}

// Text held back is delivered by Flush, once.
TEST(LineCutter, FlushDeliversWhatWaits) {
  runner::LineCutter cutter;
  std::vector<Delivery> got;
  const auto emit = [&got](std::string_view text, TOutputType type) { got.push_back({std::string(text), type}); };
  cutter.Feed("abcd", emit);
  EXPECT_FALSE(cutter.HasHeldText());
  cutter.Feed("e", emit);
  EXPECT_TRUE(cutter.HasHeldText());
  cutter.Flush(emit);
  EXPECT_FALSE(cutter.HasHeldText());
  cutter.Flush(emit);
  cutter.Feed("f\n", emit);
  EXPECT_FALSE(cutter.HasHeldText());
  const std::vector<Delivery> expected = {B("abcd"), B("abcde"), E("abcdef")};
  EXPECT_EQ(got, expected) << linecutter_check::Describe(got);
}

// Each timed flush of a line doubles the wait before the next one; a new
// line, or a new job, waits the shortest time again.
TEST(LineCutter, TimedFlushDoublesTheWaitOfItsLine) {
  runner::LineCutter cutter;
  std::vector<Delivery> got;
  const auto emit = [&got](std::string_view text, TOutputType type) { got.push_back({std::string(text), type}); };
  EXPECT_EQ(cutter.HoldTime(int64_t{50}), 50);
  cutter.Feed("abcd", emit);
  cutter.Feed("e", emit);
  cutter.TimedFlush(emit);
  EXPECT_EQ(cutter.HoldTime(int64_t{50}), 100);
  cutter.TimedFlush(emit);  // nothing held: nothing delivered, the wait stays
  EXPECT_EQ(cutter.HoldTime(int64_t{50}), 100);
  cutter.Feed("f", emit);
  cutter.TimedFlush(emit);
  cutter.Feed("g", emit);
  cutter.TimedFlush(emit);
  EXPECT_EQ(cutter.HoldTime(int64_t{50}), 400);
  cutter.Feed("\nwxyz", emit);  // the next line
  EXPECT_EQ(cutter.HoldTime(int64_t{50}), 50);
  cutter.Feed("!", emit);
  cutter.TimedFlush(emit);
  EXPECT_EQ(cutter.HoldTime(int64_t{50}), 100);
  cutter.Finish(emit);
  EXPECT_EQ(cutter.HoldTime(int64_t{50}), 50);
  const std::vector<Delivery> expected = {B("abcd"),    B("abcde"), B("abcdef"), B("abcdefg"),
                                          E("abcdefg"), B("wxyz"),  B("wxyz!"),  B("wxyz!")};
  EXPECT_EQ(got, expected) << linecutter_check::Describe(got);
  // The wait stops doubling long before it could overflow.
  for (int i = 0; i < 100; ++i) {
    cutter.Feed("z", emit);
    cutter.TimedFlush(emit);
  }
  EXPECT_GT(cutter.HoldTime(int64_t{50}), int64_t{50} << 20);
  EXPECT_LT(cutter.HoldTime(int64_t{50}), int64_t{50} << 30);
}

// A line of 1 MiB trickled out in 4 KiB reads keeps every byte and costs a
// few times its length, not its length per read.
TEST(LineCutter, LongTrickledLineCostsAFewTimesItsLength) {
  std::vector<std::string> reads;
  std::string line;
  for (int i = 0; i < 256; ++i) {
    reads.push_back(std::string(4096, static_cast<char>('a' + i % 26)));
    line += reads.back();
  }
  reads.push_back("\n");
  const auto got = linecutter_check::Cut(Views(reads));
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), E(line));
  size_t handed = 0;
  for (const Delivery& d : got) handed += d.text.size();
  EXPECT_LE(handed, 4 * line.size()) << got.size() << " deliveries";
  EXPECT_EQ(linecutter_check::Check(Views(reads)), "");
}

// Every text of up to six bytes from CR, LF, NUL and a letter, cut at every
// possible set of read boundaries, gives what the rules say.
TEST(LineCutter, EveryShortTextInEveryChunking) {
  const char alphabet[] = {'a', '\r', '\n', '\0'};
  std::string text;
  size_t checked = 0;
  for (size_t length = 0; length <= 6; ++length) {
    size_t texts = 1;
    for (size_t i = 0; i < length; ++i) texts *= 4;
    for (size_t t = 0; t < texts; ++t) {
      text.clear();
      for (size_t i = 0, v = t; i < length; ++i, v /= 4) text += alphabet[v % 4];
      const size_t cuts = length > 0 ? length - 1 : 0;
      for (size_t mask = 0; mask < (size_t{1} << cuts); ++mask) {
        std::vector<std::string_view> reads;
        size_t start = 0;
        for (size_t i = 0; i < cuts; ++i) {
          if (mask & (size_t{1} << i)) {
            reads.push_back(std::string_view(text).substr(start, i + 1 - start));
            start = i + 1;
          }
        }
        reads.push_back(std::string_view(text).substr(start));
        const std::string problem = linecutter_check::Check(reads);
        ASSERT_EQ(problem, "") << "text " << linecutter_check::Describe({B(text)}) << " mask " << mask;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100000u);
}

}  // namespace
