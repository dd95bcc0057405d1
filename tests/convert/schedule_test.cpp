// The order of a plan's conversions and images side by side: the slots of
// a machine's cores, and event sequences against the exact tasks that
// start after each event (images first, the plan's order, at most the
// slots, nothing new after a failure), and the plan's fraction done.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/discplan.h"
#include "convert/schedule.h"

using schedule::Kind;
using schedule::Schedule;
using schedule::Status;
using schedule::Task;

namespace {

// Slots(cores, cores per conversion).
struct SlotsCase {
  int cores;
  double perConversion;
  int slots;
};

class SlotsTest : public ::testing::TestWithParam<SlotsCase> {};

TEST_P(SlotsTest, FloorOfTheCoresOverWhatOneConversionKeepsBusy) {
  const SlotsCase& c = GetParam();
  EXPECT_EQ(schedule::Slots(c.cores, c.perConversion), c.slots) << c.cores << " cores, " << c.perConversion;
}

INSTANTIATE_TEST_SUITE_P(
    Cores, SlotsTest,
    ::testing::Values(
        // The measured 4.8 cores a conversion: one slot up to 9 cores.
        SlotsCase{1, schedule::kCoresPerConversion, 1}, SlotsCase{2, schedule::kCoresPerConversion, 1},
        SlotsCase{4, schedule::kCoresPerConversion, 1}, SlotsCase{8, schedule::kCoresPerConversion, 1},
        SlotsCase{9, schedule::kCoresPerConversion, 1}, SlotsCase{10, schedule::kCoresPerConversion, 2},
        SlotsCase{15, schedule::kCoresPerConversion, 3}, SlotsCase{16, schedule::kCoresPerConversion, 3},
        SlotsCase{64, schedule::kCoresPerConversion, 13},
        // 1.5 a conversion, as on 2 cores.
        SlotsCase{1, 1.5, 1}, SlotsCase{2, 1.5, 1}, SlotsCase{4, 1.5, 2}, SlotsCase{8, 1.5, 5}, SlotsCase{15, 1.5, 10},
        SlotsCase{16, 1.5, 10}, SlotsCase{64, 1.5, 42},
        // Never more than the cores, never none.
        SlotsCase{2, 0.5, 2}, SlotsCase{15, 0.1, 15}, SlotsCase{4, 1e-300, 4}, SlotsCase{0, 1.5, 1},
        SlotsCase{-3, 1.5, 1},
        // No measure (0, negative, not a number): the measured constant.
        SlotsCase{15, 0, 3}, SlotsCase{15, -2, 3}, SlotsCase{64, std::numeric_limits<double>::quiet_NaN(), 13},
        SlotsCase{64, std::numeric_limits<double>::infinity(), 13}));

// The work as text: a conversion a word, its discs joined by '+', "r" after
// a ready or reused one ("0 0+1 1r": two on disc 1, one on both, a ready
// one on disc 2); `discs` images.
schedule::Work WorkFrom(const std::string& text, std::size_t discs) {
  schedule::Work work;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    schedule::Conversion c;
    if (word.back() == 'r') {
      c.ready = true;
      word.pop_back();
    }
    std::istringstream numbers(word);
    std::string number;
    while (std::getline(numbers, number, '+')) c.discs.push_back(std::stoul(number));
    work.conversions.push_back(c);
  }
  work.images.resize(discs);
  return work;
}

// Tasks as text: "c2" the third conversion, "i0" the first disc's image.
std::string Text(const std::vector<Task>& tasks) {
  std::string text;
  for (const Task& t : tasks)
    text += (text.empty() ? "" : " ") + std::string(t.kind == Kind::Image ? "i" : "c") + std::to_string(t.index);
  return text;
}
Task TaskOf(const std::string& text) {
  return {text[0] == 'i' ? Kind::Image : Kind::Conversion, std::stoul(text.substr(1))};
}

// One event ("end c0", "fail i1") and the tasks that start after it.
struct Step {
  std::string event, starts;
};

struct RunCase {
  std::string name;
  int cores;
  std::string work;
  std::size_t discs;
  bool oneImageAtATime;
  std::string startsFirst;
  std::vector<Step> steps;
  bool stopped;  // a task failed
};

std::ostream& operator<<(std::ostream& os, const RunCase& c) { return os << c.name; }

// Runs the steps, checking the starts after each event, and that the run
// has finished at the end.
void Check(Schedule& s, int slots, const RunCase& c) {
  EXPECT_EQ(Text(s.StartNow()), c.startsFirst) << "at the start";
  for (const Step& step : c.steps) {
    const std::string what = step.event.substr(step.event.find(' ') + 1);
    s.Ended(TaskOf(what), step.event.rfind("end", 0) == 0);
    EXPECT_EQ(Text(s.StartNow()), step.starts) << "after " << step.event;
    EXPECT_LE(s.Running(), slots) << "after " << step.event;
  }
  EXPECT_TRUE(s.Finished());
  EXPECT_EQ(s.Stopped(), c.stopped);
}

class RunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunTest, StartsTheseAfterEachEvent) {
  const RunCase& c = GetParam();
  const int slots = schedule::Slots(c.cores);
  Schedule s(WorkFrom(c.work, c.discs), {.slots = slots, .oneImageAtATime = c.oneImageAtATime});
  Check(s, slots, c);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, RunTest,
    ::testing::Values(
        RunCase{"AllReadyOnlyImagesOneAtATime",
                15,
                "0r 0r 1r",
                2,
                true,
                "i0",
                {{"end i0", "i1"}, {"end i1", ""}},
                false},
        RunCase{"AllReadyImagesOnTheirOwnRunners",
                15,
                "0r 1r 2r 3r",
                4,
                false,
                "i0 i1 i2",
                {{"end i1", "i3"}, {"end i0", ""}, {"end i3", ""}, {"end i2", ""}},
                false},
        RunCase{"NoFilesAtAll", 15, "", 0, true, "", {}, false},
        RunCase{"FourClipsOnTwoCoresOneAfterAnother",
                2,
                "0 0 0 0",
                1,
                true,
                "c0",
                {{"end c0", "c1"}, {"end c1", "c2"}, {"end c2", "c3"}, {"end c3", "i0"}, {"end i0", ""}},
                false},
        RunCase{"FourClipsOnFifteenCores",
                15,
                "0 0 0 0",
                1,
                true,
                "c0 c1 c2",
                {{"end c1", "c3"}, {"end c0", ""}, {"end c3", ""}, {"end c2", "i0"}, {"end i0", ""}},
                false},
        RunCase{"FourClipsOnTwoDiscsImageFirst",
                15,
                "0 0 1 1",
                2,
                true,
                "c0 c1 c2",
                {{"end c0", "c3"}, {"end c1", "i0"}, {"end i0", ""}, {"end c2", ""}, {"end c3", "i1"}, {"end i1", ""}},
                false},
        RunCase{"ImageTakesTheFreedSlotBeforeAConversion",
                10,
                "0 1 1 1",
                2,
                true,
                "c0 c1",
                {{"end c0", "i0"},
                 {"end c1", "c2"},
                 {"end i0", "c3"},
                 {"end c2", ""},
                 {"end c3", "i1"},
                 {"end i1", ""}},
                false},
        RunCase{"AFileOnTwoDiscsHoldsBothImages",
                15,
                "0+1 1",
                2,
                true,
                "c0 c1",
                {{"end c1", ""}, {"end c0", "i0"}, {"end i0", "i1"}, {"end i1", ""}},
                false},
        RunCase{"ReusedConversionsTakeNoSlot",
                15,
                "0r 0 1r 1",
                2,
                true,
                "c1 c3",
                {{"end c3", "i1"}, {"end c1", ""}, {"end i1", "i0"}, {"end i0", ""}},
                false},
        RunCase{"ReadyDiscsImageBeforeTheConversionsOnTwoCores",
                2,
                "0r 1r 1",
                2,
                true,
                "i0",
                {{"end i0", "c2"}, {"end c2", "i1"}, {"end i1", ""}},
                false},
        RunCase{"AFailureMidWayStartsNothingNew",
                15,
                "0 0 0 0 0",
                1,
                true,
                "c0 c1 c2",
                {{"end c0", "c3"}, {"fail c1", ""}, {"end c2", ""}, {"end c3", ""}},
                true},
        RunCase{"AFailedImageStopsTheConversionsLeft",
                2,
                "0 1",
                2,
                true,
                "c0",
                {{"end c0", "i0"}, {"fail i0", ""}},
                true},
        RunCase{"MoreSlotsThanTasks",
                64,
                "0 1 2",
                3,
                false,
                "c0 c1 c2",
                {{"end c1", "i1"}, {"end c0", "i0"}, {"end c2", "i2"}, {"end i0", ""}, {"end i1", ""}, {"end i2", ""}},
                false},
        RunCase{"AnEndOfATaskThatDoesNotRunIsIgnored",
                2,
                "0 0",
                1,
                true,
                "c0",
                {{"end c1", ""}, {"end i0", ""}, {"end c0", "c1"}, {"end c0", ""}, {"end c1", "i0"}, {"end i0", ""}},
                false}),
    [](const ::testing::TestParamInfo<RunCase>& p) { return p.param.name; });

// A 2-hour VCD film cut onto two 80-minute discs: its parts convert side by
// side, and disc 1's image is made while disc 2's part still converts.
TEST(Schedule, FilmCutOntoTwoDiscsMakesDiscOnesImageWhileDiscTwosPartConverts) {
  discplan::Request r;
  r.files = {{.convert = true, .seconds = 7200, .bytes = 0}};
  r.outputBase = "film";
  const discplan::Plan plan = discplan::PlanDiscs(r);
  ASSERT_EQ(plan.discs.size(), 2U);
  const schedule::Work work = schedule::WorkOf(plan, {true});
  ASSERT_EQ(work.conversions.size(), 2U);
  ASSERT_EQ(work.images.size(), 2U);
  EXPECT_EQ(work.conversions[0].discs, std::vector<std::size_t>{0});
  EXPECT_EQ(work.conversions[1].discs, std::vector<std::size_t>{1});
  EXPECT_DOUBLE_EQ(work.conversions[0].seconds + work.conversions[1].seconds, 7200);
  EXPECT_FALSE(work.conversions[0].ready);

  Schedule s(work, {.slots = schedule::Slots(15), .oneImageAtATime = true});
  EXPECT_EQ(Text(s.StartNow()), "c0 c1");
  s.Ended({Kind::Conversion, 0}, true);
  EXPECT_EQ(Text(s.StartNow()), "i0");
  EXPECT_EQ(s.StatusOf({Kind::Conversion, 1}), Status::Running);
  EXPECT_FALSE(s.DiscReady(1));
  s.Ended({Kind::Conversion, 1}, true);
  EXPECT_EQ(Text(s.StartNow()), "");  // the image runner makes disc 1's
  s.Ended({Kind::Image, 0}, true);
  EXPECT_EQ(Text(s.StartNow()), "i1");
  s.Ended({Kind::Image, 1}, true);
  EXPECT_TRUE(s.Finished());

  // The film ready (or its conversion reused): only the images.
  Schedule ready(schedule::WorkOf(plan, {false}), {.slots = schedule::Slots(15), .oneImageAtATime = false});
  EXPECT_EQ(Text(ready.StartNow()), "i0 i1");
}

// The plan's fraction done: events, then the running tasks' fractions.
struct FractionCase {
  std::string name;
  std::vector<std::string> ended;  // "c1", ... ended well
  std::vector<schedule::Progress> running;
  double fraction;
};

std::ostream& operator<<(std::ostream& os, const FractionCase& c) { return os << c.name; }

class FractionTest : public ::testing::TestWithParam<FractionCase> {};

// Disc 1: a ready file of 60 s and conversions of 100 s and 300 s; disc 2:
// a conversion of 100 s; the images weigh nothing. 500 s of work.
TEST_P(FractionTest, WeightedByLength) {
  const FractionCase& c = GetParam();
  schedule::Work work = WorkFrom("0r 0 0 1", 2);
  const double seconds[] = {60, 100, 300, 100};
  for (std::size_t i = 0; i < 4; ++i) work.conversions[i].seconds = seconds[i];
  Schedule s(work, {.slots = 3, .oneImageAtATime = true});
  EXPECT_EQ(Text(s.StartNow()), "c1 c2 c3");
  for (const std::string& t : c.ended) {
    s.Ended(TaskOf(t), true);
    s.StartNow();
  }
  EXPECT_NEAR(s.FractionDone(c.running), c.fraction, 1e-12);
}

const Task kC1{Kind::Conversion, 1}, kC2{Kind::Conversion, 2}, kC3{Kind::Conversion, 3}, kI0{Kind::Image, 0};

INSTANTIATE_TEST_SUITE_P(
    Plans, FractionTest,
    ::testing::Values(FractionCase{"NothingYet", {}, {}, 0},
                      FractionCase{"RunningByTheirFractions", {}, {{kC1, 0.5}, {kC2, 0.5}}, (50 + 150) / 500.0},
                      FractionCase{"DoneWholeAndRunning", {"c1"}, {{kC2, 0.25}, {kC3, 1}}, (100 + 75 + 100) / 500.0},
                      FractionCase{"AFractionOverOneCountsWhole", {}, {{kC3, 7}}, 100 / 500.0},
                      FractionCase{"ANegativeFractionCountsNothing", {}, {{kC3, -1}}, 0},
                      FractionCase{"AFractionOfADoneTaskIsIgnored", {"c1"}, {{kC1, 0.1}}, 100 / 500.0},
                      FractionCase{"AnImageOfNoWeight", {"c1", "c2"}, {{kI0, 0.5}}, 400 / 500.0},
                      FractionCase{"AllDone", {"c1", "c2", "c3", "i0", "i1"}, {}, 1}),
    [](const ::testing::TestParamInfo<FractionCase>& p) { return p.param.name; });

TEST(Schedule, FractionOfWorkOfNoWeightCountsTasks) {
  // Four tasks of no length: two conversions and two images.
  Schedule s(WorkFrom("0 1 1r", 2), {.slots = 2, .oneImageAtATime = true});
  EXPECT_EQ(Text(s.StartNow()), "c0 c1");
  s.Ended({Kind::Conversion, 0}, true);
  EXPECT_EQ(Text(s.StartNow()), "i0");
  EXPECT_NEAR(s.FractionDone({{{Kind::Conversion, 1}, 0.5}}), 1.5 / 4, 1e-12);
  // No work at all is done work.
  EXPECT_DOUBLE_EQ(Schedule({}, {}).FractionDone({}), 1.0);
  // Images of a weight count with it.
  schedule::Work images = WorkFrom("0r 1r", 2);
  images.images[0].seconds = 30;
  images.images[1].seconds = 10;
  Schedule t(images, {.slots = 1, .oneImageAtATime = true});
  EXPECT_EQ(Text(t.StartNow()), "i0");
  t.Ended({Kind::Image, 0}, true);
  EXPECT_EQ(Text(t.StartNow()), "i1");
  EXPECT_NEAR(t.FractionDone({{{Kind::Image, 1}, 0.5}}), 35 / 40.0, 1e-12);
}

}  // namespace
