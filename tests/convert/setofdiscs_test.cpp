// Make bin's steps for a list that does not fit one disc, as tables of
// events and the actions they give: the question of a ready list, the
// scene search of each cut, the cuts at GOP starts, the images of a set of
// discs with their album options, the fitted bit rate, the disc size
// chosen, and what a failure or a closing window leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "convert/steps.h"
#include "describe.h"

using convertjob::TvSystem;
using convertsteps::Action;
using convertsteps::Steps;
using discplan::DiscSize;
using imagejob::DiscFormat;

namespace {

using Lines = std::vector<std::string>;

// A VCD file of `seconds`.
Lines Vcd(double seconds) {
  // The question counts no file to convert for lists of these, so they stand for ready files. The
  // length given here and the size given by Looked are set apart from each other and must be
  // chosen together: Vcd(10) with 1,000 packs and Vcd(20) with 2,000 both hold 100 packs a second.
  // std::to_string prints six decimals, so Vcd(10) reports 10.000000.
  return {"format.format_name=\"mpeg\"",
          "format.duration=\"" + std::to_string(seconds) + "\"",
          "streams.stream.0.codec_name=\"mpeg1video\"",
          "streams.stream.0.codec_type=\"video\"",
          "streams.stream.0.width=352",
          "streams.stream.0.height=288",
          "streams.stream.0.r_frame_rate=\"25/1\"",
          "streams.stream.0.avg_frame_rate=\"25/1\"",
          "streams.stream.0.bit_rate=\"1150000\"",
          "streams.stream.0.pix_fmt=\"yuv420p\"",
          "streams.stream.1.codec_name=\"mp2\"",
          "streams.stream.1.codec_type=\"audio\"",
          "streams.stream.1.sample_rate=\"44100\"",
          "streams.stream.1.channels=2",
          "streams.stream.1.bit_rate=\"224000\""};
}

// A phone clip of `seconds` (H.264 in MP4): converted first.
Lines Phone(double seconds) {
  // H.264 and AAC send the file through a conversion, so two more steps come before the question:
  // the ffmpeg version and the check of the converted file's name. The plan takes its size from
  // the length at 75 sectors a second, not from the bytes looked at: Phone(20) counts 1,500
  // sectors and Phone(720) counts 54,000, though both files are given as 5,000,000 bytes.
  return {"format.format_name=\"mov,mp4,m4a,3gp,3g2,mj2\"",
          "format.duration=\"" + std::to_string(seconds) + "\"",
          "streams.stream.0.codec_name=\"h264\"",
          "streams.stream.0.codec_type=\"video\"",
          "streams.stream.0.width=640",
          "streams.stream.0.height=360",
          "streams.stream.0.sample_aspect_ratio=\"1:1\"",
          "streams.stream.0.r_frame_rate=\"25/1\"",
          "streams.stream.0.avg_frame_rate=\"25/1\"",
          "streams.stream.0.pix_fmt=\"yuv420p\"",
          "streams.stream.1.codec_name=\"aac\"",
          "streams.stream.1.codec_type=\"audio\"",
          "streams.stream.1.sample_rate=\"48000\"",
          "streams.stream.1.channels=2"};
}

// Answers the version step, which comes only where a file has to be converted. An event list with
// ready files alone must leave it out, or every later event would answer the wrong step.
const Lines kFfmpeg = {"ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers"};
// The first of the three probe answers in a cut's search. Times in the later answers count from
// this 0.5 s, so a pts_time of 10.1 lies 9.6 s into the film, and the cut times in the expected
// command lines have the half second taken off.
const Lines kStart = {"format,start_time=0.500000"};
// A scene change 9.6 s into the file (its time line starts at 0.5 s).
const Lines kScene = {"frame:0    pts:9100 pts_time:10.1", "lavfi.scene_score=0.61"};
// Key frames every 0.6 s, each decoded 40 ms before it is shown; with
// `packsBefore10` their places in a file that holds that many packs a
// second up to 10 s and 70 after.
Lines Keys(int count, int packsBefore10 = 0) {
  // The start time is repeated here because the key frames come from a probe of their own, and
  // their times are on the same shifted time line.
  Lines lines{"format,start_time=0.500000"};
  // With 34 key frames the last is at 0.6 * 33 = 19.8 s, so Keys(34) covers the 20 s files that
  // the cases cut.
  for (int i = 0; i < count; ++i) {
    const double pts = 0.5 + 0.6 * i;
    // The time into the film, without the 0.5 s start; the packs before a key frame are counted
    // from this one, while the printed times use pts.
    const double t = 0.6 * i;
    // The cast drops the fraction of a pack. With 130 packs a second, the key frame at 9.0 s has 9
    // * 130 = 1,170 packs before it and the one at 10.2 s has 1,300 + 0.2 * 70 = 1,314. A disc of
    // 2,000 sectors less 825 of overhead holds 1,175, so only the first of the two fits.
    const auto packs = static_cast<long long>(t < 10 ? t * packsBefore10 : 10 * packsBefore10 + (t - 10) * 70);
    // The decode time printed here sets the cut. The key frame 9.6 s in has pts 10.1 and dts
    // 10.06; less the start of 0.5 that is 9.56, and the expected cut is 1 ms earlier, at 9.559.
    // Without a pack rate the line has no pos field at all, so the search has no places in the
    // file to go by and has to rely on the times.
    lines.push_back("packet,pts_time=" + std::to_string(pts) + ",dts_time=" + std::to_string(pts - 0.04) +
                    ",flags=K__" + (packsBefore10 > 0 ? ",pos=" + std::to_string(packs * 2324) : std::string()));
    // A packet without the K flag after each key frame, decoded at the time the key frame is
    // shown. A search that took it for a GOP start would give a cut time other than the expected
    // one.
    lines.push_back("packet,pts_time=" + std::to_string(pts + 0.04) + ",dts_time=" + std::to_string(pts) +
                    ",flags=___");
  }
  return lines;
}

// File sizes in the events are whole multiples of this, so that the planned sectors come out
// exact: one pack takes one sector of the disc, and 1,000 packs plus the overhead of 825 make the
// 1,825 in the questions.
constexpr std::uint64_t kPack = 2324;
// Image sizes are counted in these larger units, not in packs. Mixing the two up would change the
// sector counts in the notes, which are this size divided back into sectors plus 150.
constexpr std::uint64_t kSector = 2352;

// One flat record serves all kinds of event, and Drive reads just the fields that its kind uses.
// The defaults describe success (code 0, ended by itself, done), so a helper sets only what
// differs, and a failure stands out in the tables.
struct Event {
  // Drive's switch handles each of these and has no default branch, so a new kind without a case
  // there would be passed over silently.
  enum class Kind { Looked, Tool, Line, Checked, Answer, Placed, Image, Folder, Drawn, Written };
  Kind kind = Kind::Looked;
  Lines lines;
  std::uint32_t code = 0;
  TJobEnd how = jeEndedByItself;
  // Two uses: the bytes of the file for Looked, and the bytes of the finished image for Image.
  std::uint64_t size = 0;
  bool exists = false;
  // Whether to go on or to cancel; how the files are then laid out on discs is the separate answer
  // in plan.
  Steps::Answer answer = Steps::Answer::Convert;
  DiscSize discSize = DiscSize::Minutes80;
  discplan::Answer plan = discplan::Answer::Split;
  discmenu::Extras extras;
  // Empty when the work folder could not be made, which ends the run with the menu-failed report.
  std::optional<std::string> folder;
  // Read for Drawn and Written alone. PutInPlace is given true whatever stands here, so setting it
  // false on a Placed event would change nothing.
  bool done = true;
};

// Leaves the kind alone because Looked is the default one; a change of that default would break
// this helper.
Event Looked(std::uint64_t bytes) {
  Event e;
  e.size = bytes;
  return e;
}
// The end of any tool that is not an image builder: ffprobe, the version call, a conversion, a
// cut, a thumbnail or a still. The event does not say which, so its place in the list decides what
// it answers, and one missing entry shifts all that follow.
Event Tool(Lines lines, std::uint32_t code = 0, TJobEnd how = jeEndedByItself) {
  Event e;
  e.kind = Event::Kind::Tool;
  e.lines = std::move(lines);
  e.code = code;
  e.how = how;
  return e;
}
// A line printed while the tool still runs, so it does not end the step; a Tool event has to
// follow for that. In the split conversion, out_time_us=5000000 of a 20 s clip gives the progress
// 5 / 20 = 0.25.
Event Out(std::string line) {
  Event e;
  e.kind = Event::Kind::Line;
  e.lines = {std::move(line)};
  return e;
}
// The name asked about is not in use, so the step goes on with it.
Event Free() {
  Event e;
  e.kind = Event::Kind::Checked;
  return e;
}
// The name is in use. For a cut part the steps then try the next one: after Taken for
// disc-2of2.part1.mpg they ask for disc-2of2.part1-2.mpg, which needs a check event of its own.
Event Taken() {
  Event e = Free();
  e.exists = true;
  return e;
}
// The defaults are the common answer of the tables: convert, and split over 80-minute discs. The
// cancel case has to spell out the first two arguments to reach the third.
Event Answer(discplan::Answer plan = discplan::Answer::Split, DiscSize size = DiscSize::Minutes80,
             Steps::Answer answer = Steps::Answer::Convert) {
  Event e;
  e.kind = Event::Kind::Answer;
  e.plan = plan;
  e.discSize = size;
  e.answer = answer;
  return e;
}
// Takes the answer by value and returns the changed copy, so any Answer(...) can be wrapped
// without touching its other choices.
Event WithMenu(Event answer, discmenu::Extras extras) {
  answer.extras = extras;
  return answer;
}
// The default must stay equal to kFolder, because the expected paths of thumbnails, pages and
// descriptions are built from that constant. The slash at the end is part of the value, as names
// are put straight after it.
Event Folder(std::optional<std::string> folder = "/out/torvane-menu-1/") {
  Event e;
  e.kind = Event::Kind::Folder;
  e.folder = std::move(folder);
  return e;
}
// With false the run ends and reports menu-failed for the disc's cue file, before any still is
// encoded.
Event Drawn(bool done = true) {
  Event e;
  e.kind = Event::Kind::Drawn;
  e.done = done;
  return e;
}
// Stands for the description that vcdxbuild reads. With false the builder is not started, since it
// would have nothing to read.
Event Written(bool done = true) {
  Event e;
  e.kind = Event::Kind::Written;
  e.done = done;
  return e;
}
Event Placed() {
  Event e;
  e.kind = Event::Kind::Placed;
  return e;
}
// Takes sectors so that the tables can be checked by eye: Image(1050) is noted as 1,200, the 150
// being added by the steps. A failed image is written Image(0, 1), with no size and exit code 1.
Event Image(std::uint64_t sectors, std::uint32_t code = 0, TJobEnd how = jeEndedByItself) {
  Event e;
  e.kind = Event::Kind::Image;
  e.size = sectors * kSector;
  e.code = code;
  e.how = how;
  return e;
}

// The events and the actions are two separate sequences, not pairs: one event may give several
// actions, one or none. The last two members have defaults and stand at the end so that most cases
// can leave them out.
struct DiscsCase {
  const char* what;
  std::vector<std::string> paths;
  DiscFormat format;
  std::uint64_t capacity;  // 0: the disc size's
  // Without it no file is probed and no length is known, so the event list holds no probe results
  // and the question does not come up.
  bool probeTool;
  std::vector<Event> events;
  std::vector<std::string> actions;
  bool convertTool = true;
  std::function<void(convertsteps::Setup&)> adjust = {};
};
// googletest finds this by argument-dependent lookup and prints the name of the case. The suites
// have no name generator, so their tests are numbered and this is what tells a failing one apart.
void PrintTo(const DiscsCase& c, std::ostream* os) { *os << c.what; }

// The actions; an Ask is described by its plan's discs as the question
// plans them for Split on an 80-minute disc.
std::vector<std::string> Drive(const DiscsCase& c) {
  // The setup is filled in completely before Steps is made from it. The label Holiday and the base
  // name disc are fixed because the expected command lines contain them: Holiday_1OF2 as a label,
  // disc-1of2.cue as a file.
  convertsteps::Setup setup;
  setup.choices.format = static_cast<int>(c.format);
  setup.choices.volumeLabel = "Holiday";
  setup.choices.outputBase = "disc";
  setup.choices.inputList = imagejob::InputList(c.paths);
  setup.outputFolder = "/out/";
  // Fixed rather than taken from the platform, so the paths in the expected actions are the same
  // wherever the tests run.
  setup.pathRules = imagejob::PathRules::Posix;
  setup.hasProbeTool = c.probeTool;
  setup.hasConvertTool = c.convertTool;
  setup.capacity = c.capacity;
  // Comes last so that a case can override any of the settings above, and before Steps is
  // constructed so that they count from the first action.
  if (c.adjust) c.adjust(setup);
  Steps steps(setup);
  std::vector<std::string> out;
  // Flattens the actions of all steps into one list in the order they came, so the comparison
  // catches a wrong order as well as a wrong action.
  const auto take = [&](const std::vector<Action>& actions) {
    for (const Action& a : actions) {
      // The question carries a plan request instead of a command. It is planned here and its discs
      // are written out, so a case checks what the user would be offered.
      if (a.kind != Action::Kind::Ask) {
        out.push_back(convertsteps::Describe(a));
        continue;
      }
      // Counts only the files that need a conversion: a list of two ready files reads "ask 0 to
      // convert" although its plan holds both.
      std::string d = "ask " + std::to_string(a.question->files.size()) + " to convert";
      // This is the plan before the answer is known, so it can differ from what is then made. In
      // the 99-minute case the question shows two discs of 400,000 / 2 + 825 = 200,825 sectors,
      // and the answer leads to a single image.
      const discplan::Plan plan = discplan::PlanDiscs(a.question->plan);
      for (const discplan::Disc& disc : plan.discs) d += " | " + disc.base + " " + std::to_string(disc.sectors);
      out.push_back(d);
    }
  };
  // The first actions come without any event; the first event of a case answers them.
  take(steps.Start());
  // Events are handed over blindly, with no check that the last action asked for that kind. An
  // event too many or out of order shows up only as a difference in the resulting list. Events
  // after the end of a run are allowed and must then add nothing.
  for (const Event& e : c.events) {
    switch (e.kind) {
      case Event::Kind::Looked:
        take(steps.Looked(true, e.size, {}));
        break;
      case Event::Kind::Tool:
        take(steps.ToolEnded(e.lines, e.code, e.how));
        break;
      case Event::Kind::Line:
        // Uses the first line only, so a Line event needs at least one; Out makes exactly one.
        take(steps.Line(e.lines.front()));
        break;
      case Event::Kind::Checked:
        // Only the existence of the file varies in these tables; its other values are zero or
        // empty.
        take(steps.Checked({e.exists, 0, 0, {}}, {}, std::nullopt));
        break;
      case Event::Kind::Answer:
        // The TV system is PAL for every case, which agrees with the 25 frames a second of the
        // sample files and the 352x288 stills.
        take(steps.Answered(e.answer, TvSystem::Pal, e.discSize, e.plan, e.extras));
        break;
      case Event::Kind::Placed:
        // A failure to put the converted file in place is not covered by these tables, since the
        // result is fixed here.
        take(steps.PutInPlace(true));
        break;
      case Event::Kind::Image:
        take(steps.ImageEnded(e.code, e.how, e.size));
        break;
      case Event::Kind::Folder:
        take(steps.WorkFolderMade(e.folder));
        break;
      case Event::Kind::Drawn:
        take(steps.Drawn(e.done));
        break;
      case Event::Kind::Written:
        take(steps.Written(e.done));
        break;
    }
  }
  return out;
}

// Three instantiations share this suite, and so share Drive: the plain cases, the menus and the
// ASCII names.
class DiscsTest : public ::testing::TestWithParam<DiscsCase> {};
// Compares the whole list, so an action too many fails just like a missing one. That is how the
// stopped cases prove that nothing follows.
TEST_P(DiscsTest, ActionsInOrder) { EXPECT_EQ(Drive(GetParam()), GetParam().actions); }

// The one-image form, without album options. It ends in a space because the quoted track names are
// appended directly.
const std::string kImage =
    "image vcdimager.exe --type=vcd2 --iso-volume-label=Holiday --cue-file=\"disc.cue\" "
    "--bin-file=\"disc.bin\" ";
// The same numbers appear in two spellings: capitals in the volume label (Holiday_1OF2), small
// letters in the file names (disc-1of2.cue). The album name is the label without its number, equal
// on all discs of the set.
std::string SetImage(int k, int n) {
  const std::string of = std::to_string(k) + "of" + std::to_string(n);
  return "image vcdimager.exe --type=vcd2 --iso-volume-label=Holiday_" + std::to_string(k) + "OF" + std::to_string(n) +
         " --info-album-id=Holiday --volume-count=" + std::to_string(n) + " --volume-number=" + std::to_string(k) +
         " --cue-file=\"disc-" + of + ".cue\" --bin-file=\"disc-" + of + ".bin\" ";
}
// Ends with the input option, so the quoted file must come next. What FilmCut puts after it are
// output options.
const std::string kCopy = "ffmpeg.exe -nostdin -hide_banner -v error -nostats -y -i ";
// The streams are copied, not encoded again, so a cut can only begin cleanly at a GOP start. The
// question mark in the audio map lets a file without sound through.
const std::string kMux = " -map 0:v -map 0:a? -c copy -f vcd -packetsize 2324 -muxrate 1411200 -muxpreload 0.44 ";

// Two ready 10 s files of 1,000 packs each on discs of 2,000 sectors: one
// a disc (600 of the disc's own, 225 of the track's).
const std::vector<Event> kTwoReadyToAnswer = {Looked(1000 * kPack), Tool(Vcd(10)), Looked(1000 * kPack), Tool(Vcd(10))};
// Each disc is 1,000 packs + 225 for the track + 600 for the disc = 1,825 sectors. Both files on
// one disc would be 600 + 2 * 1,225 = 3,050: too much for 2,000 sectors, so this question comes,
// but within the 4,000 of the case that fits.
const std::vector<std::string> kTwoReadyAsk = {"look /in/a.mpg", "probe /in/a.mpg", "look /in/b.mpg", "probe /in/b.mpg",
                                               "ask 0 to convert | disc-1of2 1825 | disc-2of2 1825"};

// The element type is deduced from whichever argument is a real vector, so the other can be a
// plain braced list. FilmToCut braces the first argument and most cases brace the second.
template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b) {
  // The first list is a copy of its own, so the shared constants passed in stay unchanged for the
  // other cases.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A 20 s ready film of 2,000 packs on discs of 2,000 sectors: up to the
// first part's cut, the scene search having printed `scene` and ffprobe the
// key frames `keys`.
std::vector<Event> FilmToCut(const Lines& scene, const Lines& keys, const std::vector<Event>& rest) {
  // After the answer come three probe results in a fixed order: start time, scene changes, key
  // frames. The final Free is for the name of the first part, so `rest` begins with the result of
  // the first cut.
  return Join({Looked(2000 * kPack), Tool(Vcd(20)), Answer(), Tool(kStart), Tool(scene), Tool(keys), Free()}, rest);
}
// Mirrors FilmToCut step by step; a change in one needs the same change in the other. The film's
// 2,000 packs are halved, giving 1,000 + 825 = 1,825 sectors a disc.
std::vector<std::string> FilmToCutActions(const std::vector<std::string>& rest) {
  return Join({"look /in/film.mpg", "probe /in/film.mpg", "ask 0 to convert | disc-1of2 1825 | disc-2of2 1825",
               "note searching /in/film.mpg 0:09-0:11", "probe /in/film.mpg", "probe /in/film.mpg",
               "probe /in/film.mpg", "find /out/disc-1of2.part1.mpg"},
              rest);
}
// The cut of a part of the film: up to `bound` (its first) or from it.
std::string FilmCut(const std::string& part, bool first, const std::string& bound) {
  // Both parts are given the same bound, the first as its length and the second as its start, so
  // no frame is lost or doubled between them. The option stands after the input, which makes
  // ffmpeg read from the beginning and drop what lies before the bound instead of jumping near it.
  return "cut /out/" + part + ": " + kCopy + "\"file:/in/film.mpg\" " + (first ? "-t " : "-ss ") + bound + kMux +
         "\"file:/out/" + part + "\"";
}

// In a set each image gets a note with its sectors, the image size plus 150: 1,050 becomes 1,200,
// and 1,851 becomes 2,001, one over the disc, which adds the disc-over note but does not stop the
// set. Where no scene change is found, the GOP start nearest 10 s is taken: 10.2 s, decoded at
// 10.16, so the cut is at 10.159. Cut parts are discarded only after the last image, or at once on
// a failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscsTest,
    ::testing::Values(
        // Ready files that fit stay exactly as they were: no question.
        DiscsCase{"ready_list_that_fits",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  4000,
                  true,
                  Join(kTwoReadyToAnswer, {Image(2650)}),
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/b.mpg", "probe /in/b.mpg",
                   kImage + "\"/in/a.mpg\" \"/in/b.mpg\"", "end, Finish"}},
        // Without ffprobe nothing tells the lengths: the image as before.
        DiscsCase{"ready_list_without_ffprobe",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  false,
                  {Looked(1000 * kPack), Looked(1000 * kPack), Image(2650)},
                  {"look /in/a.mpg (first bytes)", "look /in/b.mpg (first bytes)",
                   kImage + "\"/in/a.mpg\" \"/in/b.mpg\"", "end, Finish"}},
        // Cut between the files: no file is cut, no scene searched.
        DiscsCase{"ready_list_split_between_files",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  Join(kTwoReadyToAnswer, {Answer(), Image(1050), Image(1050)}),
                  Join(kTwoReadyAsk,
                       {SetImage(1, 2) + "\"/in/a.mpg\"", "note disc-image /out/disc-1of2.cue 1200 disc 1 of 2",
                        SetImage(2, 2) + "\"/in/b.mpg\"", "note disc-image /out/disc-2of2.cue 1200 disc 2 of 2",
                        "end, Finish"})},
        // An image larger than planned is told.
        DiscsCase{"ready_list_split_and_an_image_over_the_disc",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  Join(kTwoReadyToAnswer, {Answer(), Image(1851), Image(1050)}),
                  Join(kTwoReadyAsk,
                       {SetImage(1, 2) + "\"/in/a.mpg\"", "note disc-image /out/disc-1of2.cue 2001 disc 1 of 2",
                        "note disc-over /out/disc-1of2.cue 2000", SetImage(2, 2) + "\"/in/b.mpg\"",
                        "note disc-image /out/disc-2of2.cue 1200 disc 2 of 2", "end, Finish"})},
        // Without ffmpeg a list is split between its files, but no file is cut.
        DiscsCase{"ready_list_split_between_files_without_ffmpeg",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  Join(kTwoReadyToAnswer, {Answer(), Image(1050), Image(1050)}),
                  Join(kTwoReadyAsk,
                       {SetImage(1, 2) + "\"/in/a.mpg\"", "note disc-image /out/disc-1of2.cue 1200 disc 1 of 2",
                        SetImage(2, 2) + "\"/in/b.mpg\"", "note disc-image /out/disc-2of2.cue 1200 disc 2 of 2",
                        "end, Finish"}),
                  false},
        DiscsCase{"ready_file_to_cut_without_ffmpeg",
                  {"/in/film.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  {Looked(2000 * kPack), Tool(Vcd(20)), Answer()},
                  {"look /in/film.mpg", "probe /in/film.mpg", "ask 0 to convert | disc-1of2 1825 | disc-2of2 1825",
                   "end", "report no-ffmpeg-to-cut /in/film.mpg"},
                  false},
        DiscsCase{"ready_list_cancelled",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  Join(kTwoReadyToAnswer,
                       {Answer(discplan::Answer::Split, DiscSize::Minutes80, Steps::Answer::Cancel)}),
                  Join(kTwoReadyAsk, {"end"})},
        DiscsCase{"ready_list_one_image_anyway",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  Join(kTwoReadyToAnswer, {Answer(discplan::Answer::OneImage), Image(2650)}),
                  Join(kTwoReadyAsk, {kImage + "\"/in/a.mpg\" \"/in/b.mpg\"", "end, Finish"})},
        // The disc size chosen: a ready list over 80 minutes fits 99.
        DiscsCase{"ready_list_on_a_99_minute_disc",
                  {"/in/a.mpg"},
                  DiscFormat::Vcd2,
                  0,
                  true,
                  {Looked(400000 * kPack), Tool(Vcd(5300)), Answer(discplan::Answer::Split, DiscSize::Minutes99),
                   Image(400000)},
                  {"look /in/a.mpg", "probe /in/a.mpg", "ask 0 to convert | disc-1of2 200825 | disc-2of2 200825",
                   kImage + "\"/in/a.mpg\"", "note over-80", "end, Finish"}},
        // One ready file over a disc: its balanced point at 10 s moves to
        // the scene change at 9.6 s; the cut is at the GOP start nearest it
        // (shown at 9.6 s, decoded at 9.56), just below its decode time.
        DiscsCase{"ready_file_cut_at_a_scene_change",
                  {"/in/film.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  FilmToCut(kScene, Keys(34), {Tool({}), Image(1000), Taken(), Free(), Tool({}), Image(1000)}),
                  FilmToCutActions(
                      {"note cutting /in/film.mpg 0:00-0:10 disc 1 of 2",
                       FilmCut("disc-1of2.part1.mpg", true, "9.559000"),
                       SetImage(1, 2) + "\"/out/disc-1of2.part1.mpg\"",
                       "note disc-image /out/disc-1of2.cue 1150 disc 1 of 2", "find /out/disc-2of2.part1.mpg",
                       "find /out/disc-2of2.part1-2.mpg", "note cutting /in/film.mpg 0:10-0:20 disc 2 of 2",
                       FilmCut("disc-2of2.part1-2.mpg", false, "9.559000"),
                       SetImage(2, 2) + "\"/out/disc-2of2.part1-2.mpg\"",
                       "note disc-image /out/disc-2of2.cue 1150 disc 2 of 2", "discard /out/disc-1of2.part1.mpg",
                       "discard /out/disc-2of2.part1-2.mpg", "end, Finish"})},
        // A failed cut: the part and those before it go, the run ends with
        // ffmpeg's words.
        DiscsCase{"failed_cut",
                  {"/in/film.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  FilmToCut({}, Keys(34), {Tool({}), Image(1000), Free(), Tool({"No space left on device"}, 1)}),
                  FilmToCutActions({"note cutting /in/film.mpg 0:00-0:10 disc 1 of 2",
                                    FilmCut("disc-1of2.part1.mpg", true, "10.159000"),
                                    SetImage(1, 2) + "\"/out/disc-1of2.part1.mpg\"",
                                    "note disc-image /out/disc-1of2.cue 1150 disc 1 of 2",
                                    "find /out/disc-2of2.part1.mpg", "note cutting /in/film.mpg 0:10-0:20 disc 2 of 2",
                                    FilmCut("disc-2of2.part1.mpg", false, "10.159000"),
                                    "discard /out/disc-2of2.part1.mpg", "note failed-code 1",
                                    "discard /out/disc-1of2.part1.mpg", "end, Finish",
                                    "report cut-failed /in/film.mpg: No space left on device"})},
        // A failed image of disc 1: no disc 2, the parts go.
        DiscsCase{"failed_image_of_the_first_disc",
                  {"/in/film.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  FilmToCut({}, Keys(34), {Tool({}), Image(0, 1)}),
                  FilmToCutActions({"note cutting /in/film.mpg 0:00-0:10 disc 1 of 2",
                                    FilmCut("disc-1of2.part1.mpg", true, "10.159000"),
                                    SetImage(1, 2) + "\"/out/disc-1of2.part1.mpg\"", "note failed-code 1",
                                    "discard /out/disc-1of2.part1.mpg", "end, Finish"})},
        // The window closes during the scene search: nothing more.
        DiscsCase{"stopped_during_the_scene_search",
                  {"/in/film.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  {Looked(2000 * kPack), Tool(Vcd(20)), Answer(), Tool(kStart), Tool({}, 0, jeStopped)},
                  {"look /in/film.mpg", "probe /in/film.mpg", "ask 0 to convert | disc-1of2 1825 | disc-2of2 1825",
                   "note searching /in/film.mpg 0:09-0:11", "probe /in/film.mpg", "probe /in/film.mpg"}},
        // A converted file is cut in its converted form, after the
        // conversion; the progress tells the disc and the whole plan.
        DiscsCase{"converted_file_split",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  {Looked(5000000), Tool(Phone(20)), Tool(kFfmpeg), Free(), Answer(), Out("out_time_us=5000000"),
                   Out("progress=continue"), Tool({}), Placed(), Looked(1500 * kPack), Tool(kStart), Tool({}),
                   Tool(Keys(34)), Free(), Tool({}), Image(1000), Free(), Tool({}), Image(1000)},
                  {"look /in/phone.mp4",
                   "probe /in/phone.mp4",
                   "ffmpeg -version",
                   "find /out/phone.vcd.mpg",
                   "ask 1 to convert | disc-1of2 1575 | disc-2of2 1575",
                   "note converting /in/phone.mp4 /out/phone.vcd.mpg",
                   "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part",
                   "progress 0.25, 0.25 of all, disc 1 of 2",
                   "progress 0.25, 0.25 of all, disc 1 of 2",
                   "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg",
                   "note converted /out/phone.vcd.mpg",
                   "look /out/phone.vcd.mpg",
                   "note searching /out/phone.vcd.mpg 0:05-0:15",
                   "probe /out/phone.vcd.mpg",
                   "probe /out/phone.vcd.mpg",
                   "probe /out/phone.vcd.mpg",
                   "find /out/disc-1of2.part1.mpg",
                   "note cutting /out/phone.vcd.mpg 0:00-0:10 disc 1 of 2",
                   "cut /out/disc-1of2.part1.mpg: " + kCopy + "\"file:/out/phone.vcd.mpg\" -t 10.159000" + kMux +
                       "\"file:/out/disc-1of2.part1.mpg\"",
                   SetImage(1, 2) + "\"/out/disc-1of2.part1.mpg\"",
                   "note disc-image /out/disc-1of2.cue 1150 disc 1 of 2",
                   "find /out/disc-2of2.part1.mpg",
                   "note cutting /out/phone.vcd.mpg 0:10-0:20 disc 2 of 2",
                   "cut /out/disc-2of2.part1.mpg: " + kCopy + "\"file:/out/phone.vcd.mpg\" -ss 10.159000" + kMux +
                       "\"file:/out/disc-2of2.part1.mpg\"",
                   SetImage(2, 2) + "\"/out/disc-2of2.part1.mpg\"",
                   "note disc-image /out/disc-2of2.cue 1150 disc 2 of 2",
                   "discard /out/disc-1of2.part1.mpg",
                   "discard /out/disc-2of2.part1.mpg",
                   "end, Finish"}},
        // A film that holds more in its first half than its length tells:
        // disc 1 ends at the last GOP start up to which it fits (9.0 s, 1,170
        // packs), not at the one nearest the planned 10 s (10.2 s, 1,314).
        DiscsCase{"uneven_film_ends_where_the_disc_is_full",
                  {"/in/film.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  FilmToCut({}, Keys(34, 130), {Tool({}), Image(1000), Free(), Tool({}), Image(1000)}),
                  FilmToCutActions({"note cutting /in/film.mpg 0:00-0:09 disc 1 of 2",
                                    FilmCut("disc-1of2.part1.mpg", true, "8.959000"),
                                    SetImage(1, 2) + "\"/out/disc-1of2.part1.mpg\"",
                                    "note disc-image /out/disc-1of2.cue 1150 disc 1 of 2",
                                    "find /out/disc-2of2.part1.mpg", "note cutting /in/film.mpg 0:09-0:20 disc 2 of 2",
                                    FilmCut("disc-2of2.part1.mpg", false, "8.959000"),
                                    SetImage(2, 2) + "\"/out/disc-2of2.part1.mpg\"",
                                    "note disc-image /out/disc-2of2.cue 1150 disc 2 of 2",
                                    "discard /out/disc-1of2.part1.mpg", "discard /out/disc-2of2.part1.mpg",
                                    "end, Finish"})}));

// A menu and chapters: each disc's thumbnails (a tenth into each track),
// its pages drawn and encoded as stills, vcdxbuild's description and
// vcdxbuild in place of vcdimager; what fails on the way.
const discmenu::Extras kMenu{true, 0};
// The second value is the minutes between chapters, zero for none. A 12-minute clip gets chapters
// at 5 and 10 minutes, hence "chapters ... 2 5"; the 10 s files are too short for one and give "0
// 5".
const discmenu::Extras kMenuAndChapters{true, 5};
// The same folder as the default of Folder(). Build and the ASCII name cases write it again
// relative to /out/, so a new name has to be changed there too.
const std::string kFolder = "/out/torvane-menu-1/";
// Stops before the input option, unlike kCopy, because a thumbnail puts its seek time in front of
// the input.
const std::string kTool = "menu ffmpeg.exe -nostdin -hide_banner -v error -nostats -y ";
std::string Thumbnail(const std::string& track, const std::string& at, int disc, int number, const std::string& size) {
  // With the seek before the input ffmpeg jumps close to the place instead of decoding up to it.
  // The thumbnail filter then picks one frame out of 25, one second of these files.
  return kTool + "-ss " + at + " -i \"file:" + track + "\" -map 0:v:0 -vf thumbnail=25,scale=" + size +
         " -frames:v 1 -c:v png -f image2 \"file:" + kFolder + "disc" + std::to_string(disc) + "-thumbnail" +
         std::to_string(number) + ".png\"";
}
// Turns the drawn page into a single MPEG-1 frame beside it, under the same name with another
// extension. It therefore has to come after the draw action and before the description that lists
// the .mpg.
std::string Still(int disc, int page) {
  const std::string name = kFolder + "disc" + std::to_string(disc) + "-page" + std::to_string(page);
  return kTool + "-i \"file:" + name + ".png\" -vf scale=352:288,format=yuv420p -frames:v 1 -c:v mpeg1video -q:v 2 " +
         "-f vcd \"file:" + name + ".mpg\"";
}
// The description's path is relative to the output folder, like the cue and bin names. The base
// name and the disc number are given apart, because a single disc is just "disc" while its files
// in the work folder are still numbered 1.
std::string Build(const std::string& base, int disc) {
  return "image vcdxbuild.exe --cue-file=\"" + base + ".cue\" --bin-file=\"" + base + ".bin\" \"torvane-menu-1/disc" +
         std::to_string(disc) + "-videocd.xml\"";
}
// Must give the path that Thumbnail writes to, since the draw action refers to that file.
std::string Thumb(int disc, int number) {
  return kFolder + "disc" + std::to_string(disc) + "-thumbnail" + std::to_string(number) + ".png";
}
// A converted 12-minute clip on one disc with a menu and chapters every 5
// minutes, up to the thumbnail's end.
const std::vector<Event> kClipToThumbnail =
    {Looked(5000000), Tool(Phone(720)), Tool(kFfmpeg), Free(), WithMenu(Answer(), kMenuAndChapters),
     Tool({}),        Placed(),         Folder()};
// The plan is 720 s * 75 = 54,000 sectors + 825 = 54,825. The list ends with the thumbnail command
// still waiting, so the first event a case adds is that command's result. The case that is stopped
// there expects exactly this list.
const std::vector<std::string> kClipToThumbnailActions = {"look /in/phone.mp4",
                                                          "probe /in/phone.mp4",
                                                          "ffmpeg -version",
                                                          "find /out/phone.vcd.mpg",
                                                          "ask 1 to convert | disc 54825",
                                                          "note converting /in/phone.mp4 /out/phone.vcd.mpg",
                                                          "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part",
                                                          "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg",
                                                          "note converted /out/phone.vcd.mpg",
                                                          "note menu /out/disc.cue 1 1",
                                                          "work folder",
                                                          Thumbnail("/out/phone.vcd.mpg", "72.000", 1, 1, "375:281")};

// The order for each disc is thumbnails, drawn page, still, description, vcdxbuild; the work
// folder is made once, at the first disc that needs it. A failed thumbnail only leaves its box
// empty, while a failure of the folder, the page, the still or the description ends the run. The
// report of a failed still holds the last three of the tool's four lines. A name that XML cannot
// hold is found before the folder is asked for.
INSTANTIATE_TEST_SUITE_P(
    Menus, DiscsTest,
    ::testing::Values(
        DiscsCase{"converted_clip_with_a_menu_and_chapters",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  0,
                  true,
                  Join(kClipToThumbnail, {Tool({}), Drawn(), Tool({}), Written(), Image(54000)}),
                  Join(kClipToThumbnailActions,
                       {"draw " + kFolder + "disc1-page1.png \"Holiday\" disc 1 of 1, page 1 of 1 | 1 phone " +
                            Thumb(1, 1),
                        Still(1, 1), "note chapters /out/disc.cue 2 5",
                        "write " + kFolder + "disc1-videocd.xml torvane-menu-1/disc1-page1.mpg phone.vcd.mpg",
                        Build("disc", 1), "note disc-time 54150", "end, Finish"})},
        DiscsCase{"thumbnail_not_taken_leaves_its_box_empty",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  0,
                  true,
                  Join(kClipToThumbnail, {Tool({"Invalid data"}, 1), Drawn(), Tool({}), Written(), Image(54000)}),
                  Join(kClipToThumbnailActions,
                       {"draw " + kFolder +
                            "disc1-page1.png \"Holiday\" disc 1 of 1, page 1 of 1 | 1 phone (no thumbnail)",
                        Still(1, 1), "note chapters /out/disc.cue 2 5",
                        "write " + kFolder + "disc1-videocd.xml torvane-menu-1/disc1-page1.mpg phone.vcd.mpg",
                        Build("disc", 1), "note disc-time 54150", "end, Finish"})},
        DiscsCase{"still_not_made",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  0,
                  true,
                  Join(kClipToThumbnail, {Tool({}), Drawn(), Tool({"a", "b", "Conversion failed!", "d"}, 1)}),
                  Join(kClipToThumbnailActions,
                       {"draw " + kFolder + "disc1-page1.png \"Holiday\" disc 1 of 1, page 1 of 1 | 1 phone " +
                            Thumb(1, 1),
                        Still(1, 1), "note failed-code 1", "end, Finish",
                        "report menu-failed /out/disc.cue: b Conversion failed! d"})},
        DiscsCase{"page_not_drawn",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  0,
                  true,
                  Join(kClipToThumbnail, {Tool({}), Drawn(false)}),
                  Join(kClipToThumbnailActions,
                       {"draw " + kFolder + "disc1-page1.png \"Holiday\" disc 1 of 1, page 1 of 1 | 1 phone " +
                            Thumb(1, 1),
                        "end, Finish", "report menu-failed /out/disc.cue"})},
        DiscsCase{"description_not_written",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  0,
                  true,
                  Join(kClipToThumbnail, {Tool({}), Drawn(), Tool({}), Written(false)}),
                  Join(kClipToThumbnailActions,
                       {"draw " + kFolder + "disc1-page1.png \"Holiday\" disc 1 of 1, page 1 of 1 | 1 phone " +
                            Thumb(1, 1),
                        Still(1, 1), "note chapters /out/disc.cue 2 5",
                        "write " + kFolder + "disc1-videocd.xml torvane-menu-1/disc1-page1.mpg phone.vcd.mpg",
                        "end, Finish", "report menu-failed /out/disc.cue"})},
        DiscsCase{"work_folder_not_made",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  0,
                  true,
                  {Looked(5000000), Tool(Phone(720)), Tool(kFfmpeg), Free(), WithMenu(Answer(), kMenuAndChapters),
                   Tool({}), Placed(), Folder(std::nullopt)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask 1 to convert | disc 54825", "note converting /in/phone.mp4 /out/phone.vcd.mpg",
                   "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part",
                   "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg", "note converted /out/phone.vcd.mpg",
                   "note menu /out/disc.cue 1 1", "work folder", "end, Finish", "report menu-failed /out/disc.cue"}},
        // The window closes while a thumbnail is taken: nothing more.
        DiscsCase{"stopped_while_a_thumbnail_is_taken",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  0,
                  true,
                  Join(kClipToThumbnail, {Tool({}, 0, jeStopped)}),
                  kClipToThumbnailActions},
        // VCD 1.1 has no playback control: the image as always.
        DiscsCase{"vcd11_takes_no_menu",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd11,
                  0,
                  true,
                  {Looked(5000000), Tool(Phone(720)), Tool(kFfmpeg), Free(), WithMenu(Answer(), kMenuAndChapters),
                   Tool({}), Placed(), Image(54000)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask 1 to convert | disc 54825", "note converting /in/phone.mp4 /out/phone.vcd.mpg",
                   "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part",
                   "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg", "note converted /out/phone.vcd.mpg",
                   std::string("image vcdimager.exe --type=vcd11 --iso-volume-label=Holiday --cue-file=\"disc.cue\" "
                               "--bin-file=\"disc.bin\" \"/out/phone.vcd.mpg\""),
                   "note disc-time 54150", "end, Finish"}},
        // A set of discs: each disc its own menu, titled with the album
        // and its number; the folder is made once.
        DiscsCase{"ready_list_split_with_a_menu_on_each_disc",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  Join(kTwoReadyToAnswer, {WithMenu(Answer(), kMenu), Folder(), Tool({}), Drawn(), Tool({}), Written(),
                                           Image(1100), Tool({}), Drawn(), Tool({}), Written(), Image(1100)}),
                  Join(kTwoReadyAsk,
                       {"note menu /out/disc-1of2.cue 1 1", "work folder",
                        Thumbnail("/in/a.mpg", "1.000", 1, 1, "375:281"),
                        "draw " + kFolder + "disc1-page1.png \"Holiday\" disc 1 of 2, page 1 of 1 | 1 a " + Thumb(1, 1),
                        Still(1, 1), "write " + kFolder + "disc1-videocd.xml torvane-menu-1/disc1-page1.mpg /in/a.mpg",
                        Build("disc-1of2", 1), "note disc-image /out/disc-1of2.cue 1250 disc 1 of 2",
                        "note menu /out/disc-2of2.cue 1 1", Thumbnail("/in/b.mpg", "1.000", 2, 1, "375:281"),
                        "draw " + kFolder + "disc2-page1.png \"Holiday\" disc 2 of 2, page 1 of 1 | 1 b " + Thumb(2, 1),
                        Still(2, 1), "write " + kFolder + "disc2-videocd.xml torvane-menu-1/disc2-page1.mpg /in/b.mpg",
                        Build("disc-2of2", 2), "note disc-image /out/disc-2of2.cue 1250 disc 2 of 2", "end, Finish"})},
        // Without ffmpeg there are no thumbnails and stills: the chapters only.
        DiscsCase{"ready_list_without_ffmpeg_gets_its_chapters_only",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  Join(kTwoReadyToAnswer, {WithMenu(Answer(), kMenuAndChapters), Folder(), Written(), Image(1100),
                                           Written(), Image(1100)}),
                  Join(kTwoReadyAsk,
                       {"work folder", "note chapters /out/disc-1of2.cue 0 5",
                        "write " + kFolder + "disc1-videocd.xml /in/a.mpg", Build("disc-1of2", 1),
                        "note disc-image /out/disc-1of2.cue 1250 disc 1 of 2", "note chapters /out/disc-2of2.cue 0 5",
                        "write " + kFolder + "disc2-videocd.xml /in/b.mpg", Build("disc-2of2", 2),
                        "note disc-image /out/disc-2of2.cue 1250 disc 2 of 2", "end, Finish"}),
                  false},
        // A name that XML cannot hold is named before vcdxbuild runs.
        DiscsCase{"name_the_description_cannot_hold",
                  {"/in/a.mpg", "/in/b\x01.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  Join(kTwoReadyToAnswer, {WithMenu(Answer(), kMenuAndChapters)}),
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/b\x01.mpg", "probe /in/b\x01.mpg",
                   "ask 0 to convert | disc-1of2 1825 | disc-2of2 1825", "end", "report menu-names /in/b\x01.mpg"},
                  false},
        // A film cut onto two discs: the second disc's track is its part 2.
        DiscsCase{"film_cut_with_a_menu_names_its_parts",
                  {"/in/film.mpg"},
                  DiscFormat::Vcd2,
                  2000,
                  true,
                  {Looked(2000 * kPack),
                   Tool(Vcd(20)),
                   WithMenu(Answer(), kMenu),
                   Tool(kStart),
                   Tool({}),
                   Tool(Keys(34)),
                   Free(),
                   Tool({}),
                   Folder(),
                   Tool({}),
                   Drawn(),
                   Tool({}),
                   Written(),
                   Image(1000),
                   Free(),
                   Tool({}),
                   Tool({}),
                   Drawn(),
                   Tool({}),
                   Written(),
                   Image(1000)},
                  FilmToCutActions(
                      {"note cutting /in/film.mpg 0:00-0:10 disc 1 of 2",
                       FilmCut("disc-1of2.part1.mpg", true, "10.159000"),
                       "note menu /out/disc-1of2.cue 1 1",
                       "work folder",
                       Thumbnail("/out/disc-1of2.part1.mpg", "1.016", 1, 1, "375:281"),
                       "draw " + kFolder + "disc1-page1.png \"Holiday\" disc 1 of 2, page 1 of 1 | 1 film part 1 " +
                           Thumb(1, 1),
                       Still(1, 1),
                       "write " + kFolder + "disc1-videocd.xml torvane-menu-1/disc1-page1.mpg disc-1of2.part1.mpg",
                       Build("disc-1of2", 1),
                       "note disc-image /out/disc-1of2.cue 1150 disc 1 of 2",
                       "find /out/disc-2of2.part1.mpg",
                       "note cutting /in/film.mpg 0:10-0:20 disc 2 of 2",
                       FilmCut("disc-2of2.part1.mpg", false, "10.159000"),
                       "note menu /out/disc-2of2.cue 1 1",
                       Thumbnail("/out/disc-2of2.part1.mpg", "0.984", 2, 1, "375:281"),
                       "draw " + kFolder + "disc2-page1.png \"Holiday\" disc 2 of 2, page 1 of 1 | 1 film part 2 " +
                           Thumb(2, 1),
                       Still(2, 1),
                       "write " + kFolder + "disc2-videocd.xml torvane-menu-1/disc2-page1.mpg disc-2of2.part1.mpg",
                       Build("disc-2of2", 2),
                       "note disc-image /out/disc-2of2.cue 1150 disc 2 of 2",
                       "discard /out/disc-1of2.part1.mpg",
                       "discard /out/disc-2of2.part1.mpg",
                       "end, Finish"})}));

// Where vcdxbuild opens only ASCII names (Windows), a track named
// otherwise goes by its short name, else by a hard link in the menu's
// folder, else the run ends naming it; the label and the names in the
// description are character references either way.
std::vector<std::string> gLinks;
// `last` holds only the expected actions after the work folder, where the cases begin to differ.
// The events are the same for all of them, so in the case that ends early the remaining Written
// and Image events also check that a finished run gives no more actions.
DiscsCase OnWindows(const char* what, const char* source, bool shortName, bool link, std::vector<std::string> last) {
  // The converted file takes the source's name, so a source name outside ASCII carries over to the
  // track that vcdxbuild must open.
  const std::string converted = "/out/" + std::string(source) + ".vcd.mpg";
  // With chapters but no menu there is no menu note and no thumbnail, page or still: the run goes
  // from the converted file straight to the work folder.
  std::vector<std::string> actions = {"look /in/" + std::string(source) + ".mp4",
                                      "probe /in/" + std::string(source) + ".mp4",
                                      "ffmpeg -version",
                                      "find " + converted,
                                      "ask 1 to convert | disc 54825",
                                      "note converting /in/" + std::string(source) + ".mp4 " + converted,
                                      "convert /in/" + std::string(source) + ".mp4 -> " + converted + ".part",
                                      "put " + converted + ".part -> " + converted,
                                      "note converted " + converted,
                                      "work folder"};
  actions.insert(actions.end(), last.begin(), last.end());
  return DiscsCase{what,
                   {"/in/" + std::string(source) + ".mp4"},
                   DiscFormat::Vcd2,
                   0,
                   true,
                   {Looked(5000000), Tool(Phone(720)), Tool(kFfmpeg), Free(), WithMenu(Answer(), {false, 5}), Tool({}),
                    Placed(), Folder(), Written(), Image(54000)},
                   actions,
                   true,
                   [shortName, link](convertsteps::Setup& setup) {
                     // Switches the rule on by hand, so the cases run on any platform and not only
                     // where the builder has this limit.
                     setup.asciiBuildNames = true;
                     // The flag is captured by value because this function object is kept in the
                     // case and called long after OnWindows has returned.
                     setup.shortName = [shortName](const std::string&) -> std::optional<std::string> {
                       // No short name makes the steps go on to the hard link.
                       if (!shortName) return std::nullopt;
                       // One fixed answer, whatever path is asked for. It lies in the output
                       // folder, so the description names it without a folder, as 5047~1.MPG.
                       return "/out/5047~1.MPG";
                     };
                     setup.hardLink = [link](const std::string& path, const std::string& to) {
                       // Recorded before the result is returned, so a link that fails is listed as
                       // well as one that succeeds.
                       gLinks.push_back(path + " -> " + to);
                       // When this is false too, no name is left that the builder could open, and
                       // the run ends with the menu-path report.
                       return link;
                     };
                   }};
}
// The same text as Build("disc", 1), written out in full.
const std::string kBuilt =
    "image vcdxbuild.exe --cue-file=\"disc.cue\" --bin-file=\"disc.bin\" "
    "\"torvane-menu-1/disc1-videocd.xml\"";

// The first case refuses both ways out and still succeeds, since an ASCII name needs neither. The
// second offers both and expects the short name, which shows that it is tried before the link. In
// the last, the run ends before the chapters are noted, and the report gives the track's own name,
// not a substitute.
INSTANTIATE_TEST_SUITE_P(
    AsciiNames, DiscsTest,
    ::testing::Values(
        OnWindows("ascii_name_as_it_is", "holiday", false, false,
                  {"note chapters /out/disc.cue 2 5", "write /out/torvane-menu-1/disc1-videocd.xml holiday.vcd.mpg",
                   kBuilt, "note disc-time 54150", "end, Finish"}),
        OnWindows("short_name", "\xe5\x81\x87\xe6\x9c\x9f", true, true,
                  {"note chapters /out/disc.cue 2 5", "write /out/torvane-menu-1/disc1-videocd.xml 5047~1.MPG", kBuilt,
                   "note disc-time 54150", "end, Finish"}),
        OnWindows("hard_link", "\xe5\x81\x87\xe6\x9c\x9f", false, true,
                  {"note chapters /out/disc.cue 2 5",
                   "write /out/torvane-menu-1/disc1-videocd.xml torvane-menu-1/disc1-track1.mpg", kBuilt,
                   "note disc-time 54150", "end, Finish"}),
        OnWindows("neither", "\xe5\x81\x87\xe6\x9c\x9f", false, false,
                  {"end, Finish", "report menu-path /out/\xe5\x81\x87\xe6\x9c\x9f.vcd.mpg"})));

// Checks the arguments of the link, which the list of actions does not show: it holds only the
// name that results.
TEST(AsciiNamesTest, TheLinkIsMadeInTheMenusFolder) {
  // The list is global and the suite's cases add to it in the same process, so without this the
  // result would depend on which tests ran before.
  gLinks.clear();
  // The expected actions are left empty because the returned list is not looked at here; only the
  // recorded link matters.
  Drive(OnWindows("hard_link", "\xe5\x81\x87\xe6\x9c\x9f", false, true, {}));
  EXPECT_EQ(gLinks, std::vector<std::string>{"/out/\xe5\x81\x87\xe6\x9c\x9f.vcd.mpg -> "
                                             "/out/torvane-menu-1/disc1-track1.mpg"});
}

// Fit on one disc: the converted file's ffmpeg line carries the bit rate
// that fills the disc; a list that fits is never fitted (the format's own
// rate), nor is a VCD.
struct FitCase {
  // For the failure message only, as in DiscsCase.
  const char* what;
  DiscFormat format;
  // In sectors, given for each case so that the same hour of film either fits or does not: about
  // 450,000 sectors of SVCD against 359,999 or 500,000.
  std::uint64_t capacity;
  discplan::Answer answer;
  bool fitted;        // -b:v in the conversion's line is the planner's fitted rate, else the format's own
  std::string image;  // the start of the image's line
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class FitTest : public ::testing::TestWithParam<FitCase> {};
// Walks one film by hand through the steps up to its conversion, checks the bit rate there, then
// goes on to what follows the conversion. The actions on the way are dropped, so the calls must
// keep the order in which the steps ask for them.
TEST_P(FitTest, ConversionRateAndImage) {
  const FitCase& c = GetParam();
  convertsteps::Setup setup;
  // No volume label is set, which is why the expected image lines have nothing after
  // --iso-volume-label=.
  setup.choices.format = static_cast<int>(c.format);
  setup.choices.outputBase = "disc";
  setup.choices.inputList = "/in/film.mp4";
  setup.outputFolder = "/out/";
  setup.pathRules = imagejob::PathRules::Posix;
  setup.hasProbeTool = setup.hasConvertTool = true;
  setup.capacity = c.capacity;
  Steps steps(setup);
  steps.Start();
  // The size and the hour given to Phone below are repeated in the planner's request further down.
  // If one changes, both must, or the two rates would no longer be worked out from the same film.
  steps.Looked(true, 500000000, {});
  steps.ToolEnded(Phone(3600), 0, jeEndedByItself);
  steps.ToolEnded(kFfmpeg, 0, jeEndedByItself);
  steps.Checked({}, {}, std::nullopt);
  // The answer under test. Fit may lower the rate, while Split has to leave the format's own rate
  // alone.
  std::vector<Action> actions = steps.Answered(Steps::Answer::Convert, TvSystem::Pal, DiscSize::Minutes80, c.answer);
  while (!actions.empty() && actions.back().kind == Action::Kind::Probe)  // the scene search of a cut
    actions = steps.ToolEnded({}, 0, jeEndedByItself);
  // An assertion, not an expectation: it leaves the test at once, because back() on an empty
  // vector is undefined.
  ASSERT_FALSE(actions.empty());
  ASSERT_EQ(actions.back().kind, Action::Kind::Convert);
  // The expected rate unless the case is fitted, taken from the format's traits so that the test
  // holds no second copy of it.
  std::string rate(imagejob::Traits(c.format).videoBitRate);
  if (c.fitted) {
    // The planner is asked directly with the same film, format and capacity, so the test checks
    // that its rate reaches the command line without fixing the figure itself.
    discplan::Request request;
    request.files.push_back({.convert = true, .seconds = 3600, .bytes = 500000000});
    request.format = c.format;
    request.answer = discplan::Answer::Fit;
    request.capacity = c.capacity;
    const discplan::Plan plan = discplan::PlanDiscs(request);
    ASSERT_EQ(plan.kind, discplan::Plan::Kind::Discs);
    // Below 2,040 kbit/s, so the disc really forced a lower rate; otherwise the fitted and the
    // unfitted case could pass with the same text.
    EXPECT_LT(plan.videoBitRate, 2040000);
    // Whole kbit/s, with the remainder cut off: rounding up could go past what the disc holds.
    rate = std::to_string(plan.videoBitRate / 1000) + "k";
  }
  // The spaces on both sides make the match cover the whole value, so a rate cannot match as the
  // beginning of a longer one.
  EXPECT_NE(actions.back().commandLine.find(" -b:v " + rate + " "), std::string::npos) << actions.back().commandLine;
  steps.ToolEnded({}, 0, jeEndedByItself);
  // For one image this already gives the image's command. For a set the converted file's real size
  // is asked for first, since the cut depends on it.
  actions = steps.PutInPlace(true);
  if (!actions.empty() && actions.back().kind == Action::Kind::Look)  // the size of a file of a set
    actions = steps.Looked(true, 460000 * kPack, {});
  ASSERT_FALSE(actions.empty());
  const Action& last = actions.back();
  // Compares only as much as the case gives, so the bin file and the track names that follow are
  // not checked here. An action shorter than that fails, because substr then returns less.
  EXPECT_EQ(convertsteps::Describe(last).substr(0, c.image.size()), c.image);
}

// An hour of SVCD at 2,040 kbit/s fills about 450,000 sectors.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(FitCase{"svcd_fitted", DiscFormat::Svcd, 359999, discplan::Answer::Fit, true,
                              "image vcdimager.exe --type=svcd --iso-volume-label= --cue-file=\"disc.cue\""},
                      FitCase{"svcd_that_fits_is_not_fitted", DiscFormat::Svcd, 500000, discplan::Answer::Fit, false,
                              "image vcdimager.exe --type=svcd --iso-volume-label= --cue-file=\"disc.cue\""},
                      FitCase{"svcd_split", DiscFormat::Svcd, 359999, discplan::Answer::Split, false,
                              "probe /out/film.svcd.mpg"},  // the scene search
                      FitCase{"vcd_fit_makes_one_image", DiscFormat::Vcd2, 200000, discplan::Answer::Fit, false,
                              "image vcdimager.exe --type=vcd2 --iso-volume-label= --cue-file=\"disc.cue\""}));

}  // namespace
