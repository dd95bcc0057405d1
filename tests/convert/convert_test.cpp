// The conversion's rules on their own: what the first bytes of a file say,
// what ffprobe's lines mean, which files are ready for which disc format,
// the TV system and frame of the result, the names, ffmpeg's command line,
// its progress and the disc time of an image.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/assess.h"
#include "convert/disctime.h"
#include "convert/ffmpeg.h"
#include "convert/names.h"
#include "convert/probe.h"
#include "convert/sniff.h"
#include "convert/target.h"
#include "cmdline.h"

using convertjob::Assessment;
using convertjob::Probe;
using convertjob::Sniffed;
using convertjob::Stream;
using convertjob::TvSystem;
using convertjob::Verdict;
using imagejob::DiscFormat;
using imagejob::PathRules;

namespace {

using namespace std::string_literals;

// ------------------------------------------------------------ first bytes

struct SniffCase {
  // Becomes the last part of the test's name through the lambda at the end of
  // INSTANTIATE_TEST_SUITE_P. gtest demands that these names are unique within a suite and made of
  // letters, digits and underscores, so a new row called "two words" or a repeated name fails when
  // the tests are registered. The same holds for the `what` of the other tables.
  const char* what;
  // A std::string and not a char pointer, because many headers contain zero bytes. The rows write
  // them with the s suffix, which keeps the literal's full length; without it "\x00\x00\x01\xBA"
  // would end at its first byte and arrive as an empty string.
  std::string bytes;
  Sniffed expected;
};
// gtest finds this overload by argument-dependent lookup, so it has to stay in the same namespace
// as the struct. A failing row is then printed by its name; without the overload gtest would dump
// the raw bytes of the object.
void PrintTo(const SniffCase& c, std::ostream* os) { *os << c.what; }

// Builds three packets of zeros with the sync byte 0x47 at the start of each, after `lead` bytes.
// TransportStream(188, 0) has 564 bytes with syncs at 0, 188 and 376; TransportStream(192, 4) has
// 580 bytes with syncs at 4, 196 and 388, which is the layout with four extra bytes before each
// packet.
std::string TransportStream(size_t packet, size_t lead) {
  // The length takes in the whole third packet. The transport_cut_short row relies on the
  // positions: its first 2 * 188 = 376 bytes end just before the third sync, and two syncs are
  // expected not to be enough.
  std::string b(lead + 3 * packet, '\0');
  for (size_t i = 0; i < 3; ++i) b[lead + i * packet] = 0x47;
  return b;
}

class SniffTest : public ::testing::TestWithParam<SniffCase> {};
// One comparison per row: SniffHeader gets nothing but the bytes, so neither a file name nor an
// extension can influence the answer.
TEST_P(SniffTest, Kind) { EXPECT_EQ(convertjob::SniffHeader(GetParam().bytes), GetParam().expected); }

// Most recognised kinds have a near miss beside them: RIFF counts with "AVI " and not with "WAVE",
// "ftyp" counts at offset 4 and not at 0, a pack header needs its fourth byte. Some literals are
// cut in two on purpose: a hex escape takes in every hex digit that follows, so "\x20ftyp" would
// read the f as part of the number, and "\x00AVI" the A.
INSTANTIATE_TEST_SUITE_P(
    Cases, SniffTest,
    ::testing::Values(
        SniffCase{"program_stream", "\x00\x00\x01\xBA\x21\x00\x01"s, Sniffed::MpegProgramStream},
        SniffCase{"mp4",
                  "\x00\x00\x00\x20"
                  "ftypisom\x00\x00\x02\x00"s,
                  Sniffed::OtherVideoContainer},
        SniffCase{"quicktime_moov_first", "\x00\x00\x01\x00moov"s, Sniffed::OtherVideoContainer},
        SniffCase{"quicktime_wide", "\x00\x00\x00\x08wide\x00\x00\x00\x00mdat"s, Sniffed::OtherVideoContainer},
        SniffCase{"matroska", "\x1A\x45\xDF\xA3\x9F\x42\x86"s, Sniffed::OtherVideoContainer},
        SniffCase{"avi",
                  "RIFF\x10\x00\x00\x00"
                  "AVI LIST"s,
                  Sniffed::OtherVideoContainer},
        SniffCase{"wav_is_not_video", "RIFF\x10\x00\x00\x00WAVEfmt "s, Sniffed::Unknown},
        SniffCase{"flv", "FLV\x01\x05\x00\x00\x00\x09"s, Sniffed::OtherVideoContainer},
        SniffCase{"ogg", "OggS\x00\x02"s, Sniffed::OtherVideoContainer},
        SniffCase{"asf", "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9"s, Sniffed::OtherVideoContainer},
        SniffCase{"elementary_mpeg_video", "\x00\x00\x01\xB3\x16\x00\xF0"s, Sniffed::OtherVideoContainer},
        SniffCase{"transport_stream", TransportStream(188, 0), Sniffed::OtherVideoContainer},
        SniffCase{"m2ts_192", TransportStream(192, 4), Sniffed::OtherVideoContainer},
        SniffCase{"one_sync_byte_only", "\x47"s + std::string(400, 'x'), Sniffed::Unknown},
        SniffCase{"transport_cut_short", TransportStream(188, 0).substr(0, size_t{2} * 188), Sniffed::Unknown},
        SniffCase{"text_named_mpg", "hello, this is not a video\n", Sniffed::Unknown},
        SniffCase{"empty", "", Sniffed::Unknown}, SniffCase{"pack_header_cut", "\x00\x00\x01"s, Sniffed::Unknown},
        SniffCase{"ftyp_at_wrong_offset", "ftypisom\x00\x00\x00\x00"s, Sniffed::Unknown}),
    [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ ffprobe's lines

std::vector<std::string> ReadLines(const std::string& name) {
  // CONVERT_FIXTURES is a macro that holds the folder of the recorded ffprobe outputs; the slash
  // is added here, so the macro needs none at its end.
  std::ifstream in(std::string(CONVERT_FIXTURES) + "/" + name);
  // A function that returns a value cannot use ASSERT, which returns without one. A file that
  // cannot be opened is therefore reported here, and the caller goes on with an empty vector; its
  // own checks on the streams or the text have to stop it.
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  // getline takes off the newline alone. A carriage return before it stays in the line where the
  // platform does not translate line ends, and the parsers are expected to cope with that, as
  // their crlf rows show.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Follows a recorded output through both steps, ParseProbe and then Assess. It ties the field
// names that ffprobe really prints to the hand-made ReadyVcd below, which has the same codecs,
// frame, rates and bit rates.
TEST(ParseProbe, RealVcdFile) {
  const Probe p = convertjob::ParseProbe(ReadLines("pal_vcd.txt"));
  ASSERT_TRUE(p.readable);
  EXPECT_EQ(p.formatName, "mpeg");
  EXPECT_NEAR(p.durationSeconds, 1.018778, 1e-9);
  // Fatal, unlike the checks around it: the references to streams[0] and streams[1] that follow
  // would be out of range with fewer streams.
  ASSERT_EQ(p.streams.size(), 2u);
  const Stream& v = p.streams[0];
  EXPECT_EQ(v.codecType, "video");
  EXPECT_EQ(v.codecName, "mpeg1video");
  EXPECT_EQ(v.width, 352);
  EXPECT_EQ(v.height, 288);
  EXPECT_EQ(v.rateNum, 25);
  EXPECT_EQ(v.rateDen, 1);
  EXPECT_EQ(v.bitRate, 1150000);
  const Stream& a = p.streams[1];
  EXPECT_EQ(a.codecName, "mp2");
  EXPECT_EQ(a.sampleRate, 44100);
  EXPECT_EQ(a.channels, 2);
  EXPECT_EQ(a.bitRate, 224000);
  // Ready because each value meets the VCD rules at once: 352x288 at 25/1, 1150000 bit/s against a
  // limit of 1152000, and MP2 at 44100 Hz, stereo, 224000 bit/s.
  EXPECT_EQ(convertjob::Assess(p, DiscFormat::Vcd2).verdict, Verdict::Ready);
}

// Besides the format name, these are the fields from which the command line later computes the
// frame: a rotation of 90 swaps width and height before the picture is fitted, and the pixel
// aspect scales the width. A wrong sign or a lost rotation would show up as a wrong scale and pad.
TEST(ParseProbe, RealRotatedPhoneClip) {
  const Probe p = convertjob::ParseProbe(ReadLines("rotated_h264.txt"));
  ASSERT_TRUE(p.readable);
  EXPECT_EQ(p.formatName, "mov,mp4,m4a,3gp,3g2,mj2");
  ASSERT_EQ(p.streams.size(), 1u);
  EXPECT_EQ(p.streams[0].rotation, 90);
  EXPECT_EQ(p.streams[0].sarNum, 1);
  EXPECT_EQ(p.streams[0].avgNum, 30);
}

// The cover is listed by ffprobe as a stream of its own, after the sound here. Its attached_pic
// flag has to survive the parsing, or Assess would take the cover for a moving picture.
TEST(ParseProbe, RealCoverPictureIsShownForTheSound) {
  const Probe p = convertjob::ParseProbe(ReadLines("mp3_cover.txt"));
  ASSERT_EQ(p.streams.size(), 2u);
  EXPECT_TRUE(p.streams[1].attachedPicture);
  // A value that ffprobe does not know becomes 0, and 0 means "not told" in the numeric fields.
  // Assess must not read it as a rate below a limit that was measured.
  EXPECT_EQ(p.streams[1].bitRate, 0) << "N/A is unknown";
  const Assessment a = convertjob::Assess(p, DiscFormat::Vcd2);
  EXPECT_EQ(a.verdict, Verdict::Convert);
  EXPECT_EQ(a.picture, convertjob::PictureSource::Cover);
  // The whole sentence is compared, so a new wording in Assess has to be repeated here.
  EXPECT_EQ(a.reason, "sound only: shown with its cover picture");
}

// The output holds messages and no key=value lines of a file's description. ParseProbe then leaves
// `readable` false and creates no streams, and Assess answers PassThrough, which leaves the file
// out of the conversion. ComplaintTest reads the same fixture for the words of the refusal.
TEST(ParseProbe, RealErrorOutputIsUnreadable) {
  const Probe p = convertjob::ParseProbe(ReadLines("text_file.txt"));
  EXPECT_FALSE(p.readable);
  EXPECT_TRUE(p.streams.empty());
  EXPECT_EQ(convertjob::Assess(p, DiscFormat::Vcd2).verdict, Verdict::PassThrough);
}

// An upright iPhone HDR clip: HEVC 10-bit, HLG in BT.2020, turned by side data.
TEST(ParseProbe, RealHdrPhoneClip) {
  // The strings are kept as ffprobe writes them, since HandlingOf and the filter chain compare
  // them by name. The transfer "arib-std-b67" is what selects tone-mapping later; ten bits alone
  // do not, as the ten_bit_sdr rows show.
  const Probe p = convertjob::ParseProbe(ReadLines("iphone_hlg.txt"));
  ASSERT_EQ(p.streams.size(), 2u);
  const Stream& v = p.streams[0];
  EXPECT_EQ(v.codecName, "hevc");
  EXPECT_EQ(v.pixFmt, "yuv420p10le");
  EXPECT_FALSE(v.noDecoder);
  EXPECT_EQ(v.colorSpace, "bt2020nc");
  EXPECT_EQ(v.colorTransfer, "arib-std-b67");
  EXPECT_EQ(v.colorPrimaries, "bt2020");
  EXPECT_EQ(v.colorRange, "tv");
  EXPECT_EQ(v.fieldOrder, "progressive");
  EXPECT_EQ(v.rotation, 90);
  EXPECT_EQ(v.avgNum, 30);
  EXPECT_EQ(p.streams[1].codecName, "aac");
  // A sound stream has no pixel format and no field order. Its fields stay at the empty string,
  // which also stands for "unknown" in a picture stream.
  EXPECT_TRUE(p.streams[1].pixFmt.empty());
  EXPECT_TRUE(p.streams[1].fieldOrder.empty());
}

// AVCHD 1080i: H.264 in a transport stream, top field first, no colour
// description ("unknown"). ffprobe lists the streams once more under the
// program; those lines are not streams of their own.
TEST(ParseProbe, RealInterlacedTransportStream) {
  const Probe p = convertjob::ParseProbe(ReadLines("avchd_1080i.txt"));
  EXPECT_EQ(p.formatName, "mpegts");
  // The number is the actual check that the repeated lines under the program are skipped: counted
  // as streams they would look like a second picture and a second sound, and Assess refuses such
  // files as ready.
  ASSERT_EQ(p.streams.size(), 2u);
  const Stream& v = p.streams[0];
  EXPECT_EQ(v.width, 1920);
  EXPECT_EQ(v.height, 1080);
  EXPECT_EQ(v.pixFmt, "yuv420p");
  EXPECT_EQ(v.fieldOrder, "tt");
  // Empty lets the later steps fall back on the frame size, which gives BT.709 for 1920x1080. Kept
  // as "unknown", the word would have to be handled in each place that compares a colour name.
  EXPECT_EQ(v.colorSpace, "") << "unknown is not a name";
  EXPECT_EQ(v.colorTransfer, "");
  EXPECT_EQ(v.colorPrimaries, "");
  EXPECT_EQ(v.colorRange, "");
  EXPECT_EQ(p.streams[1].codecName, "ac3");
}

// A picture ffprobe has no decoder for: it knows no pixel format. That is
// told apart from a file that does not describe its colours.
TEST(ParseProbe, NoDecoderForThePicture) {
  // Two picture streams that differ in the pixel format: "unknown" sets noDecoder on the first,
  // "yuv420p" leaves it false on the second. PictureOf uses the flag to put a black picture in
  // place of a cover that cannot be decoded.
  const Probe p =
      convertjob::ParseProbe({"streams.stream.0.codec_type=\"video\"", "streams.stream.0.codec_name=\"av1\"",
                              "streams.stream.0.pix_fmt=\"unknown\"", "streams.stream.0.color_space=\"unknown\"",
                              "streams.stream.1.codec_type=\"video\"", "streams.stream.1.codec_name=\"h264\"",
                              "streams.stream.1.pix_fmt=\"yuv420p\""});
  ASSERT_EQ(p.streams.size(), 2u);
  EXPECT_TRUE(p.streams[0].noDecoder);
  EXPECT_EQ(p.streams[0].pixFmt, "") << "unknown is not a name";
  EXPECT_EQ(p.streams[0].colorSpace, "");
  EXPECT_FALSE(p.streams[1].noDecoder);
}

// Generated lines: each case one key's reading, or lines that must not
// disturb it.
struct LinesCase {
  // Rows name their values in the order of these members and may leave off the last ones. A row
  // that only cares about the rotation stops after the third value and gets width 0 and one
  // stream.
  const char* what;
  std::vector<std::string> lines;
  int rotation = 0;
  int width = 0;
  // Counts the list's length, not the streams that were described. A single line about stream 1
  // makes it 2, with stream 0 left at its defaults; a rejected index makes it 0.
  size_t streams = 1;
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.what; }

class ParseLinesTest : public ::testing::TestWithParam<LinesCase> {};
TEST_P(ParseLinesTest, Reads) {
  const LinesCase& c = GetParam();
  const Probe p = convertjob::ParseProbe(c.lines);
  // The rows that expect no stream have nothing more to compare, so the test leaves before it
  // reads streams[0].
  ASSERT_EQ(p.streams.size(), c.streams);
  if (c.streams == 0) return;
  EXPECT_EQ(p.streams[0].rotation, c.rotation);
  EXPECT_EQ(p.streams[0].width, c.width);
}

// The side data's rotation wins whichever line comes first, so a parser that keeps the last value
// read would fail one of the two rows. A negative width and one too large for an int both become
// 0, "unknown", and are not clamped or wrapped. Stream 100000 must not make the list grow to that
// size, and ffmpeg's error lines between the values change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLinesTest,
    ::testing::Values(
        LinesCase{"old_rotate_tag", {R"(streams.stream.0.tags.rotate="270")"}, 270},
        LinesCase{"side_data_negative", {"streams.stream.0.side_data_list.side_data.0.rotation=-90"}, -90},
        LinesCase{"side_data_wins_over_tag",
                  {"streams.stream.0.side_data_list.side_data.0.rotation=-90", R"(streams.stream.0.tags.rotate="90")"},
                  -90},
        LinesCase{"side_data_after_tag",
                  {R"(streams.stream.0.tags.rotate="90")", "streams.stream.0.side_data_list.side_data.1.rotation=180"},
                  180},
        LinesCase{"crlf", {"streams.stream.0.width=640\r"}, 0, 640},
        LinesCase{"negative_width", {"streams.stream.0.width=-5"}, 0, 0},
        LinesCase{"huge_width", {"streams.stream.0.width=99999999999999"}, 0, 0},
        LinesCase{"error_line_ignored",
                  {"[h264 @ 0x55] error while decoding MB 3 5", "streams.stream.0.width=8"},
                  0,
                  8},
        LinesCase{"index_too_large", {"streams.stream.100000.width=8"}, 0, 0, 0},
        LinesCase{"index_not_a_number", {"streams.stream.x.width=8", "streams.stream..width=8"}, 0, 0, 0},
        LinesCase{"second_stream_only", {"streams.stream.1.width=8"}, 0, 0, 2}),
    [](const auto& c) { return std::string(c.param.what); });

// What ffprobe said of a file that it could not read: for the refusal that
// names the file before anything is converted.
struct ComplaintCase {
  const char* what;
  std::vector<std::string> lines;  // or, when empty, those of `fixture`
  // The path as it was given to ffprobe. A message that starts with "file:", this path and ": "
  // loses that part, because the refusal names the file itself; the name of another file stays.
  const char* path;
  const char* complaint;
  // Last and with a default, so that rows with their own lines can leave it out.
  const char* fixture = nullptr;
};
void PrintTo(const ComplaintCase& c, std::ostream* os) { *os << c.what; }

class ComplaintTest : public ::testing::TestWithParam<ComplaintCase> {};
TEST_P(ComplaintTest, Brief) {
  const ComplaintCase& c = GetParam();
  // A fixture, when there is one, is used in place of `lines`, whose braces are then empty in the
  // row.
  const std::vector<std::string> lines = c.fixture != nullptr ? ReadLines(c.fixture) : c.lines;
  EXPECT_EQ(convertjob::ProbeComplaint(lines, c.path), c.complaint);
}

// Prefixes go first and repeats after them: "[h264 @ 0x1] error A" and "[h264 @ 0x2] error A"
// differ only in the context's address and become one message. Then "; " joins at most three, so
// "error D" is dropped. The path has to be matched as a whole: for "C:\clips\a: b.mp4" a cut at
// the first colon and blank would leave "b.mp4: No such file or directory".
INSTANTIATE_TEST_SUITE_P(
    Cases, ComplaintTest,
    ::testing::Values(
        ComplaintCase{"mp4_cut_before_its_index",
                      {},
                      "cut.mp4",
                      "moov atom not found; Invalid data found when processing input",
                      "cut_mp4.txt"},
        ComplaintCase{"text_file", {}, "t.mpg", "Invalid data found when processing input", "text_file.txt"},
        ComplaintCase{"another_file_named_stays_named",
                      {"file:other.mpg: Invalid data found when processing input"},
                      "t.mpg",
                      "file:other.mpg: Invalid data found when processing input"},
        ComplaintCase{"path_with_a_colon_and_crlf",
                      {"file:C:\\clips\\a: b.mp4: No such file or directory\r"},
                      "C:\\clips\\a: b.mp4",
                      "No such file or directory"},
        ComplaintCase{"bracket_without_a_context_kept",
                      {"[sic] not a demuxer's prefix"},
                      "t.mpg",
                      "[sic] not a demuxer's prefix"},
        ComplaintCase{"output_lines_and_blanks_left_out",
                      {"format.format_name=\"mpeg\"", "streams.stream.0.codec_type=\"video\"", "", "  \t",
                       "[mpeg @ 0x1] no more data"},
                      "t.mpg",
                      "no more data"},
        ComplaintCase{"each_message_once_and_three_at_most",
                      {"[h264 @ 0x1] error A", "[h264 @ 0x2] error A", "[h264 @ 0x3] error B", "error C", "error D"},
                      "t.mpg",
                      "error A; error B; error C"},
        ComplaintCase{"nothing_said", {}, "t.mpg", ""}),
    [](const auto& c) { return std::string(c.param.what); });

// The extensions of the files Torvane takes, for the Add dialog's filter:
// every family that it reads, each name once, as a filter pattern wants it.
TEST(MediaExtensions, EveryFamilyOnceInLowerCase) {
  const auto list = convertjob::MediaExtensions();
  // Asks for exactly one occurrence, so an extension that is listed twice fails just like one that
  // is absent.
  const auto has = [&](std::string_view extension) { return std::count(list.begin(), list.end(), extension) == 1; };
  struct Family {
    const char* what;
    std::vector<std::string_view> extensions;
  };
  // Together the rows have to give the complete list, 31 names at present. Whoever adds an
  // extension to MediaExtensions adds it here too, or the comparison of the two sizes fails.
  const std::vector<Family> families = {
      {"mpeg", {"mpg", "mpeg", "vob", "m2v"}},
      {"iso_media", {"mp4", "m4v", "mov", "3gp", "3g2"}},
      {"transport_streams", {"ts", "mts", "m2ts"}},
      {"dv", {"dv"}},
      {"matroska", {"mkv", "webm"}},
      {"avi", {"avi", "divx"}},
      {"windows_media", {"wmv", "asf"}},
      {"flash", {"flv"}},
      {"ogg", {"ogv", "ogg", "opus"}},
      {"realmedia", {"rm", "rmvb"}},
      {"sound", {"mp3", "m4a", "aac", "wav", "flac", "wma"}},
  };
  // Sums the names of all families. If each of them occurs exactly once and the list has no more
  // entries than this sum, then the list holds these names and nothing else.
  size_t listed = 0;
  for (const Family& f : families) {
    for (const std::string_view e : f.extensions) EXPECT_TRUE(has(e)) << f.what << ": " << e;
    listed += f.extensions.size();
  }
  EXPECT_EQ(list.size(), listed) << "an extension of no family";
  for (const std::string_view e : list) {
    // Needed beside the next check, because all_of is true for an empty text.
    EXPECT_FALSE(e.empty());
    // Lower-case ASCII letters and digits only, which rules out a leading dot, a star or a
    // capital. The ranges are written out, so the result does not depend on the locale as isalnum
    // would.
    EXPECT_TRUE(std::all_of(e.begin(), e.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    })) << e;
  }
}

// A stream's own length: Matroska's DURATION tag wins over ffprobe's
// stream duration (there the file's), in whichever order they come.
struct LengthCase {
  const char* what;
  std::vector<std::string> lines;
  // The length expected for the stream alone; 0 stands for "not told", and it is also the result
  // when the text is no usable length.
  double seconds;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.what; }

class StreamLengthTest : public ::testing::TestWithParam<LengthCase> {};
TEST_P(StreamLengthTest, Reads) {
  const Probe p = convertjob::ParseProbe(GetParam().lines);
  ASSERT_EQ(p.streams.size(), 1u);
  // Allows for the rounding of a decimal text, within four units in the last place, and no more.
  EXPECT_DOUBLE_EQ(p.streams[0].durationSeconds, GetParam().seconds);
}

// The tag is a clock: 01:02:03.5 gives 3600 + 120 + 3.5 = 3723.5 seconds. Which value wins matters
// for a song with a single frame of picture: 0.065 against 10.031 seconds shows that the picture
// ends early, while the file's length in the stream's place would hide it. A tag that is no clock,
// or that has a sign, leaves the earlier value as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamLengthTest,
    ::testing::Values(LengthCase{"stream_duration", {R"(streams.stream.0.duration="0.040000")"}, 0.04},
                      LengthCase{"not_available", {R"(streams.stream.0.duration="N/A")"}, 0},
                      LengthCase{"matroska_tag", {R"(streams.stream.0.tags.DURATION="01:02:03.500000000")"}, 3723.5},
                      LengthCase{"tag_after_file_length",
                                 {R"(streams.stream.0.duration="10.031000")",
                                  R"(streams.stream.0.tags.DURATION="00:00:00.065000000")"},
                                 0.065},
                      LengthCase{"tag_before_file_length",
                                 {R"(streams.stream.0.tags.DURATION="00:00:00.065000000")",
                                  R"(streams.stream.0.duration="10.031000")"},
                                 0.065},
                      LengthCase{"tag_not_a_clock_ignored",
                                 {R"(streams.stream.0.duration="2.5")", R"(streams.stream.0.tags.DURATION="soon")"},
                                 2.5},
                      LengthCase{"tag_with_signs_ignored", {R"(streams.stream.0.tags.DURATION="-1:00:05.0")"}, 0},
                      LengthCase{"negative_ignored", {R"(streams.stream.0.duration="-3")"}, 0}),
    [](const auto& c) { return std::string(c.param.what); });

// ffprobe's flat output puts a backslash before quotes and backslashes within a value. Both have
// to be undone, and the quotes around the value taken off, before names are compared. The raw
// literals here show the text as it stands in the output.
TEST(ParseProbe, QuotedValuesUnescaped) {
  const Probe p = convertjob::ParseProbe(
      {R"(format.format_name="a\"b\\c")", R"(format.duration="N/A")", R"(streams.stream.0.codec_type="video")"});
  EXPECT_EQ(p.formatName, R"(a"b\c)");
  EXPECT_TRUE(p.readable);
  // "N/A" for the length does not make the file unreadable; it gives 0, with which ProgressReader
  // and TrackSeconds treat the length as unknown.
  EXPECT_EQ(p.durationSeconds, 0);
  EXPECT_EQ(p.streams[0].codecType, "video");
}

// ------------------------------------------------------------ the rules

// A file that every check of its format passes; each case changes one thing.
Probe ReadyVcd() {
  Probe p;
  p.readable = true;
  p.formatName = "mpeg";
  p.durationSeconds = 10;
  Stream v;
  v.codecType = "video";
  v.codecName = "mpeg1video";
  v.width = 352;
  v.height = 288;
  // Both rates are set, the nominal and the average one, because Assess looks at both: the nominal
  // rate decides whether the file is ready, the average is tried first for the system of a file to
  // be converted. A case that changes one of them alone makes the two disagree.
  v.rateNum = v.avgNum = 25;
  v.rateDen = v.avgDen = 1;
  v.bitRate = 1150000;
  Stream a;
  a.codecType = "audio";
  a.codecName = "mp2";
  a.sampleRate = 44100;
  a.channels = 2;
  a.bitRate = 224000;
  // The order is part of the contract: the picture first, the sound second. V, A, NoSound and the
  // cases that erase the first or pop the last stream count on it.
  p.streams = {v, a};
  return p;
}

// Starts from the VCD file and keeps its sound, which SVCD takes as well. The frame becomes
// 480x576 in MPEG-2, and 2516000 bit/s stays below the 2600001 that the svcd_over_limit row
// expects to be refused.
Probe ReadySvcd() {
  Probe p = ReadyVcd();
  p.streams[0].codecName = "mpeg2video";
  p.streams[0].width = 480;
  p.streams[0].height = 576;
  p.streams[0].bitRate = 2516000;
  return p;
}

// V and A pick by position and not by type. After a stream is erased or inserted in front they
// mean another one, so a change to the fields has to come before a change to the list, and a
// reference must not be kept across it. Passing A(p) straight to p.streams.push_back is fine, as a
// vector has to accept its own element there.
Stream& V(Probe& p) { return p.streams[0]; }
Stream& A(Probe& p) { return p.streams[1]; }

struct AssessCase {
  const char* what;
  DiscFormat format;
  Probe probe;
  Verdict verdict;
  // The TV system read from the source's rate, or nothing when there is no moving picture or when
  // the rate fits no system.
  std::optional<TvSystem> system;
};
void PrintTo(const AssessCase& c, std::ostream* os) { *os << c.what; }

// Takes the probe by value, lets `change` work on that copy and returns it. The rows therefore
// share no state and each can start from the same ready file.
template <typename F>
Probe With(Probe p, F change) {
  change(p);
  return p;
}

// The VCD file with 240 rows and the given rate. The rate is a fraction because the norm wants
// exactly 30000/1001 or 24000/1001: 30/1 and 24/1 are recognised as Ntsc and Film but still have
// to be converted.
Probe NtscVcd(int rateNum, int rateDen) {
  return With(ReadyVcd(), [=](Probe& p) {
    V(p).height = 240;
    V(p).rateNum = V(p).avgNum = rateNum;
    V(p).rateDen = V(p).avgDen = rateDen;
  });
}

// Stands for what a phone or camera records: wrong container, codec, frame and sound for any disc,
// so that it needs converting whatever its rate is. The rate alone then decides the system, which
// is what the rows vary. Length and bit rates stay those of ReadyVcd.
Probe Phone(int rateNum, int rateDen) {
  return With(ReadyVcd(), [=](Probe& p) {
    p.formatName = "mov,mp4,m4a,3gp,3g2,mj2";
    V(p).codecName = "h264";
    V(p).width = 1280;
    V(p).height = 720;
    V(p).rateNum = V(p).avgNum = rateNum;
    V(p).rateDen = V(p).avgDen = rateDen;
    A(p).codecName = "aac";
    A(p).sampleRate = 48000;
  });
}

constexpr DiscFormat Vcd2 = DiscFormat::Vcd2;
constexpr DiscFormat Vcd11 = DiscFormat::Vcd11;
constexpr DiscFormat Svcd = DiscFormat::Svcd;
constexpr DiscFormat Hq = DiscFormat::Hqvcd;
constexpr auto Pal = TvSystem::Pal;
constexpr auto Ntsc = TvSystem::Ntsc;
constexpr auto Film = TvSystem::Film;

class AssessTest : public ::testing::TestWithParam<AssessCase> {};
// Passes the whole probe through Assess and compares the verdict and the system, then holds the
// reason against the verdict.
TEST_P(AssessTest, Verdict) {
  const AssessCase& c = GetParam();
  const Assessment a = convertjob::Assess(c.probe, c.format);
  EXPECT_EQ(a.verdict, c.verdict);
  EXPECT_EQ(a.system, c.system);
  // Compares two truths: the reason must be empty exactly when the verdict is not Convert. A file
  // to be converted without an explanation fails, and so does a ready or passed-through file that
  // carries one.
  EXPECT_EQ(a.reason.empty(), c.verdict != Verdict::Convert) << a.reason;
}

// The limit is inclusive: 1152000 bit/s is ready, 1152001 is not, and 0, not told, passes. Rates
// near a multiple count for their system: 60 and 59.94 give Ntsc, 50 gives Pal, 18 gives none. The
// average goes first: pal_size_ntsc_rate keeps 25/1 as its average and stays Pal. An average of 27
// fits nothing, so the nominal 30 decides and gives Ntsc.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssessTest,
    ::testing::Values(
        AssessCase{"ready_pal_vcd", Vcd2, ReadyVcd(), Verdict::Ready, Pal},
        AssessCase{"ready_ntsc_vcd", Vcd2, NtscVcd(30000, 1001), Verdict::Ready, Ntsc},
        AssessCase{"ready_film_vcd", Vcd2, NtscVcd(24000, 1001), Verdict::Ready, Film},
        AssessCase{"ready_pal_on_vcd11", Vcd11, ReadyVcd(), Verdict::Ready, Pal},
        AssessCase{"ntsc_at_exactly_30", Vcd2, NtscVcd(30, 1), Verdict::Convert, Ntsc},
        AssessCase{"ntsc_at_exactly_24", Vcd2, NtscVcd(24, 1), Verdict::Convert, Film},
        AssessCase{"pal_size_ntsc_rate", Vcd2,
                   With(ReadyVcd(), [](Probe& p) { V(p).rateNum = 30000, V(p).rateDen = 1001; }), Verdict::Convert,
                   Pal},
        AssessCase{"half_size", Vcd2, With(ReadyVcd(), [](Probe& p) { V(p).width = 176, V(p).height = 144; }),
                   Verdict::Convert, Pal},
        AssessCase{"mpeg2_on_vcd", Vcd2, With(ReadyVcd(), [](Probe& p) { V(p).codecName = "mpeg2video"; }),
                   Verdict::Convert, Pal},
        AssessCase{"transport_stream", Vcd2, With(ReadyVcd(), [](Probe& p) { p.formatName = "mpegts"; }),
                   Verdict::Convert, Pal},
        AssessCase{"elementary_stream", Vcd2, With(ReadyVcd(), [](Probe& p) { p.formatName = "mpegvideo"; }),
                   Verdict::Convert, Pal},
        AssessCase{"video_at_limit", Vcd2, With(ReadyVcd(), [](Probe& p) { V(p).bitRate = 1152000; }), Verdict::Ready,
                   Pal},
        AssessCase{"video_over_limit", Vcd2, With(ReadyVcd(), [](Probe& p) { V(p).bitRate = 1152001; }),
                   Verdict::Convert, Pal},
        AssessCase{"video_rate_unknown", Vcd2, With(ReadyVcd(), [](Probe& p) { V(p).bitRate = 0; }), Verdict::Ready,
                   Pal},
        AssessCase{"no_sound_on_vcd", Vcd2, With(ReadyVcd(), [](Probe& p) { p.streams.pop_back(); }), Verdict::Convert,
                   Pal},
        AssessCase{"two_sounds_on_vcd", Vcd2, With(ReadyVcd(), [](Probe& p) { p.streams.push_back(A(p)); }),
                   Verdict::Convert, Pal},
        AssessCase{"mp3_sound", Vcd2, With(ReadyVcd(), [](Probe& p) { A(p).codecName = "mp3"; }), Verdict::Convert,
                   Pal},
        AssessCase{"ac3_sound", Vcd2, With(ReadyVcd(), [](Probe& p) { A(p).codecName = "ac3"; }), Verdict::Convert,
                   Pal},
        AssessCase{"sound_48k", Vcd2, With(ReadyVcd(), [](Probe& p) { A(p).sampleRate = 48000; }), Verdict::Convert,
                   Pal},
        AssessCase{"sound_192k_on_vcd", Vcd2, With(ReadyVcd(), [](Probe& p) { A(p).bitRate = 192000; }),
                   Verdict::Convert, Pal},
        AssessCase{"sound_mono_224k", Vcd2, With(ReadyVcd(), [](Probe& p) { A(p).channels = 1; }), Verdict::Ready, Pal},
        AssessCase{"subtitles_on_vcd", Vcd2,
                   With(ReadyVcd(),
                        [](Probe& p) {
                          // The first two members of Stream are the codec type and the codec name;
                          // the rest keep their defaults. A further stream of any kind is enough
                          // to make a VCD file need converting, even when picture and sound are
                          // right.
                          p.streams.push_back(Stream{"subtitle", "dvd_subtitle"});
                        }),
                   Verdict::Convert, Pal},
        AssessCase{"data_stream", Svcd,
                   With(ReadySvcd(),
                        [](Probe& p) {
                          // The same rule on SVCD, with a stream that is neither picture, sound
                          // nor subtitle.
                          p.streams.push_back(Stream{"data", "bin_data"});
                        }),
                   Verdict::Convert, Pal},
        AssessCase{"two_videos", Vcd2, With(ReadyVcd(), [](Probe& p) { p.streams.push_back(V(p)); }), Verdict::Convert,
                   Pal},
        AssessCase{"ready_svcd", Svcd, ReadySvcd(), Verdict::Ready, Pal},
        AssessCase{"ready_svcd_as_hqvcd", Hq, ReadySvcd(), Verdict::Ready, Pal},
        AssessCase{"ready_ntsc_svcd", Svcd,
                   With(ReadySvcd(), [](Probe& p) { V(p).height = 480, V(p).rateNum = 30000, V(p).rateDen = 1001; }),
                   Verdict::Ready, Ntsc},
        AssessCase{"film_svcd", Svcd,
                   With(ReadySvcd(),
                        [](Probe& p) {
                          // Sets both rates, unlike the row before it: the verdict here is
                          // Convert, and then the system comes from the average. Film is
                          // recognised in the source although SVCD has no film rate; TargetFor
                          // turns it into Ntsc afterwards.
                          V(p).height = 480, V(p).rateNum = V(p).avgNum = 24000, V(p).rateDen = V(p).avgDen = 1001;
                        }),
                   Verdict::Convert, Film},
        AssessCase{"svcd_without_sound", Svcd, With(ReadySvcd(), [](Probe& p) { p.streams.pop_back(); }),
                   Verdict::Ready, Pal},
        AssessCase{"svcd_over_limit", Svcd, With(ReadySvcd(), [](Probe& p) { V(p).bitRate = 2600001; }),
                   Verdict::Convert, Pal},
        AssessCase{"svcd_sound_384k", Svcd, With(ReadySvcd(), [](Probe& p) { A(p).bitRate = 384000; }), Verdict::Ready,
                   Pal},
        AssessCase{"svcd_sound_448k", Svcd, With(ReadySvcd(), [](Probe& p) { A(p).bitRate = 448000; }),
                   Verdict::Convert, Pal},
        AssessCase{"vcd_file_on_svcd", Svcd, ReadyVcd(), Verdict::Convert, Pal},
        AssessCase{"svcd_file_on_vcd", Vcd2, ReadySvcd(), Verdict::Convert, Pal},
        AssessCase{"phone_30", Vcd2, Phone(30, 1), Verdict::Convert, Ntsc},
        AssessCase{"phone_2997", Vcd2, Phone(30000, 1001), Verdict::Convert, Ntsc},
        AssessCase{"camera_60", Vcd2, Phone(60, 1), Verdict::Convert, Ntsc},
        AssessCase{"camera_5994", Svcd, Phone(60000, 1001), Verdict::Convert, Ntsc},
        AssessCase{"camera_50", Vcd2, Phone(50, 1), Verdict::Convert, Pal},
        AssessCase{"film_23976", Vcd2, Phone(24000, 1001), Verdict::Convert, Film},
        AssessCase{"odd_rate", Vcd2, Phone(18, 1), Verdict::Convert, std::nullopt},
        AssessCase{"vfr_falls_back_to_nominal", Vcd2,
                   With(Phone(30, 1), [](Probe& p) { V(p).avgNum = 27, V(p).avgDen = 1; }), Verdict::Convert, Ntsc},
        AssessCase{"sound_only", Vcd2, With(Phone(30, 1), [](Probe& p) { p.streams.erase(p.streams.begin()); }),
                   Verdict::Convert, std::nullopt},
        AssessCase{"sound_only_mp2_in_mpeg", Vcd2,
                   With(ReadyVcd(), [](Probe& p) { p.streams.erase(p.streams.begin()); }), Verdict::Convert,
                   std::nullopt},
        AssessCase{"sound_with_cover", Svcd, With(Phone(30, 1), [](Probe& p) { V(p).attachedPicture = true; }),
                   Verdict::Convert, std::nullopt},
        AssessCase{"cover_only", Vcd2,
                   With(Phone(30, 1),
                        [](Probe& p) {
                          // A cover does not count as a picture, and the next line takes the sound
                          // away. Nothing is left to put on a disc, so the file is passed through
                          // instead of being converted to a still.
                          V(p).attachedPicture = true;
                          p.streams.pop_back();
                        }),
                   Verdict::PassThrough, std::nullopt},
        AssessCase{"unreadable", Vcd2, With(ReadyVcd(), [](Probe& p) { p.readable = false; }), Verdict::PassThrough,
                   std::nullopt},
        AssessCase{"readable_without_streams", Vcd2, With(ReadyVcd(), [](Probe& p) { p.streams.clear(); }),
                   Verdict::PassThrough, std::nullopt}),
    [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ system and frame

Assessment Of(Verdict verdict, std::optional<TvSystem> system) { return Assessment{verdict, "", system}; }

struct ChooseCase {
  const char* what;
  // In the order in which the files were added; the order decides between sources that would all
  // have to be converted.
  std::vector<Assessment> inputs;
  TvSystem expected;
};
void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.what; }

class ChooseSystemTest : public ::testing::TestWithParam<ChooseCase> {};
// Only verdict and system of each assessment matter here; Of leaves the reason empty.
TEST_P(ChooseSystemTest, System) { EXPECT_EQ(convertjob::ChooseSystem(GetParam().inputs), GetParam().expected); }

// A ready file has the first say, wherever it stands: with Ntsc to convert, Pal ready and Ntsc to
// convert the answer is Pal, since that file goes on the disc unchanged and the others can follow
// it. Without one the first file to convert that has a system decides, so a nullopt is stepped
// over. Files that are passed through or have no video do not vote, and with no votes the answer
// is Pal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseSystemTest,
    ::testing::Values(
        ChooseCase{"nothing_gives_pal", {}, Pal},
        ChooseCase{"first_source", {Of(Verdict::Convert, Ntsc), Of(Verdict::Convert, Pal)}, Ntsc},
        ChooseCase{"source_without_rate_skipped",
                   {Of(Verdict::Convert, std::nullopt), Of(Verdict::Convert, Film)},
                   Film},
        ChooseCase{"ready_file_decides",
                   {Of(Verdict::Convert, Ntsc), Of(Verdict::Ready, Pal), Of(Verdict::Convert, Ntsc)},
                   Pal},
        ChooseCase{"passthrough_ignored", {Of(Verdict::PassThrough, Ntsc), Of(Verdict::Convert, Pal)}, Pal},
        ChooseCase{"sound_only_ignored", {Of(Verdict::NoVideo, Ntsc)}, Pal}),
    [](const auto& c) { return std::string(c.param.what); });

struct TargetCase {
  const char* what;
  DiscFormat format;
  TvSystem system;
  // What the target ends up with. It differs from the system asked for on SVCD, where Film comes
  // out as Ntsc.
  TvSystem resulting;
  int width, height;
  // As ffmpeg takes it, a whole number or a fraction. The same text goes into -r and into the fps
  // filter.
  const char* rate;
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.what; }

class TargetTest : public ::testing::TestWithParam<TargetCase> {};
// Checks the target twice: against the row, and by building a probe of just that frame and rate
// and asking Assess about it. If someone changes the frame in TargetFor but not the rules in
// Assess, a converted file would be judged as needing conversion again, and the second half fails.
TEST_P(TargetTest, Frame) {
  const TargetCase& c = GetParam();
  const convertjob::Target t = convertjob::TargetFor(c.format, c.system);
  EXPECT_EQ(t.format, c.format);
  EXPECT_EQ(t.system, c.resulting);
  EXPECT_EQ(t.width, c.width);
  EXPECT_EQ(t.height, c.height);
  EXPECT_EQ(t.rate, c.rate);
  // What it gives must be what Assess passes: a file of that frame is ready.
  Probe p = ReadyVcd();
  // The codec follows from the format as in ConvertCommandLine: MPEG-2 for SVCD and HQVCD, MPEG-1
  // for the two VCD versions.
  V(p).codecName = c.format == Svcd || c.format == Hq ? "mpeg2video" : "mpeg1video";
  V(p).width = t.width;
  V(p).height = t.height;
  // "30000/1001" is cut at position 5 into 30000 and 1001. "25" has no slash: find gives npos,
  // substr(0, npos) is the whole text, and the denominator is 1. The average rate stays at
  // ReadyVcd's 25/1, which does no harm because readiness goes by the nominal one.
  const size_t slash = t.rate.find('/');
  V(p).rateNum = std::stoi(t.rate.substr(0, slash));
  V(p).rateDen = slash == std::string::npos ? 1 : std::stoi(t.rate.substr(slash + 1));
  // 0 is "not told", which passes the limit of each format, so the verdict rests on codec, frame
  // and rate.
  V(p).bitRate = 0;
  EXPECT_EQ(convertjob::Assess(p, c.format).verdict, Verdict::Ready);
}

// HQVCD shares SVCD's frame, and the film rows keep the 240 rows of NTSC and change only the rate.
// A film source on SVCD is expected with 480 rows at 30000/1001.
INSTANTIATE_TEST_SUITE_P(Cases, TargetTest,
                         ::testing::Values(TargetCase{"vcd_pal", Vcd2, Pal, Pal, 352, 288, "25"},
                                           TargetCase{"vcd_ntsc", Vcd2, Ntsc, Ntsc, 352, 240, "30000/1001"},
                                           TargetCase{"vcd_film", Vcd2, Film, Film, 352, 240, "24000/1001"},
                                           TargetCase{"vcd11_pal_stays_pal", Vcd11, Pal, Pal, 352, 288, "25"},
                                           TargetCase{"vcd11_film", Vcd11, Film, Film, 352, 240, "24000/1001"},
                                           TargetCase{"svcd_pal", Svcd, Pal, Pal, 480, 576, "25"},
                                           TargetCase{"svcd_ntsc", Svcd, Ntsc, Ntsc, 480, 480, "30000/1001"},
                                           TargetCase{"svcd_film_becomes_ntsc", Svcd, Film, Ntsc, 480, 480,
                                                      "30000/1001"},
                                           TargetCase{"hqvcd_pal", Hq, Pal, Pal, 480, 576, "25"}),
                         [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ names

struct NameCase {
  const char* what;
  PathRules rules;
  const char* source;
  // Put in front of the name as it is, so it either ends in a separator or is empty. No separator
  // is added: "/tmp/out/" and "phone" give "/tmp/out/phone.vcd.mpg".
  const char* folder;
  // Only chooses between ".vcd.mpg" and ".svcd.mpg"; both VCD versions share the first, HQVCD and
  // SVCD the second.
  DiscFormat format;
  const char* expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

constexpr PathRules W = PathRules::Windows;
constexpr PathRules P = PathRules::Posix;

class ConvertedPathTest : public ::testing::TestWithParam<NameCase> {};
// Runs without a name check, so the bytes of the name are expected back unchanged, among them
// quotes, blanks and UTF-8. The temporary name is the final one with ".part" behind it, which puts
// both in the same folder.
TEST_P(ConvertedPathTest, Path) {
  const NameCase& c = GetParam();
  const std::string path = convertjob::ConvertedPath(c.source, c.folder, c.format, c.rules);
  EXPECT_EQ(path, c.expected);
  EXPECT_EQ(convertjob::TemporaryPath(path), path + ".part");
}

// The extension is what follows the last dot of the name: "trip.2024.mkv" keeps "trip.2024". A dot
// in a folder does not count, nor does one at the start of the name, so ".clip" stays whole. The
// rules decide what separates folders: a backslash is an ordinary character under Posix and a
// separator under Windows, where the colon of "C:phone.mp4" ends the folder as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertedPathTest,
    ::testing::Values(
        NameCase{"posix_vcd", P, "/home/ann/phone.mp4", "/tmp/out/", Vcd2, "/tmp/out/phone.vcd.mpg"},
        NameCase{"posix_vcd11", P, "/home/ann/phone.mp4", "/tmp/out/", Vcd11, "/tmp/out/phone.vcd.mpg"},
        NameCase{"posix_svcd", P, "/home/ann/phone.mp4", "/tmp/out/", Svcd, "/tmp/out/phone.svcd.mpg"},
        NameCase{"posix_hqvcd", P, "phone.mov", "", Hq, "phone.svcd.mpg"},
        NameCase{"posix_last_dot_only", P, "/v/trip.2024.mkv", "/o/", Vcd2, "/o/trip.2024.vcd.mpg"},
        NameCase{"posix_dot_in_folder", P, "/v.d/clip", "/o/", Vcd2, "/o/clip.vcd.mpg"},
        NameCase{"posix_hidden_name", P, "/v/.clip", "/o/", Vcd2, "/o/.clip.vcd.mpg"},
        NameCase{"posix_backslash_is_a_name", P, R"(/v/a\b.mp4)", "/o/", Vcd2, R"(/o/a\b.vcd.mpg)"},
        NameCase{"posix_hostile", P, "/v/-Grüße \"x\" it's.mp4", "/o/", Vcd2, "/o/-Grüße \"x\" it's.vcd.mpg"},
        NameCase{"windows_backslash", W, R"(C:\Clips\phone.MP4)", R"(D:\Out\)", Vcd2, R"(D:\Out\phone.vcd.mpg)"},
        NameCase{"windows_slash", W, "C:/Clips/phone.mp4", R"(D:\Out\)", Svcd, R"(D:\Out\phone.svcd.mpg)"},
        NameCase{"windows_drive_only", W, "C:phone.mp4", "", Vcd2, "phone.vcd.mpg"},
        NameCase{"windows_dot_in_folder", W, R"(C:\a.b\clip)", "", Vcd2, "clip.vcd.mpg"}),
    [](const auto& c) { return std::string(c.param.what); });

// Names for the tools that read their command line in a code page: checks
// standing in for the system's.
bool Latin1(char32_t c) { return c <= 0xFF; }  // code page 1252, near enough
// A stricter check than Latin1, to show that the replacement follows the check it is given: ü is
// U+00FC, which Latin1 lets through and this one does not.
bool Ascii(char32_t c) { return c < 0x80; }

struct PassableCase {
  const char* what;
  // Asked about whole code points, not bytes. The functions are plain, so a pointer is enough to
  // keep them in a table.
  bool (*passes)(char32_t);  // nullptr: an empty check
  std::string name;
  std::string expected;
};
void PrintTo(const PassableCase& c, std::ostream* os) { *os << c.what; }

class PassableNameTest : public ::testing::TestWithParam<PassableCase> {};
TEST_P(PassableNameTest, Name) {
  const PassableCase& c = GetParam();
  // A null pointer stands for a default-constructed NameCheck, which has to leave the name as it
  // is, invalid bytes included. The two branches name the type so that a null function is never
  // wrapped as if it were a check.
  const convertjob::NameCheck check = c.passes ? convertjob::NameCheck(c.passes) : convertjob::NameCheck();
  EXPECT_EQ(convertjob::PassableName(c.name, check), c.expected);
}

// A valid character that fails the check becomes one underscore however many bytes it has: the
// emoji's four bytes give "_". Bytes that are no valid UTF-8 become one underscore each: C0 AF
// gives two, an encoded surrogate three, F4 90 80 80 four, a character cut after two bytes two. An
// accent of its own, U+0301, is replaced without the letter before it. "a\xff" and "b" are
// separate literals because b is a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassableNameTest,
    ::testing::Values(PassableCase{"ascii_unchanged", Latin1, "IMG_0001 (copy) it's \"x\"",
                                   "IMG_0001 (copy) it's \"x\""},
                      PassableCase{"latin1_kept", Latin1, "Gr\u00fc\u00dfe caf\u00e9", "Gr\u00fc\u00dfe caf\u00e9"},
                      PassableCase{"vietnamese", Latin1, "\u0110\u00e1m c\u01b0\u1edbi \u1ec7", "_\u00e1m c__i _"},
                      PassableCase{"emoji_is_one_character", Latin1, "party \U0001F600!", "party _!"},
                      PassableCase{"cjk", Latin1, "\u65e5\u672c\u8a9e 2024", "___ 2024"},
                      PassableCase{"combining_accent_alone", Latin1, "cafe\u0301", "cafe_"},
                      PassableCase{"ascii_check_takes_latin1_out", Ascii, "Gr\u00fc\u00dfe", "Gr__e"},
                      PassableCase{"invalid_byte", Latin1,
                                   "a\xff"
                                   "b",
                                   "a_b"},
                      PassableCase{"overlong_slash", Latin1,
                                   "a\xc0\xaf"
                                   "b",
                                   "a__b"},
                      PassableCase{"encoded_surrogate", Latin1, "a\xed\xa0\x80", "a___"},
                      PassableCase{"cut_short", Latin1, "a\xe6\x97", "a__"},
                      PassableCase{"beyond_unicode", Latin1, "\xf4\x90\x80\x80", "____"},
                      PassableCase{"every_character_passes_keeps_bytes", convertjob::EveryCharacterPasses,
                                   "\u0110\u00e1m \U0001F600 \xff\xc0", "\u0110\u00e1m \U0001F600 \xff\xc0"},
                      PassableCase{"empty_check_keeps_bytes", nullptr, "\u65e5\U0001F600\xff", "\u65e5\U0001F600\xff"}),
    [](const auto& c) { return std::string(c.param.what); });

// The same cases as the names above, with the code page's check.
using PassablePathCase = NameCase;

// Only the name taken from the source changes; the folder is the user's
// and stays as it is.
class PassablePathTest : public ::testing::TestWithParam<PassablePathCase> {};
// Differs from ConvertedPathTest by the fifth argument, the name check.
TEST_P(PassablePathTest, Path) {
  const PassablePathCase& c = GetParam();
  EXPECT_EQ(convertjob::ConvertedPath(c.source, c.folder, c.format, c.rules, Latin1), c.expected);
}

// The extension goes before the check is applied: "clip.日本" gives "clip" and not "clip.__" with
// something behind it. The leading dot of a hidden name stays and only the characters after it are
// replaced. In the first row the folder keeps the same letter Đ that turns into an underscore in
// the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassablePathTest,
    ::testing::Values(PassablePathCase{"windows_folder_kept", W, "C:\\Clips\\\u0110\u00e1m c\u01b0\u1edbi \u1ec7.mp4",
                                       "D:\\\u0110\u0129a\\", Vcd2, "D:\\\u0110\u0129a\\_\u00e1m c__i _.vcd.mpg"},
                      PassablePathCase{"posix_svcd_emoji", P, "/v/\U0001F600.mov", "/o/", Svcd, "/o/_.svcd.mpg"},
                      PassablePathCase{"hidden_name", P, "/v/.\u65e5\u8a18", "/o/", Vcd2, "/o/.__.vcd.mpg"},
                      PassablePathCase{"extension_dropped_first", P, "/v/clip.\u65e5\u672c", "", Vcd11, "clip.vcd.mpg"},
                      PassablePathCase{"plain_name_as_before", W, "C:\\Clips\\phone.MP4", "", Hq, "phone.svcd.mpg"}),
    [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ command lines

std::string ArgAfter(const std::vector<std::string>& args, const std::string& option) {
  // Stops one short of the end, so an option that is the last argument has no value and counts as
  // missing. Writing i + 1 < size also keeps an empty list from underflowing. The first match
  // wins: -map gives the picture's map, -i the first input, and -f the format of an input if one
  // has it.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == option) return args[i + 1];
  // A text that no command line holds as a value. A failure then names the option, and a test can
  // demand that an option is absent by comparing with this text, as ConvertLineTest does for
  // -seq_disp_ext.
  return "(missing " + option + ")";
}

// Compares whole arguments, so "-shortest" does not match "+shortest", and a word inside a filter
// chain is not counted.
int Count(const std::vector<std::string>& args, const std::string& word) {
  return static_cast<int>(std::count(args.begin(), args.end(), word));
}

struct PathCase {
  const char* what;
  const char* path;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

// Both tests below run on the same paths, the one for ffprobe and the one for ffmpeg.
class HostilePathTest : public ::testing::TestWithParam<PathCase> {};

// Splits the finished command line back into arguments and looks for the path in one piece. That
// tests the quoting by its effect, whatever form of quoting the command line uses.
TEST_P(HostilePathTest, ProbeGetsThePathAsOneFileArgument) {
  const std::vector<std::string> args = runner::SplitCommandLine(convertjob::ProbeCommandLine(GetParam().path));
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args[0], convertjob::kProbeTool);
  EXPECT_EQ(ArgAfter(args, "-v"), "error");
  EXPECT_EQ(ArgAfter(args, "-of"), "flat");
  // The "file:" in front keeps the path from being read as anything else: "-y.mp4" no longer
  // begins with a dash, and "concat:..." no longer begins with a protocol that ffmpeg would open.
  EXPECT_EQ(ArgAfter(args, "-i"), std::string("file:") + GetParam().path);
  // The path must also be the last argument. If a blank or quote broke it apart, the rest of it
  // would stand here.
  EXPECT_EQ(args.back(), std::string("file:") + GetParam().path);
  // ffprobe prints only the entries asked for, so a key that drops out of this list leaves its
  // field in the Probe at the default without any error. The words are searched within the one
  // long value.
  const std::string entries = ArgAfter(args, "-show_entries");
  for (const char* wanted :
       {"format_name", "duration", "codec_type", "sample_aspect_ratio", "r_frame_rate", "avg_frame_rate",
        "stream_tags=rotate", "stream_side_data=rotation", "attached_pic", "pix_fmt", "color_space", "color_transfer",
        "color_primaries", "color_range", "field_order"})
    EXPECT_NE(entries.find(wanted), std::string::npos) << wanted;
}

// Here two paths are quoted, and the second one has an ending after the odd characters, so a quote
// or backslash stands in the middle as well as at the end of a path.
TEST_P(HostilePathTest, ConvertGetsBothPathsAsOneArgumentEach) {
  const std::string out = std::string(GetParam().path) + ".vcd.mpg.part";
  const std::vector<std::string> args = runner::SplitCommandLine(
      convertjob::ConvertCommandLine(GetParam().path, out, Phone(30, 1), convertjob::TargetFor(Vcd2, Ntsc)));
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(ArgAfter(args, "-i"), std::string("file:") + GetParam().path);
  EXPECT_EQ(args.back(), "file:" + out);
  // The temporary name ends in ".part", from which ffmpeg cannot tell the container, so the format
  // has to be named. As an output option it counts for the file that follows it, hence the check
  // by position.
  EXPECT_EQ(args[args.size() - 2], "vcd") << "-f vcd right before the output";
}

// The backslash rows matter where the command line is one string: in Windows quoting a backslash
// before a quote escapes it, so the last one of "C:\v\odd\" would swallow the closing quote unless
// it is doubled. The other rows bring a leading dash, blanks, both kinds of quotes, a protocol
// name and UTF-8.
INSTANTIATE_TEST_SUITE_P(Cases, HostilePathTest,
                         ::testing::Values(PathCase{"plain", "/v/phone.mp4"}, PathCase{"leading_dash", "-y.mp4"},
                                           PathCase{"blanks", "/v/my trip .mp4"},
                                           PathCase{"quotes", R"(/v/a "quoted" it's.mp4)"},
                                           PathCase{"trailing_backslash", R"(C:\v\odd\)"},
                                           PathCase{"backslash_quote", R"(C:\v\a\"b.mp4)"},
                                           PathCase{"protocol_like", "concat:/etc/passwd|x.mp4"},
                                           PathCase{"non_ascii", "/v/Grüße 日本.mp4"}),
                         [](const auto& c) { return std::string(c.param.what); });

// Holds what differs between the rows. The remaining arguments follow from the format, and the
// test works them out itself.
struct LineCase {
  const char* what;
  Probe probe;
  DiscFormat format;
  TvSystem system;
  const char* target;    // -target's value
  const char* filter;    // -vf's value
  bool silence;          // the silent track is added
  const char* videoMap;  // -map of the picture
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

// Sets the stored frame, the shape of a pixel and the turn in degrees. A pixel aspect of 0/0 means
// not told and is treated as square: the film row with 1920x1080 is fitted as 16:9.
Probe Sized(Probe p, int w, int h, int sarNum, int sarDen, int rotation) {
  V(p).width = w;
  V(p).height = h;
  V(p).sarNum = sarNum;
  V(p).sarDen = sarDen;
  V(p).rotation = rotation;
  return p;
}

class ConvertLineTest : public ::testing::TestWithParam<LineCase> {};
// Checks the arguments one by one and not the line as a whole, so that a new option does not break
// each row. The filter chain is compared in full, since the order of its steps changes the
// picture.
TEST_P(ConvertLineTest, Arguments) {
  const LineCase& c = GetParam();
  const convertjob::Target target = convertjob::TargetFor(c.format, c.system);
  const std::vector<std::string> args =
      runner::SplitCommandLine(convertjob::ConvertCommandLine("/v/in.mp4", "/o/in.vcd.mpg.part", c.probe, target));
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args[0], convertjob::kConvertTool);
  // Each of these exactly once. Without -nostdin ffmpeg would read commands from its standard
  // input, and without -y it would ask before it overwrites a file, which nobody would answer.
  for (const char* flag : {"-nostdin", "-hide_banner", "-nostats", "-y"}) EXPECT_EQ(Count(args, flag), 1) << flag;
  EXPECT_EQ(ArgAfter(args, "-v"), "error");
  // Sends the key=value blocks that ProgressReader understands to the standard output.
  EXPECT_EQ(ArgAfter(args, "-progress"), "pipe:1");
  EXPECT_EQ(ArgAfter(args, "-target"), c.target);
  EXPECT_EQ(ArgAfter(args, "-vf"), c.filter);
  // Without a length apad adds silence for ever. The sound can then never be the shorter stream,
  // and -shortest ends the track where the picture ends.
  EXPECT_EQ(ArgAfter(args, "-af"), "aresample=async=1:first_pts=0,apad");
  EXPECT_EQ(ArgAfter(args, "-r"), target.rate);
  EXPECT_EQ(ArgAfter(args, "-fps_mode"), "cfr");
  EXPECT_EQ(ArgAfter(args, "-map"), c.videoMap);
  // The silent track is a second input made by lavfi, and the sound is then mapped from it as
  // 1:a:0. With a sound track in the source, both the input and its map have to be absent.
  EXPECT_EQ(Count(args, "anullsrc=r=44100:cl=stereo"), c.silence ? 1 : 0);
  EXPECT_EQ(Count(args, "-shortest"), 1);
  EXPECT_EQ(ArgAfter(args, "-fflags"), "+shortest");
  // ffmpeg counts this in microseconds, so 100M is 100 seconds. It bounds how far the muxer lets
  // one stream run ahead while it waits for another.
  EXPECT_EQ(ArgAfter(args, "-max_interleave_delta"), "100M");
  EXPECT_EQ(Count(args, "1:a:0"), c.silence ? 1 : 0);
  EXPECT_EQ(ArgAfter(args, "-c:a"), "mp2");
  EXPECT_EQ(ArgAfter(args, "-ar"), "44100");
  EXPECT_EQ(ArgAfter(args, "-ac"), "2");
  EXPECT_EQ(ArgAfter(args, "-b:a"), "224k");
  const bool svcd = c.format == Svcd || c.format == Hq;
  EXPECT_EQ(ArgAfter(args, "-c:v"), svcd ? "mpeg2video" : "mpeg1video");
  // Both rates lie within what Assess accepts, 1150000 against 1152000 for VCD, so a result of
  // this command passes as ready.
  EXPECT_EQ(ArgAfter(args, "-maxrate"), svcd ? "2516k" : "1150k");
  // In bits: 327680 is 40 KiB and 1835008 is 224 KiB.
  EXPECT_EQ(ArgAfter(args, "-bufsize"), svcd ? "1835008" : "327680");
  // ArgAfter finds the first -f. With the silent track this belongs to the lavfi input, which
  // stands before the output; the next line therefore checks the output's format by its position.
  EXPECT_EQ(ArgAfter(args, "-f"), c.silence ? "lavfi" : (svcd ? "svcd" : "vcd"));
  EXPECT_EQ(args[args.size() - 2], svcd ? "svcd" : "vcd");
  EXPECT_EQ(Count(args, "-scan_offset"), svcd ? 1 : 0);
  // MPEG-2 would carry the source's colour description; the picture is BT.601.
  EXPECT_EQ(ArgAfter(args, "-seq_disp_ext"), svcd ? "never" : "(missing -seq_disp_ext)");
}

// Relies on the sound being the last stream, so it must not be used on a probe to which something
// was added behind it.
Probe NoSound(Probe p) {
  p.streams.pop_back();
  return p;
}

// The colour description and field order of the picture, as ffprobe names them.
Probe Described(Probe p, const char* pixFmt, const char* space, const char* transfer, const char* primaries,
                const char* range, const char* fieldOrder) {
  // The names are taken as ParseProbe would leave them, with an empty string for what the file
  // does not tell.
  V(p).pixFmt = pixFmt;
  V(p).colorSpace = space;
  V(p).colorTransfer = transfer;
  V(p).colorPrimaries = primaries;
  V(p).colorRange = range;
  V(p).fieldOrder = fieldOrder;
  return p;
}

// Replaces the codec's name alone. Frame, rate and colours stay, so a row says first what the
// picture looks like and then what it was coded with.
Probe Codec(Probe p, const char* codec) {
  V(p).codecName = codec;
  return p;
}

// A string literal, to be glued between two others by the compiler. It begins with a colon because
// it goes on with the options of the zscale before it, and ends without a comma because the next
// literal brings one. The steps: linear light in floating-point RGB, BT.709 primaries,
// tone-mapping, then the BT.709 curve, the BT.601 matrix and limited range. Tone-mapping needs
// linear values, so it cannot move before the first step.
#define TONE_MAP_TO_601                                                      \
  ":t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=hable:desat=0," \
  "zscale=t=bt709:m=smpte170m:r=tv,format=yuv420p"

// The chain runs: fields, frame rate, size, colours, black borders, display aspect, pixel format.
// The size is worked out from the shown picture, then centred: 16:9 on PAL VCD gives 288 * (4/3) /
// (16/9) = 216 rows and (288 - 216) / 2 = 36 above. DV's 720x480 in 8:9 pixels is 5760:4320 = 4:3
// and fills the frame. With an unknown size the fitting is left to ffmpeg's own expressions.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertLineTest,
    ::testing::Values(
        // 16:9 into NTSC VCD: full width, 240 * (4/3) / (16/9) = 180 rows, 30 black rows above and below.
        LineCase{"wide_ntsc_vcd", Sized(Phone(30, 1), 1280, 720, 1, 1, 0), Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=352:180,scale=in_color_matrix=bt709:out_color_matrix=bt601:out_range=tv,pad=352:240:0:30:"
                 "black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"wide_pal_vcd", Sized(Phone(25, 1), 1920, 1080, 1, 1, 0), Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:216,scale=in_color_matrix=bt709:out_color_matrix=bt601:out_range=tv,pad=352:288:0:"
                 "36:"
                 "black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // Portrait from a rotated landscape recording: 720x1280 shown, 352 * (9/16) / (4/3) = 148.5 -> 148 columns.
        LineCase{"rotated_90", Sized(Phone(30, 1), 1280, 720, 1, 1, 90), Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=148:240,scale=in_color_matrix=bt709:out_color_matrix=bt601:out_range=tv,pad=352:240:102:0:"
                 "black,"
                 "setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"rotated_minus_90", Sized(Phone(30, 1), 1280, 720, 1, 1, -90), Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=148:240,scale=in_color_matrix=bt709:out_color_matrix=bt601:out_range=tv,pad=352:240:102:0:"
                 "black,"
                 "setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"upside_down_stays_wide", Sized(Phone(30, 1), 1280, 720, 1, 1, 180), Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=352:180,scale=in_color_matrix=bt709:out_color_matrix=bt601:out_range=tv,pad=352:240:0:30:"
                 "black,"
                 "setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // 720x576 with 64:45 pixels is 16:9 on screen; as plain pixels it would pass for 5:4.
        LineCase{"anamorphic_pal_dvd", Sized(Phone(25, 1), 720, 576, 64, 45, 0), Svcd, Pal, "pal-svcd",
                 "fps=25,scale=480:432,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,pad=480:576:0:"
                 "72:"
                 "black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"four_three_fills", Sized(Phone(25, 1), 640, 480, 1, 1, 0), Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:288,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,pad=352:288:0:0:"
                 "black,"
                 "setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"film", Sized(Phone(24000, 1001), 1920, 1080, 0, 0, 0), Vcd2, Film, "film-vcd",
                 "fps=24000/"
                 "1001,scale=352:180,scale=in_color_matrix=bt709:out_color_matrix=bt601:out_range=tv,pad=352:240:0:30:"
                 "black,"
                 "setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"svcd_ntsc", Sized(Phone(30, 1), 1280, 720, 1, 1, 0), Svcd, Ntsc, "ntsc-svcd",
                 "fps=30000/"
                 "1001,scale=480:360,scale=in_color_matrix=bt709:out_color_matrix=bt601:out_range=tv,pad=480:480:0:60:"
                 "black,"
                 "setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"size_unknown", Sized(Phone(30, 1), 0, 0, 1, 1, 0), Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=352:240:force_original_aspect_ratio=decrease:force_divisible_by=2,scale=in_color_matrix="
                 "bt601:"
                 "out_color_matrix=bt601:out_range=tv,"
                 "pad=352:240:(ow-iw)/2:(oh-ih)/2:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"no_sound_gets_silence", NoSound(Sized(Phone(30, 1), 640, 480, 1, 1, 0)), Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=352:240,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,pad=352:240:0:0:"
                 "black,"
                 "setdar=4/3,format=yuv420p",
                 true, "0:v:0"},
        LineCase{"cover_before_the_video",
                 With(Sized(Phone(30, 1), 640, 480, 1, 1, 0),
                      [](Probe& p) {
                        // The third and fourth members are width and height. A frame of 64x64
                        // would give a visibly different scale, so the row also fails if the cover
                        // is fitted instead of the video.
                        Stream cover{"video", "mjpeg", 64, 64};
                        cover.attachedPicture = true;
                        // Put in front, so the real picture becomes the second video stream.
                        // ffmpeg counts a cover among the video streams, and the map therefore has
                        // to be 0:v:1.
                        p.streams.insert(p.streams.begin(), cover);
                      }),
                 Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=352:240,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,pad=352:240:0:0:"
                 "black,setdar=4/3,format=yuv420p",
                 false, "0:v:1"},
        // The families of pictures: their colours and fields.
        LineCase{"sdr_bt709_tagged",
                 Described(Sized(Phone(25, 1), 1920, 1080, 1, 1, 0), "yuv420p", "bt709", "bt709", "bt709", "tv",
                           "progressive"),
                 Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:216,scale=in_color_matrix=bt709:out_color_matrix=bt601:in_range=tv:out_range=tv,pad="
                 "352:"
                 "288:0:36:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"sd_bt601_tagged",
                 Described(Sized(Phone(25, 1), 720, 576, 16, 15, 0), "yuv420p", "bt470bg", "bt709", "bt470bg", "tv",
                           "progressive"),
                 Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:288,scale=in_color_matrix=bt601:out_color_matrix=bt601:in_range=tv:out_range=tv,pad="
                 "352:"
                 "288:0:0:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // The file's matrix wins over the size's guess.
        LineCase{"bt601_tagged_at_hd_size",
                 Described(Sized(Phone(30, 1), 1920, 1080, 1, 1, 0), "yuv420p", "smpte170m", "", "", "", ""), Vcd2,
                 Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=352:180,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,pad=352:240:"
                 "0:30:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // Untagged: 1280 wide or more than 576 rows is HD (BT.709), else SD (BT.601).
        LineCase{"untagged_720_rows_is_hd", Sized(Phone(30, 1), 960, 720, 1, 1, 0), Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=352:240,scale=in_color_matrix=bt709:out_color_matrix=bt601:out_range=tv,pad=352:240:"
                 "0:0:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"untagged_1024x576_is_sd", Sized(Phone(25, 1), 1024, 576, 1, 1, 0), Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:216,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,pad=352:288:0:"
                 "36:"
                 "black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // Camera MJPEG: full-range samples brought into 16-235.
        LineCase{
            "full_range_mjpeg",
            Described(Codec(Sized(Phone(30, 1), 640, 480, 1, 1, 0), "mjpeg"), "yuvj422p", "bt470bg", "", "", "pc", ""),
            Vcd2, Ntsc, "ntsc-vcd",
            "fps=30000/1001,scale=352:240,scale=in_color_matrix=bt601:out_color_matrix=bt601:in_range=pc:out_range=tv,"
            "pad=352:240:0:0:black,setdar=4/3,format=yuv420p",
            false, "0:v:0"},
        LineCase{"jpeg_samples_without_range",
                 Described(Codec(Sized(Phone(30, 1), 640, 480, 1, 1, 0), "mjpeg"), "yuvj420p", "", "", "", "", ""),
                 Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/"
                 "1001,scale=352:240,scale=in_color_matrix=bt601:out_color_matrix=bt601:in_range=pc:out_range=tv,"
                 "pad=352:240:0:0:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // ProRes and other 10-bit SDR: only the matrix, no tone-mapping.
        LineCase{"ten_bit_sdr",
                 Described(Codec(Sized(Phone(25, 1), 1920, 1080, 1, 1, 0), "prores"), "yuv422p10le", "bt709", "bt709",
                           "bt709", "tv", "progressive"),
                 Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:216,scale=in_color_matrix=bt709:out_color_matrix=bt601:in_range=tv:out_range=tv,pad="
                 "352:"
                 "288:0:36:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // iPhone HDR: HLG, BT.2020, 10-bit, upright.
        LineCase{"hlg_ten_bit_upright",
                 Described(Codec(Sized(Phone(30, 1), 1920, 1080, 1, 1, 90), "hevc"), "yuv420p10le", "bt2020nc",
                           "arib-std-b67", "bt2020", "tv", "progressive"),
                 Vcd2, Ntsc, "ntsc-vcd",
                 "fps=30000/1001,scale=148:240,zscale=tin=arib-std-b67:pin=bt2020:min=bt2020nc:rin=tv" TONE_MAP_TO_601
                 ",pad=352:240:102:0:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        LineCase{"hdr10_pq_on_svcd",
                 Described(Codec(Sized(Phone(24000, 1001), 3840, 2160, 1, 1, 0), "hevc"), "yuv420p10le", "bt2020nc",
                           "smpte2084", "bt2020", "tv", "progressive"),
                 Svcd, Ntsc, "ntsc-svcd",
                 "fps=30000/1001,scale=480:360,zscale=tin=smpte2084:pin=bt2020:min=bt2020nc:rin=tv" TONE_MAP_TO_601
                 ",pad=480:480:0:60:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // Only the transfer told: BT.2020 primaries and matrix assumed.
        LineCase{"hlg_without_primaries_or_matrix",
                 Described(Codec(Sized(Phone(25, 1), 1280, 720, 1, 1, 0), "hevc"), "yuv420p10le", "", "arib-std-b67",
                           "", "", ""),
                 Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:216,zscale=tin=arib-std-b67:pin=bt2020:min=bt2020nc:rin=tv" TONE_MAP_TO_601
                 ",pad=352:288:0:36:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // SDR in BT.2020: primaries converted, no tone-mapping.
        LineCase{"bt2020_sdr",
                 Described(Codec(Sized(Phone(25, 1), 3840, 2160, 1, 1, 0), "hevc"), "yuv420p10le", "bt2020nc",
                           "bt2020-10", "bt2020", "tv", "progressive"),
                 Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:216,zscale=tin=bt2020-10:pin=bt2020:min=bt2020nc:rin=tv:t=bt709:p=bt709:m=smpte170m:"
                 "r=tv,format=yuv420p,pad=352:288:0:36:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // Names that are not in the lists never reach the filter graph.
        LineCase{"odd_tags_not_copied",
                 Described(Codec(Sized(Phone(25, 1), 1920, 1080, 1, 1, 0), "hevc"), "yuv420p10le", "bt709,x",
                           "smpte2084", "p3,drawtext=text=x", "tv:x", ""),
                 Vcd2, Pal, "pal-vcd",
                 "fps=25,scale=352:216,zscale=tin=smpte2084:pin=bt2020:min=bt2020nc:rin=tv" TONE_MAP_TO_601
                 ",pad=352:288:0:36:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // AVCHD 1080i50: deinterlaced at 25 frames/s before anything else.
        LineCase{"interlaced_top_first",
                 Described(Sized(Phone(25, 1), 1920, 1080, 1, 1, 0), "yuv420p", "bt709", "bt709", "bt709", "tv", "tt"),
                 Vcd2, Pal, "pal-vcd",
                 "bwdif=mode=send_frame:parity=auto:deint=interlaced,fps=25,scale=352:216,scale=in_color_matrix=bt709:"
                 "out_"
                 "color_matrix=bt601:in_range=tv:out_range=tv,pad=352:288:0:36:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // NTSC DV 480i, bottom field first, 4:3 in 8:9 pixels.
        LineCase{"interlaced_bottom_first",
                 Described(Codec(Sized(Phone(30000, 1001), 720, 480, 8, 9, 0), "dvvideo"), "yuv411p", "", "", "", "",
                           "bb"),
                 Vcd2, Ntsc, "ntsc-vcd",
                 "bwdif=mode=send_frame:parity=auto:deint=interlaced,fps=30000/"
                 "1001,scale=352:240,scale=in_color_matrix=bt601:"
                 "out_color_matrix=bt601:out_range=tv,pad=352:240:0:0:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"},
        // HDR and interlaced at once: the fields first, then the colours.
        LineCase{"interlaced_hlg",
                 Described(Codec(Sized(Phone(25, 1), 1920, 1080, 1, 1, 0), "hevc"), "yuv420p10le", "bt2020nc",
                           "arib-std-b67", "bt2020", "tv", "tt"),
                 Vcd2, Pal, "pal-vcd",
                 "bwdif=mode=send_frame:parity=auto:deint=interlaced,fps=25,scale=352:216,zscale=tin=arib-std-b67:pin="
                 "bt2020:min=bt2020nc:rin=tv" TONE_MAP_TO_601 ",pad=352:288:0:36:black,setdar=4/3,format=yuv420p",
                 false, "0:v:0"}),
    [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ songs

// A phone clip whose picture lasts `picture` seconds and its sound `sound`
// (0: not told) in a file of `file` seconds.
Probe Lengths(double picture, double sound, double file) {
  // At 640x480 in square pixels the picture fills the VCD frame without borders, which keeps the
  // filter chains of the rows that use this plain.
  return With(Sized(Phone(25, 1), 640, 480, 1, 1, 0), [=](Probe& p) {
    V(p).durationSeconds = picture;
    A(p).durationSeconds = sound;
    p.durationSeconds = file;
  });
}
// A song as ffprobe describes it: a cover as an MJPEG video stream, followed by the sound. With
// `cover` false only the sound is left; with `coverDecoded` false the cover is listed but cannot
// be used.
Probe Song(bool cover, bool coverDecoded = true) {
  Probe p = With(Phone(25, 1), [](Probe& q) { q.durationSeconds = 10; });
  p.formatName = "mp3";
  A(p).codecName = "mp3";
  // A little longer than the file's 10 seconds, so that a test can tell which of the two lengths
  // was taken: TrackSeconds is expected to give 10.03.
  A(p).durationSeconds = 10.03;
  // Replaces the stream as a whole, which also clears the rates and the bit rate that came from
  // Phone. The flags and colours below have to be set after it.
  V(p) = Stream{"video", "mjpeg", 600, 600};
  V(p).attachedPicture = true;
  V(p).pixFmt = "yuvj420p";
  V(p).colorSpace = "bt470bg";
  V(p).noDecoder = !coverDecoded;
  // Last, because V and A go by position: once the cover is erased, the sound is the first stream
  // and V would mean it.
  if (!cover) p.streams.erase(p.streams.begin());
  return p;
}

using convertjob::PictureSource;

// Where the picture comes from, which stream sets the track's length and
// how long the disc's track is.
struct PictureCase {
  const char* what;
  Probe probe;
  // The source decides what is done with the picture: played as it is, held on its last frame,
  // repeated from a cover, or made black.
  PictureSource picture;
  double trackSeconds;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.what; }

class PictureOfTest : public ::testing::TestWithParam<PictureCase> {};
// Both functions look at the same lengths and have to agree: when the sound outlasts the picture,
// the picture is held and the track is as long as the sound.
TEST_P(PictureOfTest, SourceAndLength) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(convertjob::PictureOf(c.probe), c.picture);
  EXPECT_DOUBLE_EQ(convertjob::TrackSeconds(c.probe), c.trackSeconds);
}

// The longer of the two streams sets the track: 10 and 8 give 10, 0.04 and 10.03 give 10.03. A
// sound that is 0.08 seconds longer is still within the margin and holds nothing. If a length is
// 0, the file's is used: a picture of 0.065 against a file of 10.031 is held. With the picture's
// own length unknown, or without any sound, it counts as a normal video.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureOfTest,
    ::testing::Values(
        PictureCase{"equal_lengths", Lengths(10, 10.02, 10.02), PictureSource::Video, 10.02},
        PictureCase{"sound_shorter", Lengths(10, 8, 10), PictureSource::Video, 10},
        PictureCase{"sound_longer_within_the_margin", Lengths(10, 10.08, 10.08), PictureSource::Video, 10.08},
        PictureCase{"lengths_unknown", Lengths(0, 0, 10), PictureSource::Video, 10},
        PictureCase{"picture_length_unknown", Lengths(0, 10, 10), PictureSource::Video, 10},
        PictureCase{"one_frame_picture", Lengths(0.04, 10.03, 10.03), PictureSource::HeldVideo, 10.03},
        PictureCase{"video_ending_early", Lengths(3, 10, 10), PictureSource::HeldVideo, 10},
        // The sound's own length unknown: the file's, which the picture does not fill.
        PictureCase{"sound_length_from_the_file", Lengths(0.065, 0, 10.031), PictureSource::HeldVideo, 10.031},
        // The sound longer than the file says: its own length goes on the disc.
        PictureCase{"sound_longer_than_the_file", Lengths(0.04, 12, 10), PictureSource::HeldVideo, 12},
        PictureCase{"without_sound", NoSound(Lengths(0.04, 0, 10)), PictureSource::Video, 10},
        PictureCase{"song_with_cover", Song(true), PictureSource::Cover, 10.03},
        PictureCase{"song_without_cover", Song(false), PictureSource::Black, 10.03},
        PictureCase{"cover_without_decoder", Song(true, false), PictureSource::Black, 10.03}),
    [](const auto& c) { return std::string(c.param.what); });

// ffmpeg's line for each picture source: what holds the picture, what pads
// the sound, which streams are taken.
struct PictureLineCase {
  const char* what;
  Probe probe;
  DiscFormat format;
  TvSystem system;
  const char* filter;       // -vf's value
  // Shows who sets the length: a bare apad never ends and leaves it to the picture, whole_dur pads
  // only up to the picture's length, and no apad at all leaves it to the sound.
  const char* soundFilter;  // -af's value
  const char* videoMap;     // the first -map
  const char* soundMap;     // the second -map
  // A lavfi input is needed only for the black picture in these rows; each of them has a sound of
  // its own.
  const char* extraInput;   // the lavfi input, or ""
};
void PrintTo(const PictureLineCase& c, std::ostream* os) { *os << c.what; }

class PictureLineTest : public ::testing::TestWithParam<PictureLineCase> {};
TEST_P(PictureLineTest, Arguments) {
  const PictureLineCase& c = GetParam();
  const convertjob::Target target = convertjob::TargetFor(c.format, c.system);
  const std::vector<std::string> args =
      runner::SplitCommandLine(convertjob::ConvertCommandLine("/v/in.mp3", "/o/in.vcd.mpg.part", c.probe, target));
  EXPECT_EQ(ArgAfter(args, "-vf"), c.filter);
  EXPECT_EQ(ArgAfter(args, "-af"), c.soundFilter);
  // Both maps are compared in order, the picture first and the sound second. ArgAfter would only
  // reach the first of them.
  const auto map = std::find(args.begin(), args.end(), "-map");
  ASSERT_LT(map + 3, args.end());
  EXPECT_EQ(map[1], c.videoMap);
  EXPECT_EQ(map[2], "-map");
  EXPECT_EQ(map[3], c.soundMap);
  const bool lavfi = *c.extraInput != '\0';
  EXPECT_EQ(Count(args, "lavfi"), lavfi ? 1 : 0);
  if (lavfi) {
    // Looks up the word after "lavfi", which is itself the value of -f: the format has to stand
    // directly before its input, or ffmpeg would apply it to another file.
    EXPECT_EQ(ArgAfter(args, "lavfi"), "-i");
    EXPECT_EQ(Count(args, c.extraInput), 1);
  }
  // The stream without end is cut at the other's end.
  EXPECT_EQ(Count(args, "-shortest"), 1);
  EXPECT_EQ(ArgAfter(args, "-fflags"), "+shortest");
  EXPECT_EQ(ArgAfter(args, "-max_interleave_delta"), "100M");
  // No fixed length is passed. The track's end comes from the streams alone, so a length that
  // ffprobe told wrongly cannot cut the sound.
  EXPECT_EQ(Count(args, "-t"), 0);
}

// A held video gets tpad, which repeats its last frame without end. A cover is one frame: loop
// repeats it, and setpts counts out the times, so frame 50 at 25 a second stands at 2 seconds. The
// black picture is generated in the target's frame and rate and needs neither scale nor pad. In
// the swapped row the maps stay 0:v:0 and 0:a:0, because ffmpeg counts each kind of stream by
// itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureLineTest,
    ::testing::Values(
        PictureLineCase{"picture_sets_the_length", Lengths(10, 8, 10), Vcd2, Pal,
                        "fps=25,scale=352:288,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,pad=352:"
                        "288:0:0:black,setdar=4/3,format=yuv420p",
                        "aresample=async=1:first_pts=0,apad", "0:v:0", "0:a:0", ""},
        PictureLineCase{"one_frame_picture_held", Lengths(0.04, 10.03, 10.03), Vcd2, Pal,
                        "fps=25,scale=352:288,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,pad=352:"
                        "288:0:0:black,setdar=4/3,format=yuv420p,tpad=stop_mode=clone:stop=-1",
                        "aresample=async=1:first_pts=0,apad=whole_dur=0.040000", "0:v:0", "0:a:0", ""},
        PictureLineCase{"video_ending_early_held_ntsc", Lengths(3.5, 10, 10), Vcd2, Ntsc,
                        "fps=30000/1001,scale=352:240,scale=in_color_matrix=bt601:out_color_matrix=bt601:out_range=tv,"
                        "pad=352:240:0:0:black,setdar=4/3,format=yuv420p,tpad=stop_mode=clone:stop=-1",
                        "aresample=async=1:first_pts=0,apad=whole_dur=3.500000", "0:v:0", "0:a:0", ""},
        // A square cover: 352 * (1/1) / (4/3) = 264 columns, 44 black at each side; full-range JPEG.
        PictureLineCase{"cover_repeated", Song(true), Vcd2, Pal,
                        "scale=264:288,scale=in_color_matrix=bt601:out_color_matrix=bt601:in_range=pc:out_range=tv,"
                        "pad=352:288:44:0:black,setdar=4/3,format=yuv420p,loop=loop=-1:size=1,setpts=N/(25)/TB",
                        "aresample=async=1:first_pts=0", "0:v:0", "0:a:0", ""},
        PictureLineCase{"cover_after_the_sound_on_svcd_ntsc",
                        With(Song(true), [](Probe& p) { std::swap(p.streams[0], p.streams[1]); }), Svcd, Ntsc,
                        "scale=360:480,scale=in_color_matrix=bt601:out_color_matrix=bt601:in_range=pc:out_range=tv,"
                        "pad=480:480:60:0:black,setdar=4/3,format=yuv420p,loop=loop=-1:size=1,setpts=N/(30000/1001)/TB",
                        "aresample=async=1:first_pts=0", "0:v:0", "0:a:0", ""},
        PictureLineCase{"black_picture", Song(false), Vcd2, Pal, "setdar=4/3,format=yuv420p",
                        "aresample=async=1:first_pts=0", "1:v:0", "0:a:0", "color=c=black:s=352x288:r=25"},
        PictureLineCase{"black_picture_svcd_ntsc", Song(true, false), Svcd, Ntsc, "setdar=4/3,format=yuv420p",
                        "aresample=async=1:first_pts=0", "1:v:0", "0:a:0", "color=c=black:s=480x480:r=30000/1001"}),
    [](const auto& c) { return std::string(c.param.what); });

// What each kind of picture gets: deinterlacing, the colour path, the matrix
// the source is read with.
struct HandlingCase {
  const char* what;
  Stream video;
  bool deinterlace;
  convertjob::ColourPath colour;
  // The short name used for the scale filter's input matrix, not always ffprobe's: "bt2020nc" and
  // "bt2020c" both come out as "bt2020".
  const char* matrix;
};
void PrintTo(const HandlingCase& c, std::ostream* os) { *os << c.what; }

// Six of the parameters are plain strings, so two in the wrong order still compile. After the
// pixel format come matrix, transfer, primaries and, last, the field order. The range is not among
// them and stays empty, as do pixel aspect and rotation.
Stream Picture(const char* codec, int w, int h, const char* pixFmt, const char* space, const char* transfer,
               const char* primaries, const char* fieldOrder) {
  Stream s;
  s.codecType = "video";
  s.codecName = codec;
  s.width = w;
  s.height = h;
  s.pixFmt = pixFmt;
  s.colorSpace = space;
  s.colorTransfer = transfer;
  s.colorPrimaries = primaries;
  s.fieldOrder = fieldOrder;
  return s;
}

class HandlingTest : public ::testing::TestWithParam<HandlingCase> {};
// Looks at the decision alone, before any filter text is made from it; ConvertLineTest then covers
// how it is written out.
TEST_P(HandlingTest, FieldsAndColours) {
  const HandlingCase& c = GetParam();
  const convertjob::PictureHandling h = convertjob::HandlingOf(c.video);
  EXPECT_EQ(h.deinterlace, c.deinterlace);
  EXPECT_EQ(h.colour, c.colour);
  EXPECT_EQ(h.matrix, c.matrix);
}

using CP = convertjob::ColourPath;
// All four field orders, tt, bb, tb and bt, ask for deinterlacing; an empty one does not, except
// for DV. The transfer selects the tone-mapping even when matrix and primaries are missing.
// BT.2020 primaries with an SDR transfer give WideGamut, while a BT.2020 matrix alone stays on the
// Matrix path. "gbr" is no matrix to convert from, so the size decides, and 1280x544 is HD by its
// width although it has fewer than 576 rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandlingTest,
    ::testing::Values(
        HandlingCase{"top_first", Picture("h264", 1920, 1080, "yuv420p", "bt709", "", "", "tt"), true, CP::Matrix,
                     "bt709"},
        HandlingCase{"bottom_first", Picture("mpeg2video", 720, 576, "yuv420p", "", "", "", "bb"), true, CP::Matrix,
                     "bt601"},
        HandlingCase{"top_coded_bottom_shown", Picture("h264", 1920, 1080, "yuv420p", "", "", "", "tb"), true,
                     CP::Matrix, "bt709"},
        HandlingCase{"bottom_coded_top_shown", Picture("h264", 1440, 1080, "yuv420p", "", "", "", "bt"), true,
                     CP::Matrix, "bt709"},
        HandlingCase{"progressive", Picture("h264", 1920, 1080, "yuv420p", "", "", "", "progressive"), false,
                     CP::Matrix, "bt709"},
        HandlingCase{"field_order_unknown", Picture("mpeg4", 640, 480, "yuv420p", "", "", "", ""), false, CP::Matrix,
                     "bt601"},
        // DV's stream tells no field order; SD DV is interlaced by its format.
        HandlingCase{"dv_without_field_order", Picture("dvvideo", 720, 576, "yuv420p", "", "", "", ""), true,
                     CP::Matrix, "bt601"},
        HandlingCase{"dv_said_progressive", Picture("dvvideo", 1280, 720, "yuv422p", "", "", "", "progressive"), false,
                     CP::Matrix, "bt709"},
        HandlingCase{"hlg", Picture("hevc", 3840, 2160, "yuv420p10le", "bt2020nc", "arib-std-b67", "bt2020", ""), false,
                     CP::ToneMapHlg, "bt2020"},
        HandlingCase{"pq", Picture("hevc", 3840, 2160, "yuv420p10le", "bt2020nc", "smpte2084", "bt2020", ""), false,
                     CP::ToneMapPq, "bt2020"},
        HandlingCase{"pq_without_matrix", Picture("vp9", 1920, 1080, "yuv420p10le", "", "smpte2084", "", ""), false,
                     CP::ToneMapPq, "bt2020"},
        HandlingCase{"bt2020_sdr", Picture("hevc", 3840, 2160, "yuv420p10le", "bt2020nc", "bt2020-10", "bt2020", ""),
                     false, CP::WideGamut, "bt2020"},
        // Ten bits alone are no HDR: ProRes and 10-bit H.264 are SDR BT.709.
        HandlingCase{"ten_bit_sdr", Picture("prores", 1920, 1080, "yuv422p10le", "bt709", "bt709", "bt709", ""), false,
                     CP::Matrix, "bt709"},
        HandlingCase{"ten_bit_untagged", Picture("hevc", 1920, 1080, "yuv420p10le", "", "", "", ""), false, CP::Matrix,
                     "bt709"},
        HandlingCase{"bt2020_matrix_bt709_primaries", Picture("hevc", 1920, 1080, "yuv420p", "bt2020c", "", "", ""),
                     false, CP::Matrix, "bt2020"},
        HandlingCase{"fcc", Picture("mpeg4", 320, 240, "yuv420p", "fcc", "", "", ""), false, CP::Matrix, "fcc"},
        HandlingCase{"smpte240m", Picture("mpeg2video", 1920, 1035, "yuv420p", "smpte240m", "", "", ""), false,
                     CP::Matrix, "smpte240m"},
        HandlingCase{"rgb_untagged_sd", Picture("png", 640, 480, "rgb24", "gbr", "", "", ""), false, CP::Matrix,
                     "bt601"},
        HandlingCase{"untagged_1280_wide", Picture("h264", 1280, 544, "yuv420p", "", "", "", ""), false, CP::Matrix,
                     "bt709"},
        HandlingCase{"untagged_720x576", Picture("h264", 720, 576, "yuv420p", "", "", "", ""), false, CP::Matrix,
                     "bt601"}),
    [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ progress

TEST(ProgressReader, ReadsBlocksAndTellsOtherLinesApart) {
  // The length of the track in seconds. The fractions below follow from it: 2500000 microseconds
  // of 10 seconds are 0.25.
  convertjob::ProgressReader reader(10);
  struct Step {
    const char* line;
    // What Feed returns: true for a line of the progress output, even one that carries no time,
    // and false for a message that should be kept for the user.
    bool progress;
    double fraction;
  };
  // The order matters, because one reader takes all the lines and keeps its fraction until a later
  // time replaces it. out_time_ms is in microseconds as well, despite its name: 5000000 gives 0.5.
  // "N/A" and a negative time leave it at 0, and 20 seconds out of 10 are held at 1. ffmpeg's
  // status line "frame= 2 fps=0.0 ..." starts like a key but is no progress line.
  const std::vector<Step> steps = {
      {"frame=0", true, 0},
      {"out_time_us=N/A", true, 0},
      {"out_time_ms=-9223372036854775807", true, 0},
      {"stream_0_0_q=0.0", true, 0},
      {"out_time_us=2500000", true, 0.25},
      {"out_time=00:00:02.500000", true, 0.25},
      {"bitrate=1394.2kbits/s", true, 0.25},
      {"speed=   3x", true, 0.25},
      {"progress=continue", true, 0.25},
      {"[mpeg1video @ 0x5599] rc buffer underflow", false, 0.25},
      {"Error while decoding stream #0:0: Invalid data found when processing input", false, 0.25},
      {"file:/o/x.part: No space left on device", false, 0.25},
      {"frame= 2 fps=0.0 q=0.0 size=0kB", false, 0.25},
      {"", false, 0.25},
      {"=5", false, 0.25},
      {"out_time_ms=5000000\r", true, 0.5},
      {"out_time_us=20000000", true, 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(reader.Feed(s.line), s.progress) << s.line;
    EXPECT_DOUBLE_EQ(reader.Fraction(), s.fraction) << s.line;
    // Stays false even at a fraction of 1. The time can reach the full length before ffmpeg has
    // finished writing, so only "progress=end" ends it.
    EXPECT_FALSE(reader.Ended());
  }
  EXPECT_TRUE(reader.Feed("progress=end"));
  EXPECT_TRUE(reader.Ended());
  EXPECT_EQ(reader.Fraction(), 1);
  // Nothing is left after the end, whatever time was spent.
  EXPECT_EQ(reader.SecondsLeft(7), 0);
}

TEST(ProgressReader, UnknownDurationStaysAtZeroUntilTheEnd) {
  // A length of 0 means unknown, and a share of it cannot be worked out. The reader has to avoid
  // the division and report 0 with no estimate; the end still brings the fraction to 1.
  convertjob::ProgressReader reader(0);
  EXPECT_TRUE(reader.Feed("out_time_us=5000000"));
  EXPECT_EQ(reader.Fraction(), 0);
  EXPECT_FALSE(reader.SecondsLeft(100).has_value());
  EXPECT_TRUE(reader.Feed("progress=end"));
  EXPECT_EQ(reader.Fraction(), 1);
}

TEST(ProgressReader, SecondsLeft) {
  struct Row {
    double doneSeconds, spent;
    std::optional<double> left;
  };
  // The estimate scales the time spent by what is left over what is done: 25 of 100 seconds in 10
  // seconds gives 10 * 75 / 25 = 30. It is withheld while it would be a guess: nothing done, a
  // fraction of only 0.0005, or half a second spent.
  for (const Row& r : {Row{0, 5, std::nullopt}, Row{0.05, 5, std::nullopt}, Row{25, 0.5, std::nullopt},
                       Row{25, 10, 30.0}, Row{50, 20, 20.0}, Row{75, 30, 10.0}}) {
    convertjob::ProgressReader reader(100);
    // Turned into a whole number first, since to_string of a double would print a decimal point
    // and six digits that the progress format does not have.
    reader.Feed("out_time_us=" + std::to_string(static_cast<long long>(r.doneSeconds * 1e6)));
    const std::optional<double> left = reader.SecondsLeft(r.spent);
    ASSERT_EQ(left.has_value(), r.left.has_value()) << r.doneSeconds << " " << r.spent;
    if (left) {
      EXPECT_DOUBLE_EQ(*left, *r.left);
    }
  }
}

// ------------------------------------------------------------ taken as they are

// MPEG files that miss the format's norm only where vcdimager takes them
// anyway (it warns): the question offers to use them as they are.
struct TakesCase {
  const char* what;
  DiscFormat format;
  Probe probe;
  // Whether vcdimager would accept the file as it stands. It is a second answer beside the
  // verdict, which is Convert in each row.
  bool takes;
  std::optional<TvSystem> system;
};
void PrintTo(const TakesCase& c, std::ostream* os) { *os << c.what; }

class TakesTest : public ::testing::TestWithParam<TakesCase> {};
// The flag must not soften the verdict: the file still misses the norm, and only the question to
// the user changes.
TEST_P(TakesTest, ConvertedOrTakenAsItIs) {
  const TakesCase& c = GetParam();
  const Assessment a = convertjob::Assess(c.probe, c.format);
  EXPECT_EQ(a.verdict, Verdict::Convert);
  EXPECT_EQ(a.imagerTakesIt, c.takes) << a.reason;
  EXPECT_EQ(a.system, c.system);
}

// Accepted are MP2 at another valid rate, such as 192000, and a proper VCD file on SVCD or HQVCD.
// Not accepted are 448000, which MP2 does not have, a sound at 48000 Hz, MPEG-2 on VCD, and MPEG-1
// whose frame is off the VCD norm, as with 320 columns. The film file on SVCD keeps Film, because
// the system describes the source and not the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakesTest,
    ::testing::Values(
        TakesCase{"mp2_at_192_on_vcd", Vcd2, With(ReadyVcd(), [](Probe& p) { A(p).bitRate = 192000; }), true, Pal},
        TakesCase{"mp2_at_192_on_vcd11_ntsc", Vcd11,
                  With(NtscVcd(30000, 1001), [](Probe& p) { A(p).bitRate = 192000; }), true, Ntsc},
        TakesCase{"mp2_at_448_is_no_mp2_rate", Vcd2, With(ReadyVcd(), [](Probe& p) { A(p).bitRate = 448000; }), false,
                  Pal},
        TakesCase{"vcd_file_on_svcd", Svcd, ReadyVcd(), true, Pal},
        TakesCase{"vcd_file_with_mp2_at_192_on_hqvcd", Hq, With(ReadyVcd(), [](Probe& p) { A(p).bitRate = 192000; }),
                  true, Pal},
        TakesCase{"film_vcd_file_on_svcd", Svcd, NtscVcd(24000, 1001), true, Film},
        TakesCase{"mpeg1_off_the_norm_on_svcd", Svcd, With(ReadyVcd(), [](Probe& p) { V(p).width = 320; }), false, Pal},
        TakesCase{"sound_at_48000_on_vcd", Vcd2, With(ReadyVcd(), [](Probe& p) { A(p).sampleRate = 48000; }), false,
                  Pal},
        TakesCase{"mpeg2_on_vcd", Vcd2, With(ReadyVcd(), [](Probe& p) { V(p).codecName = "mpeg2video"; }), false, Pal}),
    [](const auto& c) { return std::string(c.param.what); });

// ------------------------------------------------------------ disc time

struct DiscCase {
  const char* what;
  std::uint64_t bytes;
  // The size of one sector in the image, which is not the same for all images: 75 sectors are one
  // second with 2352 bytes each and with 2336.
  std::uint64_t sectorBytes;
  std::uint64_t sectors;
  int minutes, seconds;
  bool fits74, fits80;
  const char* text;
};
void PrintTo(const DiscCase& c, std::ostream* os) { *os << c.what; }

class DiscTimeTest : public ::testing::TestWithParam<DiscCase> {};
// Checks the numbers and the sentence made from them together, so the rounding and the two limits
// are seen both as values and as the user reads them.
TEST_P(DiscTimeTest, SectorsTimeAndText) {
  const DiscCase& c = GetParam();
  const convertjob::DiscTime t = convertjob::DiscTimeOfBin(c.bytes, c.sectorBytes);
  EXPECT_EQ(t.sectors, c.sectors);
  EXPECT_EQ(t.minutes, c.minutes);
  EXPECT_EQ(t.seconds, c.seconds);
  EXPECT_EQ(t.fits74, c.fits74);
  EXPECT_EQ(t.fits80, c.fits80);
  EXPECT_EQ(convertjob::DiscTimeText(t), c.text);
}

// The bytes of a raw CD sector; the rows multiply by it to state their sizes in sectors.
constexpr std::uint64_t S = 2352;
// Both steps round up: one byte is one sector and one second, and 76 sectors are 2 seconds at 75 a
// second. 56550 / 75 = 754 seconds, or 12:34. So 359999 and 360000 sectors both read 80:00, and
// the limit has to be checked in sectors. The text names one limit, the largest that is missed. In
// the last row bytes + 2351 would wrap round to almost nothing, so the rounding must not add
// first; the minutes stop at the largest int.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscTimeTest,
    ::testing::Values(
        DiscCase{"empty", 0, S, 0, 0, 0, true, true, "Disc time: 0:00 (0 sectors)."},
        DiscCase{"one_byte", 1, S, 1, 0, 1, true, true, "Disc time: 0:01 (1 sector)."},
        DiscCase{"one_second", 75 * S, S, 75, 0, 1, true, true, "Disc time: 0:01 (75 sectors)."},
        DiscCase{"started_second", 76 * S, S, 76, 0, 2, true, true, "Disc time: 0:02 (76 sectors)."},
        DiscCase{"example", 56550 * S, S, 56550, 12, 34, true, true, "Disc time: 12:34 (56,550 sectors)."},
        DiscCase{"sector_2336", std::uint64_t{75} * 2336, 2336, 75, 0, 1, true, true, "Disc time: 0:01 (75 sectors)."},
        DiscCase{"full_74", 333000 * S, S, 333000, 74, 0, true, true, "Disc time: 74:00 (333,000 sectors)."},
        DiscCase{"over_74", 333000 * S + 1, S, 333001, 74, 1, false, true,
                 "Disc time: 74:01 (333,001 sectors). It does not fit a 74-minute CD-R (333,000 sectors)."},
        // An 80-minute CD-R's lead-out starts at 79:59:74.
        DiscCase{"full_80", 359999 * S, S, 359999, 80, 0, false, true,
                 "Disc time: 80:00 (359,999 sectors). It does not fit a 74-minute CD-R (333,000 sectors)."},
        DiscCase{"over_80", 360000 * S, S, 360000, 80, 0, false, false,
                 "Disc time: 80:00 (360,000 sectors). It does not fit an 80-minute CD-R (359,999 sectors)."},
        DiscCase{"absurd", ~std::uint64_t{0}, S, 7843003432699640ull, 2147483647, 2, false, false,
                 "Disc time: 2147483647:02 (7,843,003,432,699,640 sectors). It does not fit an 80-minute CD-R "
                 "(359,999 sectors)."}),
    [](const auto& c) { return std::string(c.param.what); });

}  // namespace
