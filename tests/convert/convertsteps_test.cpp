// Make bin's steps as a table of event sequences and the actions they give:
// ready lists, refusals before the question, the files converted before, the
// question's TV system and disc time, files used as they are, ffmpeg's
// error lines, and the image's end. Also the records of origin, their
// judgement and ffmpeg's version line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "convert/disctime.h"
#include "convert/steps.h"
#include "describe.h"

using convertjob::TvSystem;
using convertsteps::Action;
using convertsteps::FileStamp;
using convertsteps::Found;
using convertsteps::Origin;
using convertsteps::Steps;
using imagejob::DiscFormat;

namespace {

// ------------------------------------------------------------ probes

using Lines = std::vector<std::string>;

// ffprobe's flat lines for a phone clip (H.264/AAC in MP4) of `seconds` at `rate`.
Lines PhoneProbe(double seconds = 10, const char* rate = "30/1", const char* pixFmt = "yuv420p",
                 const char* codec = "h264") {
  // The lines imitate ffprobe's flat output, where texts are quoted and numbers such as width are
  // not. std::to_string writes six decimals, so 10 becomes "10.000000". The defaults matter beyond
  // this function: Record works out its rules from this very probe.
  return {"format.format_name=\"mov,mp4,m4a,3gp,3g2,mj2\"",
          "format.duration=\"" + std::to_string(seconds) + "\"",
          "streams.stream.0.codec_name=\"" + std::string(codec) + "\"",
          "streams.stream.0.codec_type=\"video\"",
          "streams.stream.0.width=640",
          "streams.stream.0.height=360",
          "streams.stream.0.sample_aspect_ratio=\"1:1\"",
          std::string("streams.stream.0.r_frame_rate=\"") + rate + "\"",
          std::string("streams.stream.0.avg_frame_rate=\"") + rate + "\"",
          std::string("streams.stream.0.pix_fmt=\"") + pixFmt + "\"",
          "streams.stream.1.codec_name=\"aac\"",
          "streams.stream.1.codec_type=\"audio\"",
          "streams.stream.1.sample_rate=\"48000\"",
          "streams.stream.1.channels=2"};
}

// A VCD file: PAL (352x288 at 25) or NTSC, its MP2 sound at `soundRate`.
Lines VcdProbe(bool pal = true, const char* soundRate = "224000") {
  // With the default sound rate the file counts as ready and is not asked about. At 192000 it
  // turns into one that vcdimager takes though it doesn't fit the format, which is how the rows
  // about files used as they are get their question.
  return {"format.format_name=\"mpeg\"",
          "format.duration=\"10.000000\"",
          "streams.stream.0.codec_name=\"mpeg1video\"",
          "streams.stream.0.codec_type=\"video\"",
          "streams.stream.0.width=352",
          std::string("streams.stream.0.height=") + (pal ? "288" : "240"),
          std::string("streams.stream.0.r_frame_rate=\"") + (pal ? "25/1" : "30000/1001") + "\"",
          std::string("streams.stream.0.avg_frame_rate=\"") + (pal ? "25/1" : "30000/1001") + "\"",
          "streams.stream.0.bit_rate=\"1150000\"",
          "streams.stream.0.pix_fmt=\"yuv420p\"",
          "streams.stream.1.codec_name=\"mp2\"",
          "streams.stream.1.codec_type=\"audio\"",
          "streams.stream.1.sample_rate=\"44100\"",
          "streams.stream.1.channels=2",
          std::string("streams.stream.1.bit_rate=\"") + soundRate + "\""};
}

// A 3-second song; with its cover as an attached picture.
Lines SongProbe(bool cover = false) {
  Lines lines = {"format.format_name=\"mov,mp4,m4a,3gp,3g2,mj2\"", "format.duration=\"3.0\"",
                 "streams.stream.0.codec_name=\"aac\"", "streams.stream.0.codec_type=\"audio\""};
  // The cover is a video stream by its codec_type, and attached_pic=1 is what tells it from a
  // film. A file with such a stream still has to be treated as sound only, with the cover as its
  // still picture.
  if (cover)
    lines.insert(lines.end(), {"streams.stream.1.codec_name=\"mjpeg\"", "streams.stream.1.codec_type=\"video\"",
                               "streams.stream.1.width=600", "streams.stream.1.height=600",
                               "streams.stream.1.pix_fmt=\"yuvj420p\"", "streams.stream.1.disposition.attached_pic=1"});
  return lines;
}

// Two lines, as the tool prints more than its version. The second has numbers of its own, 12 and
// 12.2.0, which must not be taken for ffmpeg's version.
const Lines kDebianFfmpeg = {"ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers",
                             "built with gcc 12 (Debian 12.2.0-14)"};

// ------------------------------------------------------------ events

struct Event {
  // One kind for each call that Drive can make on Steps after Start. A new kind needs a branch in
  // Drive's switch as well, or its events would be passed over.
  enum class Kind { Looked, Tool, Line, Checked, Answer, Placed, Image };
  Kind kind = Kind::Looked;
  Lines lines;  // Tool: the tool's lines; Line: one line
  // The exit code of a tool or of the image run; 0 is success, and the table uses 1 for failure.
  std::uint32_t code = 0;
  // Tells a tool that ran to its end from one that was stopped or could not start. The exit code
  // alone doesn't: the rows for jeStopped and jeFailedToStart both carry code 0.
  TJobEnd how = jeEndedByItself;
  // Used twice: for Looked it says whether the file could be read, for Placed whether the finished
  // file could be moved to its name.
  bool readable = true;
  std::uint64_t size = 0;  // Looked: the file's size; Image: the .bin's size
  std::string head;        // Looked: first bytes
  // Both belong to Checked: what is at the converted name now, and the source as it is now. A
  // default stamp stands for a file that isn't there.
  FileStamp converted, source;
  // The text of the record of origin found beside the converted file; nullopt when there is none,
  // which is not the same as a text that can't be parsed.
  std::optional<std::string> record;
  Steps::Answer answer = Steps::Answer::Convert;
  TvSystem system = TvSystem::Pal;
};

// Leaves the members that its kind doesn't use at their defaults, so the helpers below set just
// what matters to their event.
Event Of(Event::Kind kind, Lines lines = {}) {
  Event e;
  e.kind = kind;
  e.lines = std::move(lines);
  return e;
}

// The size counts in the question's disc time when the file goes on the disc unconverted. At 2324
// bytes of payload a sector the default takes 1000000 / 2324 = 430.3, so 431 sectors, while the
// rows that pass 2324000 get exactly 1000.
Event Looked(std::uint64_t size = 1000000) {
  Event e = Of(Event::Kind::Looked);
  e.size = size;
  return e;
}
Event Missing() {
  Event e = Of(Event::Kind::Looked);
  e.readable = false;
  return e;
}
// For runs without ffprobe, where the first bytes are what is left to judge a file by. The head
// has to be built with an explicit length, as it holds zero bytes at which a plain C string would
// end.
Event Sniffed(std::string head) {
  Event e = Looked();
  e.head = std::move(head);
  return e;
}
// Stands for the end of ffprobe, of the version query and of a conversion alike. Steps knows which
// one it was from the step it is in, so the place of the event in its row decides its meaning.
Event Tool(Lines lines, std::uint32_t code = 0, TJobEnd how = jeEndedByItself) {
  Event e = Of(Event::Kind::Tool, std::move(lines));
  e.code = code;
  e.how = how;
  return e;
}
// A line that a conversion prints while it runs, as opposed to the lines that Tool hands over
// together at the end.
Event Out(std::string line) { return Of(Event::Kind::Line, {std::move(line)}); }
// Nothing at the converted name and no record, so the name is free and the conversion replaces no
// file.
Event Nothing() { return Of(Event::Kind::Checked); }
// Describes a file found at the converted name, with the source as it is now. The record may name
// another source or hold older values; the judgement compares the three.
Event There(FileStamp converted, FileStamp source, std::optional<std::string> record) {
  Event e = Of(Event::Kind::Checked);
  e.converted = std::move(converted);
  e.source = std::move(source);
  e.record = std::move(record);
  return e;
}
// For a Cancel the system is left at its default, as nothing is converted after it.
Event Answer(Steps::Answer answer, TvSystem system = TvSystem::Pal) {
  Event e = Of(Event::Kind::Answer);
  e.answer = answer;
  e.system = system;
  return e;
}
// Passes its result in the member that Looked uses for readability; Drive hands it to PutInPlace.
Event Placed(bool ok = true) {
  Event e = Of(Event::Kind::Placed);
  e.readable = ok;
  return e;
}
// The size is what the disc time and the notes about 74 and 80 minutes are worked out from. With a
// failing code those notes are left out, even for a .bin that is too large.
Event ImageEnded(std::uint64_t binBytes, std::uint32_t code = 0) {
  Event e = Of(Event::Kind::Image);
  e.size = binBytes;
  e.code = code;
  return e;
}

// The stamps and record of a file converted before.
const FileStamp kSource{true, 5000000, 1700000000000, "00000000000000aa"};
// Has no sample, because a record keeps just the size and the time of the converted file. Its
// content is not compared, so a sample here would have no effect on the judgement.
const FileStamp kConverted{true, 1800000, 1700000100000, ""};

// Builds the digest from the full command line for this source, temporary name, probe and target.
// RecordOfAConversion checks that Steps writes the same value, which is what lets the table hand
// over records that count as current.
std::string Rules(const std::string& source, const std::string& converted, const Lines& probe, DiscFormat format,
                  TvSystem system) {
  return convertsteps::RulesDigest(convertjob::ConvertCommandLine(source, converted + ".part",
                                                                  convertjob::ParseProbe(probe),
                                                                  convertjob::TargetFor(format, system)));
}

// Writes the text of a record whose converted file matches kConverted. To make a found file look
// changed, the rows alter the stamp passed to There and leave the record as it is.
std::string Record(const std::string& source, const std::string& converted, TvSystem system,
                   const FileStamp& sourceStamp = kSource, const std::string& rules = {}) {
  Origin o;
  o.source = source;
  o.sourceStamp = sourceStamp;
  o.system = system;
  // Rules left empty are worked out for the default phone clip on a VCD 2.0. A test with another
  // format or with a probe that changes the command line has to pass its own, or the file would be
  // judged as made by other rules.
  o.rules = rules.empty() ? Rules(source, converted, PhoneProbe(), DiscFormat::Vcd2, system) : rules;
  o.convertedSize = kConverted.size;
  o.convertedModifiedMs = kConverted.modifiedMs;
  return convertsteps::OriginText(o);
}

// ------------------------------------------------------------ the table

struct StepsCase {
  const char* what;
  std::vector<std::string> paths;
  DiscFormat format;
  // Whether ffprobe and ffmpeg were found. Without ffprobe the files are judged by their first
  // bytes; without ffmpeg a list goes through as long as no file has to be converted.
  bool probeTool, convertTool;
  // Has to follow the actions: an entry answers what Steps asked for last, and Drive feeds the
  // entries in order without checking that they fit together.
  std::vector<Event> events;
  std::vector<std::string> actions;  // Describe() of every action, in order
};
void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.what; }

// Plays a row from Start to its last event and returns the actions of all calls as one flat list
// of texts. Which call gave which action is lost, but their order is kept, and that is what the
// rows compare. A row may stop anywhere, so several end at the action they are about.
std::vector<std::string> Drive(const StepsCase& c,
                               const convertjob::NameCheck& nameCheck = convertjob::EveryCharacterPasses) {
  convertsteps::Setup setup;
  setup.choices.format = static_cast<int>(c.format);
  // The label and the base name come back in kImage, as --iso-volume-label=VideoCD, disc.cue and
  // disc.bin. Changing them here means changing them there.
  setup.choices.volumeLabel = "VideoCD";
  setup.choices.outputBase = "disc";
  // Steps gets the quoted text, as from the window, and splits it itself, so the rows also run
  // through SplitInputList.
  setup.choices.inputList = imagejob::InputList(c.paths);
  setup.outputFolder = "/out/";
  setup.pathRules = imagejob::PathRules::Posix;
  setup.hasProbeTool = c.probeTool;
  setup.hasConvertTool = c.convertTool;
  setup.nameCheck = nameCheck;
  Steps steps(setup);
  std::vector<std::string> out;
  const auto take = [&](const std::vector<Action>& actions) {
    // Describe turns an action into one short text, which keeps the rows readable and the failure
    // output short. Members that it leaves out, such as a conversion's command line, are tested on
    // their own further down.
    for (const Action& a : actions) out.push_back(convertsteps::Describe(a));
  };
  // Start takes no event, so a row has one more round of actions than it has events: the first
  // "look" comes from here.
  take(steps.Start());
  for (const Event& e : c.events) {
    // There is no default branch, so a compiler that warns about unhandled enum values points here
    // when a kind is added.
    switch (e.kind) {
      case Event::Kind::Looked:
        take(steps.Looked(e.readable, e.size, e.head));
        break;
      case Event::Kind::Tool:
        take(steps.ToolEnded(e.lines, e.code, e.how));
        break;
      case Event::Kind::Line:
        // Needs at least one entry in lines, which Out provides; front() on an empty vector is
        // undefined.
        take(steps.Line(e.lines.front()));
        break;
      case Event::Kind::Checked:
        take(steps.Checked(e.converted, e.source, e.record));
        break;
      case Event::Kind::Answer:
        take(steps.Answered(e.answer, e.system));
        break;
      case Event::Kind::Placed:
        take(steps.PutInPlace(e.readable));
        break;
      case Event::Kind::Image:
        // The code comes first and the size last, unlike in the helper ImageEnded, which takes the
        // size first.
        take(steps.ImageEnded(e.code, e.how, e.size));
        break;
    }
  }
  return out;
}

class StepsTest : public ::testing::TestWithParam<StepsCase> {};
TEST_P(StepsTest, ActionsInOrder) {
  // For a phone clip the row reads like this: Start gives "look", Looked gives "probe", the
  // probe's end asks for "ffmpeg -version", its answer gives "find" for the name wanted, and an
  // empty find gives "ask". From there the answer decides between a conversion, the plain image
  // and "end".
  const std::vector<std::string> got = Drive(GetParam());
  EXPECT_EQ(got, GetParam().actions);
}

// The start of the image's command line up to the input list, which the rows append in quotes. It
// names vcd2 because the rows that get as far as the image are VCD 2.0 ones; the VCD 1.1 rows end
// at the question.
const std::string kImage =
    "image vcdimager.exe --type=vcd2 --iso-volume-label=VideoCD --cue-file=\"disc.cue\" "
    "--bin-file=\"disc.bin\" ";
// A .bin holds raw CD sectors of 2352 bytes, so the rows can state its size as a number of
// sectors. The disc time adds the pause of 150: a .bin of 1000 sectors is noted as 1150.
constexpr std::uint64_t kSector = 2352;
// A 10-second phone clip on a VCD: the pause, vcdimager's own sectors, the
// track's 750 sectors and its margins.
constexpr std::uint64_t kPhoneDisc = 150 + 450 + 750 + 225;

// A braced list gives a template no type to deduce, so this turns it into a plain vector of events
// before Join sees it.
std::vector<Event> Events(std::initializer_list<Event> events) { return events; }

// The same for the expected texts, and it makes std::string objects out of the literals on the
// way.
std::vector<std::string> Strings(std::initializer_list<std::string> strings) { return strings; }

// Five more than reach the log, so that both the limit and the count of the lines held back show
// in the result.
std::vector<Event> TwentyFiveErrorLines() {
  std::vector<Event> events;
  for (int i = 1; i <= 25; ++i) events.push_back(Out("error " + std::to_string(i)));
  return events;
}

std::vector<std::string> TwentyErrorLineActions() {
  std::vector<std::string> actions;
  for (int i = 1; i <= 20; ++i) actions.push_back("line error " + std::to_string(i));
  return actions;
}

// Takes the first list by value and appends to that copy, so the shared beginnings can be reused
// by several rows. The third list may be left out.
template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b, const std::vector<T>& c = {}) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

// The road up to the question for one phone clip with nothing converted before.
std::vector<Event> PhoneToQuestion() { return {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg), Nothing()}; }
// Five actions for the four events above, as the first one comes from Start. The question is
// passed in because its system and sector count belong to the row, while the way there stays the
// same.
std::vector<std::string> PhoneToQuestionActions(const std::string& ask) {
  return {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg", ask};
}

// The number in an "ask" text is the disc's length in sectors: a file to convert counts 75 a
// second plus 225, so a 10-second clip adds 975 and a 3-second song 450, on top of 150 + 450 for
// the disc. The brackets give the judgement of a found file for PAL and then for NTSC:
// [other-system/reuse] is a file made for NTSC. Progress is time done over length: 5000000
// microseconds of 10 seconds is 0.50. Unreadable files are reported after the whole list was
// looked at, and only if another file needs converting.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepsTest,
    ::testing::Values(
        // Ready files: exactly the image as it always was, nothing else in the log.
        StepsCase{"ready_list",
                  {"/in/a.mpg", "/in/gone.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(VcdProbe()), Missing(), ImageEnded(2000 * kSector)},
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/gone.mpg", kImage + "\"/in/a.mpg\" \"/in/gone.mpg\"",
                   "end, Finish"}},
        StepsCase{"ready_list_too_long_for_74_minutes",
                  {"/in/a.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  // 332,851 sectors in the .bin, 333,001 on the disc with the pause.
                  {Looked(), Tool(VcdProbe()), ImageEnded(332851 * kSector)},
                  {"look /in/a.mpg", "probe /in/a.mpg", kImage + "\"/in/a.mpg\"", "note over-74", "end, Finish"}},
        StepsCase{"ready_list_fits_74_minutes_with_the_pause",
                  {"/in/a.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(VcdProbe()), ImageEnded(332850 * kSector)},
                  {"look /in/a.mpg", "probe /in/a.mpg", kImage + "\"/in/a.mpg\"", "end, Finish"}},
        // An 80-minute CD-R's lead-out at 79:59:74 is LBA 359,849: a .bin of
        // that many sectors fills it, one more does not fit.
        StepsCase{"ready_list_fills_80_minutes",
                  {"/in/a.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(VcdProbe()), ImageEnded(359849 * kSector)},
                  {"look /in/a.mpg", "probe /in/a.mpg", kImage + "\"/in/a.mpg\"", "note over-74", "end, Finish"}},
        StepsCase{"ready_list_one_sector_over_80_minutes",
                  {"/in/a.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(VcdProbe()), ImageEnded(359850 * kSector)},
                  {"look /in/a.mpg", "probe /in/a.mpg", kImage + "\"/in/a.mpg\"", "note over-80", "end, Finish"}},
        StepsCase{"ready_list_over_80_minutes_and_a_failed_image",
                  {"/in/a.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(VcdProbe()), ImageEnded(359851 * kSector, 1)},
                  {"look /in/a.mpg", "probe /in/a.mpg", kImage + "\"/in/a.mpg\"", "note failed-code 1", "end, Finish"}},
        StepsCase{"without_ffprobe_mpeg_goes_through",
                  {"/in/a.mpg"},
                  DiscFormat::Vcd2,
                  false,
                  false,
                  {Sniffed(std::string("\x00\x00\x01\xba", 4)), ImageEnded(1000 * kSector)},
                  {"look /in/a.mpg (first bytes)", kImage + "\"/in/a.mpg\"", "end, Finish"}},

        // Refusals before the question, naming the file.
        // A file that ffprobe opened but could not read (an MP4 cut before its
        // index), named with what ffprobe said before anything is converted;
        // the same among ready files, where vcdimager would fail on it.
        StepsCase{"unreadable_among_videos_to_convert",
                  {"/in/a.mp4", "/in/broken.mp4", "/in/c.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Looked(),
                   Tool({"[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55c5210a9080] moov atom not found",
                         "file:/in/broken.mp4: Invalid data found when processing input"},
                        1),
                   Looked(), Tool(PhoneProbe())},
                  {"look /in/a.mp4", "probe /in/a.mp4", "look /in/broken.mp4", "probe /in/broken.mp4", "look /in/c.mp4",
                   "probe /in/c.mp4", "end",
                   "report unreadable /in/broken.mp4: moov atom not found; Invalid data found when processing input"}},
        StepsCase{"unreadable_among_ready_files_goes_to_vcdimager_as_before",
                  {"/in/a.mpg", "/in/t.mpg", "/in/gone.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(VcdProbe()), Looked(12),
                   Tool({"file:/in/t.mpg: Invalid data found when processing input"}, 1), Missing(), ImageEnded(0, 1)},
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/t.mpg", "probe /in/t.mpg", "look /in/gone.mpg",
                   kImage + "\"/in/a.mpg\" \"/in/t.mpg\" \"/in/gone.mpg\"", "note failed-code 1", "end, Finish"}},
        StepsCase{"unreadable_before_a_sound_file_among_videos_to_convert",
                  {"/in/t.mpg", "/in/song.m4a", "/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool({"file:/in/t.mpg: Invalid data found when processing input"}, 1), Looked(),
                   Tool(SongProbe()), Looked(), Tool(PhoneProbe())},
                  {"look /in/t.mpg", "probe /in/t.mpg", "look /in/song.m4a", "probe /in/song.m4a", "look /in/phone.mp4",
                   "probe /in/phone.mp4", "end",
                   "report unreadable /in/t.mpg: Invalid data found when processing input"}},
        // Only what ffprobe says of a file it ended on counts: silent, or
        // ended by the window, the file goes to vcdimager as before.
        StepsCase{"unreadable_without_a_word_goes_through",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool({}, 1), Looked(), Tool({"killed"}, 0, jeStopped), ImageEnded(1000 * kSector)},
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/b.mpg", "probe /in/b.mpg",
                   kImage + "\"/in/a.mpg\" \"/in/b.mpg\"", "end, Finish"}},
        // Sound only: asked, on its cover or on black, its whole length on the disc.
        StepsCase{"sound_only_on_black",
                  {"/in/phone.mp4", "/in/song.m4a"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Looked(), Tool(SongProbe()), Tool(kDebianFfmpeg), Nothing(), Nothing(),
                   Answer(Steps::Answer::Cancel)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "look /in/song.m4a", "probe /in/song.m4a",
                   "ffmpeg -version", "find /out/phone.vcd.mpg", "find /out/song.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc + 225 + 225) +
                       " | /in/phone.mp4 -> /out/phone.vcd.mpg | /in/song.m4a -> /out/song.vcd.mpg (black)",
                   "end"}},
        StepsCase{"sound_only_on_its_cover",
                  {"/in/song.mp3"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(SongProbe(true)), Tool(kDebianFfmpeg), Nothing(), Answer(Steps::Answer::Cancel)},
                  {"look /in/song.mp3", "probe /in/song.mp3", "ffmpeg -version", "find /out/song.vcd.mpg",
                   "ask pal " + std::to_string(150 + 450 + 225 + 225) + " | /in/song.mp3 -> /out/song.vcd.mpg (cover)",
                   "end"}},
        StepsCase{"no_decoder_for_the_picture",
                  {"/in/a.mpg", "/in/clip.webm"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(VcdProbe()), Looked(), Tool(PhoneProbe(10, "30/1", "unknown", "av1"))},
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/clip.webm", "probe /in/clip.webm", "end",
                   "report no-decoder /in/clip.webm: av1"}},
        StepsCase{"no_ffprobe_for_a_video",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  false,
                  true,
                  {Sniffed(std::string("\x00\x00\x00\x20"
                                       "ftypisom",
                                       12))},
                  {"look /in/phone.mp4 (first bytes)", "end", "report no-ffprobe /in/phone.mp4"}},
        StepsCase{"no_ffmpeg",
                  {"/in/a.mpg", "/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  false,
                  {Looked(), Tool(VcdProbe()), Looked(), Tool(PhoneProbe())},
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/phone.mp4", "probe /in/phone.mp4", "end",
                   "report no-ffmpeg /in/phone.mp4"}},
        StepsCase{"no_ffmpeg_but_every_file_taken_as_it_is",
                  {"/in/a.mpg", "/in/b.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  false,
                  {Looked(), Tool(VcdProbe()), Looked(2324000), Tool(VcdProbe(true, "192000")),
                   Answer(Steps::Answer::AsTheyAre, TvSystem::Pal), ImageEnded(1000 * kSector)},
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/b.mpg", "probe /in/b.mpg",
                   "ask pal fixed as-they-are no-ffmpeg " + std::to_string(150 + 450 + 431 + 225 + 750 + 225) +
                       " | /in/b.mpg -> /out/b.vcd.mpg (takes it)",
                   kImage + "\"/in/a.mpg\" \"/in/b.mpg\"", "end, Finish"}},
        StepsCase{"no_ffmpeg_and_a_file_that_must_be_converted",
                  {"/in/b.mpg", "/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  false,
                  {Looked(), Tool(VcdProbe(true, "192000")), Looked(), Tool(PhoneProbe())},
                  {"look /in/b.mpg", "probe /in/b.mpg", "look /in/phone.mp4", "probe /in/phone.mp4", "end",
                   "report no-ffmpeg /in/phone.mp4"}},
        StepsCase{"ffmpeg_too_old",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool({"ffmpeg version 4.4.2-0ubuntu0.22.04.1 Copyright (c)"})},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "end",
                   "report old-ffmpeg /in/phone.mp4: 4.4.2-0ubuntu0.22.04.1"}},
        StepsCase{"ffmpeg_from_git_is_taken",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool({"ffmpeg version N-112345-g0123abcd Copyright (c)"}), Nothing(),
                   Answer(Steps::Answer::Cancel)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc) + " | /in/phone.mp4 -> /out/phone.vcd.mpg", "end"}},
        StepsCase{"ffmpeg_that_cannot_start",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool({}, 0, jeFailedToStart)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "end, Finish"}},

        // The whole road: converted, put in place with its record, the image,
        // the disc time with the pause.
        StepsCase{"phone_clip_converted",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  Join(PhoneToQuestion(),
                       Events({Answer(Steps::Answer::Convert, TvSystem::Ntsc), Out("out_time_us=5000000"),
                               Out("progress=continue"), Out("[mp2 @ 0x1] something odd"), Tool({}), Placed(),
                               ImageEnded(1000 * kSector)})),
                  Join(PhoneToQuestionActions("ask ntsc " + std::to_string(kPhoneDisc) +
                                              " | /in/phone.mp4 -> /out/phone.vcd.mpg"),
                       Strings({"note converting /in/phone.mp4 /out/phone.vcd.mpg",
                                "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part", "progress 0.50", "progress 0.50",
                                "line [mp2 @ 0x1] something odd", "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg",
                                "note converted /out/phone.vcd.mpg", kImage + "\"/out/phone.vcd.mpg\"",
                                "note disc-time 1150", "end, Finish"}))},
        StepsCase{"cancel",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  Join(PhoneToQuestion(), Events({Answer(Steps::Answer::Cancel)})),
                  Join(PhoneToQuestionActions("ask ntsc " + std::to_string(kPhoneDisc) +
                                              " | /in/phone.mp4 -> /out/phone.vcd.mpg"),
                       Strings({"end"}))},
        // ffmpeg printing an error per frame: a screenful, then a count.
        StepsCase{"error_flood_then_failure",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  Join(PhoneToQuestion(), Events({Answer(Steps::Answer::Convert, TvSystem::Ntsc)}),
                       Join(TwentyFiveErrorLines(), Events({Tool({}, 1)}))),
                  Join(PhoneToQuestionActions("ask ntsc " + std::to_string(kPhoneDisc) +
                                              " | /in/phone.mp4 -> /out/phone.vcd.mpg"),
                       Strings({"note converting /in/phone.mp4 /out/phone.vcd.mpg",
                                "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part"}),
                       Join(TwentyErrorLineActions(),
                            Strings({"note more-lines 5", "discard /out/phone.vcd.mpg.part", "note failed-code 1",
                                     "end, Finish", "report failed /in/phone.mp4: error 23 error 24 error 25"})))},
        StepsCase{"converted_file_not_put_in_place",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  Join(PhoneToQuestion(),
                       Events({Answer(Steps::Answer::Convert, TvSystem::Pal), Tool({}), Placed(false)})),
                  Join(PhoneToQuestionActions("ask ntsc " + std::to_string(kPhoneDisc) +
                                              " | /in/phone.mp4 -> /out/phone.vcd.mpg"),
                       Strings({"note converting /in/phone.mp4 /out/phone.vcd.mpg",
                                "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part",
                                "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg", "end, Finish",
                                "report not-in-place /out/phone.vcd.mpg"}))},

        // Files converted before.
        StepsCase{"converted_before_is_used_again",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                   There(kConverted, kSource, Record("/in/phone.mp4", "/out/phone.vcd.mpg", TvSystem::Ntsc)),
                   Answer(Steps::Answer::Convert, TvSystem::Ntsc), ImageEnded(1000 * kSector)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc) +
                       " | /in/phone.mp4 -> /out/phone.vcd.mpg [other-system/reuse]",
                   "note used-again /out/phone.vcd.mpg /in/phone.mp4", kImage + "\"/out/phone.vcd.mpg\"",
                   "note disc-time 1150", "end, Finish"}},
        StepsCase{"converted_for_the_other_system_is_replaced",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                   There(kConverted, kSource, Record("/in/phone.mp4", "/out/phone.vcd.mpg", TvSystem::Ntsc)),
                   Answer(Steps::Answer::Convert, TvSystem::Pal), Tool({})},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc) +
                       " | /in/phone.mp4 -> /out/phone.vcd.mpg [other-system/reuse]",
                   "note converting /in/phone.mp4 /out/phone.vcd.mpg",
                   "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part",
                   "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg (replacing)"}},
        // The source copied over with its old time stamp (`cp -p`): same
        // path and time, other content.
        StepsCase{"source_replaced_with_the_same_time_is_outdated",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                   There(kConverted, FileStamp{true, kSource.size, kSource.modifiedMs, "00000000000000bb"},
                         Record("/in/phone.mp4", "/out/phone.vcd.mpg", TvSystem::Ntsc)),
                   Answer(Steps::Answer::Convert, TvSystem::Ntsc)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc) +
                       " | /in/phone.mp4 -> /out/phone.vcd.mpg [outdated/outdated]",
                   "note converting /in/phone.mp4 /out/phone.vcd.mpg",
                   "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part"}},
        StepsCase{"other_conversion_rules_are_replaced",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                   There(kConverted, kSource,
                         Record("/in/phone.mp4", "/out/phone.vcd.mpg", TvSystem::Ntsc, kSource, "0123456789abcdef")),
                   Answer(Steps::Answer::Cancel)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc) +
                       " | /in/phone.mp4 -> /out/phone.vcd.mpg [other-system/other-rules]",
                   "end"}},
        // A file that Torvane did not make (no record, or changed since).
        StepsCase{"no_record_is_refused",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg), There(kConverted, kSource, std::nullopt)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg", "end",
                   "report foreign /out/phone.vcd.mpg: /in/phone.mp4"}},
        StepsCase{"file_changed_after_its_record_is_refused",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                   There(FileStamp{true, kConverted.size + 1, kConverted.modifiedMs, ""}, kSource,
                         Record("/in/phone.mp4", "/out/phone.vcd.mpg", TvSystem::Ntsc))},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg", "end",
                   "report foreign /out/phone.vcd.mpg: /in/phone.mp4"}},
        // Torvane's own file copied back without its time (same size, other
        // time): replaced after the question says so, never refused.
        StepsCase{"converted_file_with_another_time_is_replaced",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                   There(FileStamp{true, kConverted.size, kConverted.modifiedMs + 60000, ""}, kSource,
                         Record("/in/phone.mp4", "/out/phone.vcd.mpg", TvSystem::Ntsc)),
                   Answer(Steps::Answer::Convert, TvSystem::Ntsc), Tool({})},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc) +
                       " | /in/phone.mp4 -> /out/phone.vcd.mpg [touched/touched]",
                   "note converting /in/phone.mp4 /out/phone.vcd.mpg",
                   "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part",
                   "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg (replacing)"}},
        // Phones name every clip IMG_0001.MOV: the list [b, a] after [a, b]
        // finds each one's own file.
        StepsCase{"same_name_from_two_folders_finds_each_ones_file",
                  {"/in/b/IMG_0001.MOV", "/in/a/IMG_0001.MOV"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                   There(kConverted, kSource, Record("/in/a/IMG_0001.MOV", "/out/IMG_0001.vcd.mpg", TvSystem::Ntsc)),
                   There(kConverted, kSource,
                         Record("/in/b/IMG_0001.MOV", "/out/IMG_0001-2.vcd.mpg", TvSystem::Ntsc, kSource,
                                Rules("/in/b/IMG_0001.MOV", "/out/IMG_0001-2.vcd.mpg", PhoneProbe(), DiscFormat::Vcd2,
                                      TvSystem::Ntsc))),
                   There(kConverted, kSource,
                         Record("/in/a/IMG_0001.MOV", "/out/IMG_0001.vcd.mpg", TvSystem::Ntsc, kSource,
                                Rules("/in/a/IMG_0001.MOV", "/out/IMG_0001.vcd.mpg", PhoneProbe(), DiscFormat::Vcd2,
                                      TvSystem::Ntsc))),
                   Answer(Steps::Answer::Convert, TvSystem::Ntsc)},
                  {"look /in/b/IMG_0001.MOV", "probe /in/b/IMG_0001.MOV", "look /in/a/IMG_0001.MOV",
                   "probe /in/a/IMG_0001.MOV", "ffmpeg -version", "find /out/IMG_0001.vcd.mpg",
                   "find /out/IMG_0001-2.vcd.mpg", "find /out/IMG_0001.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc + 975) +
                       " | /in/b/IMG_0001.MOV -> /out/IMG_0001-2.vcd.mpg [other-system/reuse]"
                       " | /in/a/IMG_0001.MOV -> /out/IMG_0001.vcd.mpg [other-system/reuse]",
                   "note used-again /out/IMG_0001-2.vcd.mpg /in/b/IMG_0001.MOV",
                   "note used-again /out/IMG_0001.vcd.mpg /in/a/IMG_0001.MOV",
                   kImage + "\"/out/IMG_0001-2.vcd.mpg\" \"/out/IMG_0001.vcd.mpg\""}},
        // Only b in the list: a's file is kept for a, b gets a name of its own.
        StepsCase{"same_name_other_sources_file_is_kept",
                  {"/in/b/IMG_0001.MOV"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                   There(kConverted, kSource, Record("/in/a/IMG_0001.MOV", "/out/IMG_0001.vcd.mpg", TvSystem::Ntsc)),
                   Nothing(), Answer(Steps::Answer::Convert, TvSystem::Ntsc)},
                  {"look /in/b/IMG_0001.MOV", "probe /in/b/IMG_0001.MOV", "ffmpeg -version",
                   "find /out/IMG_0001.vcd.mpg", "find /out/IMG_0001-2.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc) + " | /in/b/IMG_0001.MOV -> /out/IMG_0001-2.vcd.mpg",
                   "note converting /in/b/IMG_0001.MOV /out/IMG_0001-2.vcd.mpg",
                   "convert /in/b/IMG_0001.MOV -> /out/IMG_0001-2.vcd.mpg.part"}},

        // One TV system per disc: a ready PAL file fixes it, on VCD 1.1 too.
        StepsCase{"vcd11_ready_pal_file_fixes_pal",
                  {"/in/a.mpg", "/in/phone.mp4"},
                  DiscFormat::Vcd11,
                  true,
                  true,
                  {Looked(2324000), Tool(VcdProbe()), Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg), Nothing(),
                   Answer(Steps::Answer::Cancel)},
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version",
                   "find /out/phone.vcd.mpg",
                   "ask pal fixed " + std::to_string(kPhoneDisc + 1000 + 225) +
                       " | /in/phone.mp4 -> /out/phone.vcd.mpg",
                   "end"}},
        StepsCase{"vcd11_pal_clip_alone_is_ntsc",
                  {"/in/phone.mp4"},
                  DiscFormat::Vcd11,
                  true,
                  true,
                  {Looked(), Tool(PhoneProbe(10, "25/1")), Tool(kDebianFfmpeg), Nothing(),
                   Answer(Steps::Answer::Cancel)},
                  {"look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version", "find /out/phone.vcd.mpg",
                   "ask ntsc " + std::to_string(kPhoneDisc) + " | /in/phone.mp4 -> /out/phone.vcd.mpg", "end"}},

        // Files that vcdimager takes as they are.
        StepsCase{"taken_as_they_are_exactly_the_plain_image",
                  {"/in/a.mpg"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(2324000), Tool(VcdProbe(true, "192000")), Tool(kDebianFfmpeg), Nothing(),
                   Answer(Steps::Answer::AsTheyAre, TvSystem::Pal), ImageEnded(1000 * kSector)},
                  {"look /in/a.mpg", "probe /in/a.mpg", "ffmpeg -version", "find /out/a.vcd.mpg",
                   "ask pal fixed as-they-are " + std::to_string(150 + 450 + 750 + 225) +
                       " | /in/a.mpg -> /out/a.vcd.mpg (takes it)",
                   kImage + "\"/in/a.mpg\"", "end, Finish"}},
        StepsCase{"taken_as_they_are_beside_a_conversion",
                  {"/in/a.mpg", "/in/phone.mp4"},
                  DiscFormat::Vcd2,
                  true,
                  true,
                  {Looked(2324000), Tool(VcdProbe(false, "192000")), Looked(), Tool(PhoneProbe(10, "25/1")),
                   Tool(kDebianFfmpeg), Nothing(), Nothing(), Answer(Steps::Answer::AsTheyAre, TvSystem::Ntsc),
                   Tool({}), Placed()},
                  {"look /in/a.mpg", "probe /in/a.mpg", "look /in/phone.mp4", "probe /in/phone.mp4", "ffmpeg -version",
                   "find /out/a.vcd.mpg", "find /out/phone.vcd.mpg",
                   "ask ntsc fixed as-they-are " + std::to_string(150 + 450 + 750 + 225 + 750 + 225) +
                       " | /in/a.mpg -> /out/a.vcd.mpg (takes it) | /in/phone.mp4 -> /out/phone.vcd.mpg",
                   "note converting /in/phone.mp4 /out/phone.vcd.mpg",
                   "convert /in/phone.mp4 -> /out/phone.vcd.mpg.part",
                   "put /out/phone.vcd.mpg.part -> /out/phone.vcd.mpg", "note converted /out/phone.vcd.mpg",
                   kImage + "\"/in/a.mpg\" \"/out/phone.vcd.mpg\""}}),
    [](const auto& c) { return std::string(c.param.what); });

// Names the code page lacks (two emoji, "ASCII and Latin-1" standing in for
// code page 1252): each converted file gets a name that vcdimager can read,
// the other source's file at "_" is kept for it and its record still finds
// it there, the first source gets "_-2".
TEST(Steps, NamesTheCodePageLacks) {
  // Both names are a single character above 0xFF, so after replacement both sources want the same
  // file, /out/_.vcd.mpg.
  const std::string grin = "/in/\U0001F600.mov", cool = "/in/\U0001F60E.mov";
  // Passes the rules explicitly, worked out for the name after replacement, since the command line
  // that the digest is taken from holds the converted file's name.
  const auto record = [](const std::string& source, const std::string& converted) {
    return Record(source, converted, TvSystem::Ntsc, kSource,
                  Rules(source, converted, PhoneProbe(), DiscFormat::Vcd2, TvSystem::Ntsc));
  };
  // Three finds for two files. The first source looks at "_", finds a record of the second and
  // leaves that file alone, then finds "_-2" free. The second source then looks at "_" and
  // recognises its own file. Name and actions stay empty in this row, because the expectation is
  // compared below with a check that the table doesn't use.
  const StepsCase c{"",
                    {grin, cool},
                    DiscFormat::Vcd2,
                    true,
                    true,
                    {Looked(), Tool(PhoneProbe()), Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg),
                     There(kConverted, kSource, record(cool, "/out/_.vcd.mpg")), Nothing(),
                     There(kConverted, kSource, record(cool, "/out/_.vcd.mpg")),
                     Answer(Steps::Answer::Convert, TvSystem::Ntsc), Tool({}), Placed(), ImageEnded(1000 * kSector)},
                    {}};
  // The length asked is 1575 + 975 = 2550 sectors, as both clips count whether they are converted
  // or used again. The conversion comes before the "used-again" note because the files are worked
  // through in list order.
  const std::vector<std::string> expected = {"look " + grin,
                                             "probe " + grin,
                                             "look " + cool,
                                             "probe " + cool,
                                             "ffmpeg -version",
                                             "find /out/_.vcd.mpg",
                                             "find /out/_-2.vcd.mpg",
                                             "find /out/_.vcd.mpg",
                                             "ask ntsc " + std::to_string(kPhoneDisc + 975) + " | " + grin +
                                                 " -> /out/_-2.vcd.mpg | " + cool +
                                                 " -> /out/_.vcd.mpg [other-system/reuse]",
                                             "note converting " + grin + " /out/_-2.vcd.mpg",
                                             "convert " + grin + " -> /out/_-2.vcd.mpg.part",
                                             "put /out/_-2.vcd.mpg.part -> /out/_-2.vcd.mpg",
                                             "note converted /out/_-2.vcd.mpg",
                                             "note used-again /out/_.vcd.mpg " + cool,
                                             kImage + "\"/out/_-2.vcd.mpg\" \"/out/_.vcd.mpg\"",
                                             "note disc-time 1150",
                                             "end, Finish"};
  // The check is given as a lambda that accepts code points up to 0xFF, so U+1F600 and U+1F60E are
  // both replaced.
  EXPECT_EQ(Drive(c, [](char32_t ch) { return ch <= 0xFF; }), expected);
  // Where every character passes, the names are the sources' own.
  const StepsCase plain{"",
                        c.paths,
                        DiscFormat::Vcd2,
                        true,
                        true,
                        {Looked(), Tool(PhoneProbe()), Looked(), Tool(PhoneProbe()), Tool(kDebianFfmpeg), Nothing(),
                         Nothing(), Answer(Steps::Answer::Cancel)},
                        {}};
  // The same two sources without a clash: two finds instead of three, and no number in the names.
  // The length asked is the same, since names don't affect it.
  const std::vector<std::string> asBefore = {"look " + grin,
                                             "probe " + grin,
                                             "look " + cool,
                                             "probe " + cool,
                                             "ffmpeg -version",
                                             "find /out/\U0001F600.vcd.mpg",
                                             "find /out/\U0001F60E.vcd.mpg",
                                             "ask ntsc " + std::to_string(kPhoneDisc + 975) + " | " + grin +
                                                 " -> /out/\U0001F600.vcd.mpg | " + cool +
                                                 " -> /out/\U0001F60E.vcd.mpg",
                                             "end"};
  EXPECT_EQ(Drive(plain), asBefore);
}

// The conversion's command line follows the question's answer: a PAL disc on
// VCD 1.1 gets PAL frames, so the switch, its label and the files agree.
TEST(Steps, Vcd11PalAnswerConvertsToPal) {
  // Set up by hand instead of through Drive, because the test needs the command line of the action
  // and the texts of Describe don't show it.
  convertsteps::Setup setup;
  setup.choices.format = static_cast<int>(DiscFormat::Vcd11);
  setup.choices.outputBase = "disc";
  setup.choices.inputList = imagejob::InputList({"/in/phone.mp4"});
  setup.outputFolder = "/out/";
  setup.pathRules = imagejob::PathRules::Posix;
  // Both tools have to be there: without ffprobe an MP4 is refused, and without ffmpeg the steps
  // end before the question.
  setup.hasProbeTool = setup.hasConvertTool = true;
  Steps steps(setup);
  // From here the calls have to come in this order, each giving what the step before it asked for:
  // look, probe, version, find, answer. The actions returned on the way are ignored, as the table
  // covers them.
  steps.Start();
  steps.Looked(true, 1000, {});
  // A 25 fps clip alone on a VCD 1.1 is offered as NTSC, as the table shows, so PAL below is a
  // choice against the suggestion and can't come from it by accident.
  steps.ToolEnded(PhoneProbe(10, "25/1"), 0, jeEndedByItself);
  steps.ToolEnded(kDebianFfmpeg, 0, jeEndedByItself);
  // Nothing is at the converted name, so there is no old file to use again and the answer has to
  // lead to a conversion.
  steps.Checked({}, kSource, std::nullopt);
  const std::vector<Action> actions = steps.Answered(Steps::Answer::Convert, TvSystem::Pal);
  // The note that a conversion starts comes first and the conversion itself second. The count is
  // asserted because actions[1] is read next.
  ASSERT_EQ(actions.size(), 2u);
  // Target and frame size are checked apart, since they are separate parts of the command line:
  // ffmpeg's pal-vcd preset with frames padded to 240 lines would be a mix of both systems.
  EXPECT_NE(actions[1].commandLine.find("-target pal-vcd"), std::string::npos) << actions[1].commandLine;
  EXPECT_NE(actions[1].commandLine.find("pad=352:288"), std::string::npos) << actions[1].commandLine;
}

// The record written on success names the source, its stamp, the system and
// the rules that a later run compares.
TEST(Steps, RecordOfAConversion) {
  convertsteps::Setup setup;
  // An SVCD, so the converted file ends in .svcd.mpg and the rules are those of the SVCD target,
  // not the VCD 2.0 ones that Record assumes by default.
  setup.choices.format = static_cast<int>(DiscFormat::Svcd);
  setup.choices.outputBase = "disc";
  setup.choices.inputList = imagejob::InputList({"/in/phone.mp4"});
  setup.outputFolder = "/out/";
  setup.pathRules = imagejob::PathRules::Posix;
  setup.hasProbeTool = setup.hasConvertTool = true;
  Steps steps(setup);
  steps.Start();
  steps.Looked(true, 1000, {});
  steps.ToolEnded(PhoneProbe(), 0, jeEndedByItself);
  steps.ToolEnded(kDebianFfmpeg, 0, jeEndedByItself);
  // The source's stamp handed over here is the one expected in the record later, so it describes
  // the source as it was before the conversion began.
  steps.Checked({}, kSource, std::nullopt);
  // Film asked on an SVCD is NTSC: that is what the record says.
  steps.Answered(Steps::Answer::Convert, TvSystem::Film);
  // An end with code 0 gives a single action, the move to the final name, and the record travels
  // with it. The image has to wait for the answer of PutInPlace.
  const std::vector<Action> done = steps.ToolEnded({}, 0, jeEndedByItself);
  ASSERT_EQ(done.size(), 1u);
  // The origin is optional in an action, so it is asserted before the lines below look into it.
  ASSERT_TRUE(done[0].origin);
  EXPECT_EQ(done[0].origin->source, "/in/phone.mp4");
  EXPECT_EQ(done[0].origin->sourceStamp, kSource);
  EXPECT_EQ(done[0].origin->system, TvSystem::Ntsc);
  // The digest belongs to the NTSC command line, in step with the system above. Were the record to
  // keep the film that was asked for, a later run that looks for NTSC would not use the file
  // again.
  EXPECT_EQ(done[0].origin->rules,
            Rules("/in/phone.mp4", "/out/phone.svcd.mpg", PhoneProbe(), DiscFormat::Svcd, TvSystem::Ntsc));
  // Nothing was found at the name, so nothing may be overwritten. In the rows where a file of its
  // own was found, the same action says "(replacing)".
  EXPECT_FALSE(done[0].replace);
}

// The question carries the TV system that each found file's record names,
// whatever the switch shows: a film-rate file found on a disc that a ready
// NTSC file fixes is announced as film, not as the switch's other side.
TEST(Steps, QuestionNamesTheRecordedSystem) {
  // Three runs that differ only in the system that the record names. What the question offers has
  // to stay the same while what it says about the found file changes.
  for (const TvSystem recorded : {TvSystem::Pal, TvSystem::Ntsc, TvSystem::Film}) {
    convertsteps::Setup setup;
    setup.choices.format = static_cast<int>(DiscFormat::Vcd2);
    setup.choices.outputBase = "disc";
    setup.choices.inputList = imagejob::InputList({"/in/a.mpg", "/in/phone.mp4"});
    setup.outputFolder = "/out/";
    setup.pathRules = imagejob::PathRules::Posix;
    setup.hasProbeTool = setup.hasConvertTool = true;
    Steps steps(setup);
    steps.Start();
    steps.Looked(true, 1000, {});
    // The ready NTSC file is what fixes the disc's system. Its probe has to come before the
    // clip's, as the files are looked at in list order.
    steps.ToolEnded(VcdProbe(false), 0, jeEndedByItself);
    steps.Looked(true, 1000, {});
    // A clip at film rate, so the system offered below can't have come from an NTSC rate of the
    // clip itself.
    steps.ToolEnded(PhoneProbe(10, "24000/1001"), 0, jeEndedByItself);
    steps.ToolEnded(kDebianFfmpeg, 0, jeEndedByItself);
    // The record's rules come from the default 30/1 probe while this clip runs at 24000/1001. The
    // reuse expected for NTSC therefore also needs a digest that these two source rates don't
    // change.
    const std::vector<Action> asked =
        steps.Checked(kConverted, kSource, Record("/in/phone.mp4", "/out/phone.vcd.mpg", recorded));
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_TRUE(asked[0].question);
    const convertsteps::Question& q = *asked[0].question;
    EXPECT_EQ(q.system, TvSystem::Ntsc);
    EXPECT_TRUE(q.systemFixed);
    // Only the clip is listed: the ready file goes on the disc without being asked about, although
    // it decides the system.
    ASSERT_EQ(q.files.size(), 1u);
    EXPECT_EQ(q.files[0].recorded, recorded);
    // For an NTSC disc a film record is as much another system as a PAL one, so just one of the
    // three runs can use the file again.
    EXPECT_EQ(q.files[0].foundNtsc, recorded == TvSystem::Ntsc ? Found::Reuse : Found::OtherSystem);
  }
}

// ------------------------------------------------------------ records

// Any path reads back exactly: a line end, a carriage return at the end, a
// tab, backslashes and what looks like an escape, '=', bytes that are not
// UTF-8 (legal in a name on Linux), and UTF-8 as it is.
struct RoundTripCase {
  const char* what;
  // May hold any bytes except zero, as a path does on Linux, so the escapes in the cases stand for
  // raw bytes and not for characters.
  std::string source;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.what; }
class OriginRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};
TEST_P(OriginRoundTripTest, ReadsBackExactly) {
  Origin o;
  o.source = GetParam().source;
  // Values chosen to be awkward for a number parser: a size that needs more than 32 bits and a
  // time before 1970, which is negative.
  o.sourceStamp = {true, 123456789012ULL, -5, "0123456789abcdef"};
  o.system = TvSystem::Film;
  o.rules = "fedcba9876543210";
  o.convertedSize = 42;
  o.convertedModifiedMs = 1700000000123;
  // The text has nine lines: the heading, then source, source-size, source-time, source-sample,
  // system, rules, size and time. A path that broke its line would raise the count checked below.
  const std::string text = convertsteps::OriginText(o);
  const std::optional<Origin> back = convertsteps::ParseOrigin(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(back->source, o.source);
  EXPECT_EQ(back->sourceStamp, o.sourceStamp);
  EXPECT_EQ(back->system, o.system);
  EXPECT_EQ(back->rules, o.rules);
  EXPECT_EQ(back->convertedSize, o.convertedSize);
  EXPECT_EQ(back->convertedModifiedMs, o.convertedModifiedMs);
  // The format written now carries the spread sample. The flag is set just for records of version
  // 1, whose sample has to be compared with the head and the tail.
  EXPECT_FALSE(back->headTailSample);
  // One line per field: nothing of the path breaks a line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9) << text;
  // A bare carriage return counts as well: the reader accepts lines that end in CR LF, so one left
  // at the end of a path could be dropped as part of the line end.
  EXPECT_EQ(text.find('\r'), std::string::npos) << text;
}
// Written raw, the path in newline_then_a_key would add a line "size=1.mp4" that looks like the
// converted file's size. In looks_escaped the path itself holds a backslash and x0a as plain
// characters; with the backslash doubled it reads back as those and not as a line end. cut_utf8
// ends in a lead byte with no byte after it, which has to be kept although it is no valid
// character.
INSTANTIATE_TEST_SUITE_P(
    Cases, OriginRoundTripTest,
    ::testing::Values(
        RoundTripCase{"utf8_and_blanks", "/home/ann/my clips/IMG_0001 \xc3\xa9.MOV"},
        RoundTripCase{"newline", "/in/holiday\npart 2.mp4"}, RoundTripCase{"newline_then_a_key", "/in/a\nsize=1.mp4"},
        RoundTripCase{"carriage_return_at_the_end", "/in/clip.mp4\r"}, RoundTripCase{"crlf_inside", "/in/a\r\nb.mp4"},
        RoundTripCase{"tab", "/in/a\tb.mp4"}, RoundTripCase{"backslashes", "/in/a\\b\\\\c\\"},
        RoundTripCase{"looks_escaped", "/in/a\\x0ab\\n.mp4"}, RoundTripCase{"equals", "/in/a=b.mp4"},
        RoundTripCase{"latin1_bytes", "/in/caf\xe9 \xff.mp4"}, RoundTripCase{"cut_utf8", "/in/\xc3"},
        RoundTripCase{"emoji", "/in/\xf0\x9f\x98\x80.mov"}, RoundTripCase{"control_bytes", "/in/\x01\x02\x1b\x1f\x7f"}),
    [](const auto& c) { return std::string(c.param.what); });

// The record stays readable text: control bytes and bytes outside UTF-8 are
// written as escapes, UTF-8 as it is.
TEST(Origin, PathIsEscapedOnItsLine) {
  Origin o;
  // The bytes c3 a9 are one valid UTF-8 character and stay. The lone e9 is not and becomes \xe9,
  // the line end becomes \x0a, and the backslash is doubled so that it can't be taken for the
  // start of an escape.
  o.source = "/in/\xc3\xa9t\xe9\n\\.mp4";
  const std::string text = convertsteps::OriginText(o);
  EXPECT_EQ(text.substr(0, text.find('\n')), "torvane-conversion 2");
  // The line ends on both sides of the search text make sure that this is the whole line, with
  // nothing after the name and no second copy of the key in front.
  EXPECT_NE(text.find("\nsource=/in/\xc3\xa9t\\xe9\\x0a\\\\.mp4\n"), std::string::npos) << text;
}

// Records that earlier versions wrote ("torvane-conversion 1") still read
// as before: the path as it is, a backslash too, their sample of the head
// and the tail only.
TEST(Origin, EarlierVersionsRecordsReadAsBefore) {
  // The path is chosen to go wrong if version 1 were read by the rules of version 2: \x41 would
  // turn into the letter A, and \V is no escape at all, so the record would be refused.
  const std::string v1 =
      "torvane-conversion 1\nsource=C:\\Videos\\x41.mp4\nsource-size=5000000\nsource-time=1700000000000\n"
      "source-sample=00000000000000aa\nsystem=film\nrules=abc\nsize=1800000\ntime=1700000100000\n";
  // Reads the record twice, the second time with a carriage return at the end of the heading, as a
  // file with Windows line ends has it. The copy is needed because insert changes the string it is
  // called on.
  for (const std::string& text : {v1, std::string(v1).insert(v1.find('\n'), "\r")}) {
    const std::optional<Origin> o = convertsteps::ParseOrigin(text);
    ASSERT_TRUE(o) << text;
    EXPECT_EQ(o->source, "C:\\Videos\\x41.mp4");
    EXPECT_EQ(o->sourceStamp.size, 5000000u);
    EXPECT_EQ(o->sourceStamp.sample, "00000000000000aa");
    EXPECT_EQ(o->system, TvSystem::Film);
    // Tells the judgement to compare this sample with the head and the tail of the source instead
    // of the spread sample, which would differ for a file that hasn't changed.
    EXPECT_TRUE(o->headTailSample);
  }
}

struct BadRecordCase {
  const char* what;
  std::string text;
};
void PrintTo(const BadRecordCase& c, std::ostream* os) { *os << c.what; }
class BadRecordTest : public ::testing::TestWithParam<BadRecordCase> {};
// A text that can't be read in full is no record at all, not a record with gaps. The file beside
// it then counts as one without a record, which is refused instead of overwritten.
TEST_P(BadRecordTest, IsNoRecord) { EXPECT_FALSE(convertsteps::ParseOrigin(GetParam().text)); }

// A complete record to take lines out of, so that the one missing key is the only reason left for
// the refusal.
std::string GoodRecord() { return Record("/in/a.mp4", "/out/a.vcd.mpg", TvSystem::Pal); }
std::string Without(const std::string& key) {
  std::string text = GoodRecord();
  // The line end in front of the key is part of the search: without it "size=" would first match
  // inside "source-size=" and the wrong line would go.
  const std::size_t at = text.find("\n" + key + "=");
  // Erases from the line end before the key up to the one after its value, which leaves the
  // neighbouring lines whole. The key has to be in the record: with none found, erase would throw
  // std::out_of_range.
  return text.erase(at, text.find('\n', at + 1) - at);
}

// The rows written out in full are complete but for one fault: an unknown system, a version above
// 2, the escape \q, the escape \x4 with one digit instead of two, and the number 1x with a letter
// after it. The rows with a bad escape need version 2 in the heading, because version 1 takes a
// backslash as it is.
INSTANTIATE_TEST_SUITE_P(Cases, BadRecordTest,
                         ::testing::Values(BadRecordCase{"empty", ""}, BadRecordCase{"users_notes", "my notes\n"},
                                           BadRecordCase{"no_source", Without("source")},
                                           BadRecordCase{"no_size", Without("size")},
                                           BadRecordCase{"no_rules", Without("rules")},
                                           BadRecordCase{"no_sample", Without("source-sample")},
                                           BadRecordCase{"bad_system",
                                                         "torvane-conversion 1\nsource=/a\nsource-size=1\n"
                                                         "source-time=1\nsource-sample=x\nsystem=secam\n"
                                                         "rules=x\nsize=1\ntime=1\n"},
                                           BadRecordCase{"later_version",
                                                         "torvane-conversion 3\nsource=/a\nsource-size=1\n"
                                                         "source-time=1\nsource-sample=x\nsystem=pal\n"
                                                         "rules=x\nsize=1\ntime=1\n"},
                                           BadRecordCase{"bad_escape",
                                                         "torvane-conversion 2\nsource=/a\\q\nsource-size=1\n"
                                                         "source-time=1\nsource-sample=x\nsystem=pal\n"
                                                         "rules=x\nsize=1\ntime=1\n"},
                                           BadRecordCase{"escape_cut_short",
                                                         "torvane-conversion 2\nsource=/a\\x4\nsource-size=1\n"
                                                         "source-time=1\nsource-sample=x\nsystem=pal\n"
                                                         "rules=x\nsize=1\ntime=1\n"},
                                           BadRecordCase{"bad_number",
                                                         "torvane-conversion 1\nsource=/a\nsource-size=1x\n"
                                                         "source-time=1\nsource-sample=x\nsystem=pal\n"
                                                         "rules=x\nsize=1\ntime=1\n"}),
                         [](const auto& c) { return std::string(c.param.what); });

struct FoundCase {
  const char* what;
  // The file at the converted name as it is now, compared with the size and time that the record
  // holds.
  FileStamp converted;
  // Without a record the row's recordSource is not used, and the file counts as somebody else's
  // whatever its stamp says.
  bool withRecord;
  const char* recordSource;
  // The source as it is at the time of the judgement; the record holds kSource, so a row that
  // passes kSource means an unchanged source.
  FileStamp sourceNow;
  TvSystem system;
  // The digest that a conversion would have now. The record holds "rules-1", and any other text
  // stands for a change of the conversion.
  const char* rules;
  imagejob::PathRules pathRules;
  Found expected;
  bool earlierRecord = false;  // written by an earlier version: its sample is of the head and the tail
};
void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.what; }
class FoundTest : public ::testing::TestWithParam<FoundCase> {};
TEST_P(FoundTest, Judged) {
  const FoundCase& c = GetParam();
  std::optional<Origin> record;
  if (c.withRecord) {
    // Filled by position, so the values have to keep the order of Origin's members. Apart from the
    // source and the last flag the record is the same in all rows: made for PAL, with "rules-1"
    // and the stamp of kConverted.
    record = Origin{c.recordSource,        kSource,        TvSystem::Pal, "rules-1", kConverted.size,
                    kConverted.modifiedMs, c.earlierRecord};
  }
  // The source in the list is /in/a.mp4 throughout. What varies is the source named in the record
  // and the path rules that decide whether /IN/A.MP4 is the same file.
  EXPECT_EQ(convertsteps::JudgeFound(c.converted, record, "/in/a.mp4", c.sourceNow, c.system, c.rules, c.pathRules),
            c.expected);
}

constexpr auto P = imagejob::PathRules::Posix;
constexpr auto W = imagejob::PathRules::Windows;
// A default stamp stands for no file. The rows use it for the converted file, which gives Absent,
// and for the source, which gives Outdated.
const FileStamp kAbsent{};
// Works on a copy and moves the time alone; the shift may be negative, for a file that got an
// older time.
FileStamp Touched(FileStamp s, std::int64_t ms) {
  s.modifiedMs += ms;
  return s;
}
// Changes the size and keeps time and sample, so a row can show that the size alone is enough to
// tell.
FileStamp Resized(FileStamp s, std::uint64_t size) {
  s.size = size;
  return s;
}
// The source's stamp now, with its spread sample and its head-and-tail one.
FileStamp Sampled(const char* spread, const char* headTail) {
  // Starts from kSource, so size and time still match the record and the two samples alone decide.
  FileStamp s = kSource;
  s.sample = spread;
  s.headTail = headTail;
  return s;
}

// Several things can differ at once, and the rows fix which one wins. Another size of the
// converted file makes it Foreign even if its time changed too. With the size right but another
// time, a different source gives OtherSource and an edited source gives Outdated; Touched is left
// for a file whose source still matches. That order matters, because a file kept for another
// source must not be overwritten on account of its time. An empty sample is no match, so a source
// that couldn't be read gives Outdated.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoundTest,
    ::testing::Values(
        FoundCase{"absent", kAbsent, true, "/in/a.mp4", kSource, TvSystem::Pal, "rules-1", P, Found::Absent},
        FoundCase{"same", kConverted, true, "/in/a.mp4", kSource, TvSystem::Pal, "rules-1", P, Found::Reuse},
        FoundCase{"no_record", kConverted, false, "", kSource, TvSystem::Pal, "rules-1", P, Found::Foreign},
        // Torvane's file with another time (copied without keeping times):
        // its own, replaced; from another source it is kept for that one.
        FoundCase{"converted_file_time_changed", Touched(kConverted, 1000), true, "/in/a.mp4", kSource, TvSystem::Pal,
                  "rules-1", P, Found::Touched},
        FoundCase{"converted_file_time_changed_other_source", Touched(kConverted, -1000), true, "/in/b/a.mp4", kSource,
                  TvSystem::Pal, "rules-1", P, Found::OtherSource},
        FoundCase{"converted_file_time_changed_source_edited", Touched(kConverted, 1000), true, "/in/a.mp4",
                  Touched(kSource, 1), TvSystem::Pal, "rules-1", P, Found::Outdated},
        FoundCase{"converted_file_replaced_by_another_size", Resized(Touched(kConverted, 1000), 7), true, "/in/a.mp4",
                  kSource, TvSystem::Pal, "rules-1", P, Found::Foreign},
        FoundCase{"converted_file_cut", Resized(kConverted, 10), true, "/in/a.mp4", kSource, TvSystem::Pal, "rules-1",
                  P, Found::Foreign},
        FoundCase{"other_source", kConverted, true, "/in/b/a.mp4", kSource, TvSystem::Pal, "rules-1", P,
                  Found::OtherSource},
        FoundCase{"other_case_on_posix", kConverted, true, "/IN/A.MP4", kSource, TvSystem::Pal, "rules-1", P,
                  Found::OtherSource},
        FoundCase{"other_case_on_windows", kConverted, true, "/IN/A.MP4", kSource, TvSystem::Pal, "rules-1", W,
                  Found::Reuse},
        FoundCase{"source_edited", kConverted, true, "/in/a.mp4", Touched(kSource, 1), TvSystem::Pal, "rules-1", P,
                  Found::Outdated},
        FoundCase{"source_grown", kConverted, true, "/in/a.mp4", Resized(kSource, 1), TvSystem::Pal, "rules-1", P,
                  Found::Outdated},
        FoundCase{"source_gone", kConverted, true, "/in/a.mp4", kAbsent, TvSystem::Pal, "rules-1", P, Found::Outdated},
        FoundCase{"other_system", kConverted, true, "/in/a.mp4", kSource, TvSystem::Ntsc, "rules-1", P,
                  Found::OtherSystem},
        FoundCase{"other_rules", kConverted, true, "/in/a.mp4", kSource, TvSystem::Pal, "rules-2", P,
                  Found::OtherRules},
        // The source rewritten in the middle: its spread sample differs, its
        // head and tail do not.
        FoundCase{"source_rewritten_in_the_middle", kConverted, true, "/in/a.mp4",
                  Sampled("00000000000000bb", "00000000000000aa"), TvSystem::Pal, "rules-1", P, Found::Outdated},
        // An earlier version's record is compared with the head and the tail.
        FoundCase{"earlier_record_same_head_and_tail", kConverted, true, "/in/a.mp4",
                  Sampled("00000000000000bb", "00000000000000aa"), TvSystem::Pal, "rules-1", P, Found::Reuse, true},
        FoundCase{"earlier_record_other_head_or_tail", kConverted, true, "/in/a.mp4",
                  Sampled("00000000000000aa", "00000000000000bb"), TvSystem::Pal, "rules-1", P, Found::Outdated, true},
        FoundCase{"earlier_record_source_not_read", kConverted, true, "/in/a.mp4", Sampled("", ""), TvSystem::Pal,
                  "rules-1", P, Found::Outdated, true}),
    [](const auto& c) { return std::string(c.param.what); });

TEST(SampleDigest, TellsContentApart) {
  // The digest is written to a record and compared in a later run, so the same content has to give
  // the same text.
  EXPECT_EQ(convertsteps::SampleDigest("abc", "xyz"), convertsteps::SampleDigest("abc", "xyz"));
  EXPECT_NE(convertsteps::SampleDigest("abc", "xyz"), convertsteps::SampleDigest("abd", "xyz"));
  EXPECT_NE(convertsteps::SampleDigest("abc", "xyz"), convertsteps::SampleDigest("abc", "xyw"));
  // Head and tail stay apart: moving a byte across them changes the digest.
  EXPECT_NE(convertsteps::SampleDigest("ab", "cxyz"), convertsteps::SampleDigest("abc", "xyz"));
  // The length is 16 even for no content, which keeps the digest of an empty file apart from the
  // empty sample of a file that couldn't be read.
  EXPECT_EQ(convertsteps::SampleDigest("", "").size(), 16u);
}

// Where the blocks of a file are sampled: the whole file up to 16 blocks,
// else 16 blocks from its start to its end, evenly apart.
struct OffsetsCase {
  const char* what;
  std::uint64_t size;
  // Where each block starts, in rising order. The last block may be shorter than the others when
  // the file is read whole.
  std::vector<std::uint64_t> offsets;
};
void PrintTo(const OffsetsCase& c, std::ostream* os) { *os << c.what; }
class SampleOffsetsTest : public ::testing::TestWithParam<OffsetsCase> {};
// The offsets depend on the size alone, so two files of the same size are compared at the same
// places.
TEST_P(SampleOffsetsTest, Spread) { EXPECT_EQ(convertsteps::SampleOffsets(GetParam().size), GetParam().offsets); }

// The tests state sizes in blocks, so they keep their meaning if the sample size is changed.
constexpr std::uint64_t kBlock = convertsteps::kSampleBytes;
// The offsets for a file that is read whole: blocks that touch, with no gap between them.
std::vector<std::uint64_t> EveryBlock(std::uint64_t count) {
  std::vector<std::uint64_t> offsets;
  for (std::uint64_t i = 0; i < count; ++i) offsets.push_back(i * kBlock);
  return offsets;
}
// Sixteen blocks have 15 gaps, hence the 15: i = 0 gives 0 and i = 15 gives size - kBlock, so the
// last block ends exactly with the file. The product would overflow for sizes near the top of 64
// bits, so the test of the largest size checks bounds instead of using this.
std::vector<std::uint64_t> Even(std::uint64_t size) {
  std::vector<std::uint64_t> offsets;
  for (std::uint64_t i = 0; i < 16; ++i) offsets.push_back(i * (size - kBlock) / 15);
  return offsets;
}

// The change comes between 16 blocks and one byte more. For that size the step is (15 * kBlock +
// 1) / 15, so the first 15 offsets are still multiples of kBlock and the last is 15 * kBlock + 1:
// the single byte before it is not sampled. An empty file still gives the offset 0, so there is
// one read that returns nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleOffsetsTest,
    ::testing::Values(OffsetsCase{"empty", 0, {0}}, OffsetsCase{"one_byte", 1, {0}},
                      OffsetsCase{"one_block", kBlock, {0}}, OffsetsCase{"a_block_and_a_byte", kBlock + 1, {0, kBlock}},
                      OffsetsCase{"sixteen_blocks", 16 * kBlock, EveryBlock(16)},
                      OffsetsCase{"sixteen_blocks_and_a_byte", 16 * kBlock + 1, Even(16 * kBlock + 1)},
                      OffsetsCase{"ts_of_27_mb", 27000000, Even(27000000)}),
    [](const auto& c) { return std::string(c.param.what); });

// The largest size overflows nothing: from 0 to its last block, evenly apart.
TEST(SampleOffsets, LargestSize) {
  // All bits set, the largest value of the type. Multiplying by the block's number before dividing
  // by 15 would wrap around here.
  const std::uint64_t size = ~std::uint64_t{0};
  const std::vector<std::uint64_t> offsets = convertsteps::SampleOffsets(size);
  ASSERT_EQ(offsets.size(), 16u);
  EXPECT_EQ(offsets.front(), 0u);
  EXPECT_EQ(offsets.back(), size - kBlock);
  // The distance can't be exact, because size - kBlock need not divide by 15. Rounding the offsets
  // down makes a gap either this value or one more, which is what the loop allows.
  const std::uint64_t gap = (size - kBlock) / 15;
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    EXPECT_GE(offsets[i] - offsets[i - 1], gap);
    EXPECT_LE(offsets[i] - offsets[i - 1], gap + 1);
  }
}

// A file in memory, sampled as the window samples one on disc.
FileStamp StampOf(const std::string& bytes, std::size_t* reads = nullptr) {
  // The time is a constant, as sampling reads the content alone; two stamps from here differ in
  // nothing but their samples if the sizes are equal.
  FileStamp stamp{true, bytes.size(), 1700000000000, ""};
  // The reader gets an offset and a length and returns the bytes, or nullopt when reading fails.
  // Here it can't fail, which leaves failures to the test further down.
  convertsteps::SampleInto(stamp, [&](std::uint64_t at, std::size_t length) -> std::optional<std::string> {
    if (reads != nullptr) ++*reads;
    // substr cuts the length at the end of the data and throws only if the offset lies beyond it.
    // Reading at 0 from an empty file is still allowed and gives an empty text.
    return bytes.substr(at, length);
  });
  return stamp;
}

// Bytes that look random but are the same in every run, so a failure can be repeated. Blocks
// filled with one value would not show a sample taken from the wrong place.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 12345;
  for (char& c : bytes) {
    // Unsigned arithmetic wraps by definition, which this generator relies on. The top byte is
    // used because the low bits of such a generator repeat after a short period.
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

// A source rewritten anywhere over a 15th of its length (a middle part of a
// 27 MB .ts) is told apart; its head and tail, which earlier versions
// compared, stay as they were. At most 16 reads.
TEST(SampleInto, RewriteInTheMiddleIsSeen) {
  const std::string original = Pattern(27000000);
  std::size_t reads = 0;
  const FileStamp before = StampOf(original, &reads);
  // The limit holds for head and tail together with the spread blocks, so the older digest must
  // not cost reads beyond the 16.
  EXPECT_LE(reads, 16u);
  EXPECT_EQ(before.sample.size(), 16u);
  // One byte more than the rounded-down distance between two offsets, which is the largest
  // distance there can be. A stretch of this length between head and tail therefore covers the
  // start of at least one sampled block; a shorter one could fall between two blocks unseen.
  const std::size_t part = (original.size() - kBlock) / 15 + 1;
  // Right after the head, at a third, in the middle, and ending right before the tail. None of
  // them touches the first or the last kBlock bytes, which is why the older digest has to stay the
  // same.
  for (const std::size_t at :
       {kBlock, original.size() / 3, original.size() / 2 - part / 2, original.size() - kBlock - part}) {
    std::string rewritten = original;
    // Exclusive or with a value other than zero changes the byte whatever it was, so no part of
    // the stretch stays the same by chance.
    for (std::size_t i = at; i < at + part; ++i) rewritten[i] = static_cast<char>(rewritten[i] ^ 0x5a);
    const FileStamp after = StampOf(rewritten);
    EXPECT_NE(after.sample, before.sample) << "rewritten at " << at;
    // Shows what the spread sample is for: by head and tail alone the rewritten file would pass
    // for the old one.
    EXPECT_EQ(after.headTail, before.headTail) << "rewritten at " << at;
  }
}

// The head-and-tail digest is the one that earlier versions wrote: the first
// kSampleBytes, and the last ones of a larger file.
TEST(SampleInto, HeadAndTailAsEarlierVersions) {
  // The sizes lie around the borders: up to one block there is no tail, up to 16 blocks the file
  // is read whole, and above that the blocks are spread.
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{100}, std::size_t{kBlock}, std::size_t{kBlock + 1}, std::size_t{3 * kBlock + 17},
        std::size_t{16 * kBlock}, std::size_t{16 * kBlock + 1}, std::size_t{5000000}}) {
    const std::string bytes = Pattern(size);
    const std::string head = bytes.substr(0, kBlock);
    // For a file of kBlock + 1 bytes the tail starts at byte 1 and overlaps the head. The blocks
    // read for that size start at 0 and kBlock, so the tail is not simply the last block read but
    // has to be put together from both.
    const std::string tail = size > kBlock ? bytes.substr(size - kBlock) : std::string();
    const FileStamp stamp = StampOf(bytes);
    EXPECT_EQ(stamp.headTail, convertsteps::SampleDigest(head, tail)) << size;
    EXPECT_EQ(stamp.sample.size(), 16u) << size;
  }
}

// A read that fails or comes back short leaves both samples empty.
TEST(SampleInto, FailedReadLeavesNoSample) {
  for (const bool shortRead : {false, true}) {
    // Both samples start with a text, so the test can tell that they are emptied and not merely
    // left as they were.
    FileStamp stamp{true, 5000000, 1, "x", "y"};
    convertsteps::SampleInto(stamp, [&](std::uint64_t at, std::size_t length) -> std::optional<std::string> {
      // The first reads succeed and a later one fails, so the failure comes when part of the
      // content has already been taken in. A digest of that part must not be left behind.
      if (at < 2000000) return std::string(length, 'a');
      // One byte short is enough. A file that shrinks while it is read would otherwise get a
      // digest that looks valid.
      if (shortRead) return std::string(length - 1, 'a');
      return std::nullopt;
    });
    EXPECT_EQ(stamp.sample, "");
    EXPECT_EQ(stamp.headTail, "");
  }
}

// ------------------------------------------------------------ ffmpeg's version

struct VersionCase {
  const char* what;
  Lines lines;
  // False when no release number can be read from the lines. That doesn't refuse the tool: in the
  // table above a build from git goes on to the question, while a known 4.4 is reported as too
  // old.
  bool known;
  // Compared only where known is true; the zeros in the other rows just fill the places.
  int major, minor;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.what; }
class VersionTest : public ::testing::TestWithParam<VersionCase> {};
TEST_P(VersionTest, Read) {
  const VersionCase& c = GetParam();
  const std::optional<convertsteps::ToolVersion> v = convertsteps::ParseFfmpegVersion(c.lines);
  // Stops here if a version was read where none is expected, or the other way round. The return
  // below then covers the rows where having none is right.
  ASSERT_EQ(v.has_value(), c.known);
  if (!v) return;
  EXPECT_EQ(v->major, c.major);
  EXPECT_EQ(v->minor, c.minor);
}

// The "n" of a release tag such as n6.1.1 is passed over, but N-112345 is a count of commits and
// no version. A date must not be read as major version 2023. With the major number alone, as in
// 7-static, the minor is 0. The search goes on past lines that don't match, so an empty line in
// front does no harm, and the line has to name ffmpeg: "avconv version 12" is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionTest,
    ::testing::Values(
        VersionCase{"debian_12", kDebianFfmpeg, true, 5, 1},
        VersionCase{"release_tag", {"ffmpeg version n6.1.1 Copyright (c) 2000-2023"}, true, 6, 1},
        VersionCase{"plain", {"ffmpeg version 4.0 Copyright"}, true, 4, 0},
        VersionCase{"major_only", {"ffmpeg version 7-static https://johnvansickle.com"}, true, 7, 0},
        VersionCase{"dated_git_build", {"ffmpeg version 2023-08-10-git-d9d5695390-full_build-www"}, false, 0, 0},
        VersionCase{"git", {"ffmpeg version N-112345-g0123abcd Copyright"}, false, 0, 0},
        VersionCase{"after_other_lines", {"", "ffmpeg version 5.0.1"}, true, 5, 0},
        VersionCase{"not_ffmpeg", {"avconv version 12"}, false, 0, 0}, VersionCase{"nothing", {}, false, 0, 0}),
    [](const auto& c) { return std::string(c.param.what); });

}  // namespace
