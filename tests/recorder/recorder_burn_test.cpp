// Debian's wodim, unchanged, against the emulated recorder: its scan finds
// the recorder, and the burn line that the burn window builds writes a VCD
// 2.0 image of vcdimager's to the disc sector for sector, with the cue sheet,
// the write parameters and the table of contents that the .cue asks for.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <scsi/sg.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "convert/burn.h"
#include "convert/disctime.h"
#include "burn_fixture.h"
#include "runner/cmdline.h"

namespace burntest {
namespace {

constexpr const char* kWodim = "/usr/bin/wodim";

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/burn-recorder-XXXXXX";
    if (::mkdtemp(name)) path_ = name;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The kernel releases that the recorder's tests run under: wodim's scan
// opens /dev/scd* or /dev/sg* by the release that uname gives (the first
// where the minor number is 6 or more, the second elsewhere), and a real
// drive answers on both.
struct Kernel {
  const char* release;
  const char* scannedNode;  // the recorder's node that the scan opens
};
// clang-format off
const Kernel kKernels[] = {
    {"2.6.32",  "/dev/scd0"},
    {"5.4.0",   "/dev/sg0"},
    {"5.10.0",  "/dev/scd0"},
    {"6.1.0",   "/dev/sg0"},   // Debian 12's own
    {"6.6.0",   "/dev/scd0"},
    {"7.3.0",   "/dev/sg0"},
};
// clang-format on

void PrintTo(const Kernel& k, std::ostream* os) { *os << k.release; }

std::string KernelName(const ::testing::TestParamInfo<Kernel>& info) {
  std::string name = std::string("Linux_") + info.param.release;
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

// The recorder's settings for a test under `kernel`.
std::map<std::string, std::string> KernelEnv(const fs::path& folder, const Kernel& kernel,
                                             std::map<std::string, std::string> disc = {}) {
  disc["TEST_RECORDER_KERNEL"] = kernel.release;
  return RecorderEnv(folder, disc);
}

class Scan : public ::testing::TestWithParam<Kernel> {};

// The scan line of the recorder at each target, and none without the library;
// the scan reached it through the node of the kernel's family.
TEST_P(Scan, ListsTheRecorderAtItsAddress) {
  struct Case {
    const char* target;
    const char* scanOption;
    const char* line;  // "" for no recorder line at all
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, "-scanbus",  "\t0,0,0\t  0) 'TORVANE ' 'TEST RECORDER   ' '1.00' Removable CD-ROM"},
      {"3",     "--scanbus", "\t0,3,0\t  3) 'TORVANE ' 'TEST RECORDER   ' '1.00' Removable CD-ROM"},
      {"",      "--scanbus", ""},  // not preloaded: no recorder
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scanOption);
    TempFolder folder;
    std::map<std::string, std::string> env = KernelEnv(folder.path(), GetParam());
    if (c.target && !*c.target) env["LD_PRELOAD"] = "";
    else if (c.target) env["TEST_RECORDER_TARGET"] = c.target;
    const ToolRun scan = RunTool({kWodim, c.scanOption}, env, folder.path(), 30);
    if (*c.line) {
      EXPECT_EQ(scan.exitCode, 0) << scan.output;
      EXPECT_NE(scan.output.find(std::string(c.line) + "\n"), std::string::npos) << scan.output;
      // What the burn window makes of it: the entry and its address.
      const std::string entry = burnjob::RecorderEntry(c.line);
      EXPECT_EQ(burnjob::DeviceAddress(entry), std::string(c.line).substr(1, 5));
      const std::vector<std::string> opened = LogLines(folder.path() / "recorder.log", "open ");
      ASSERT_FALSE(opened.empty());
      EXPECT_EQ(opened.front().rfind(std::string("open ") + GetParam().scannedNode + " ", 0), 0u) << opened.front();
    } else {
      EXPECT_EQ(scan.output.find("Removable CD-ROM"), std::string::npos) << scan.output;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, Scan, ::testing::ValuesIn(kKernels), KernelName);

// The limits that Make bin warns by are what the blanks' ATIP gives: the
// start of the lead-out, read back by wodim, is the last sector after the
// pause that an image may fill.
TEST(Atip, LeadOutIsTheLimitOfMakeBin) {
  struct Case {
    const char* disc;
    std::uint64_t limit;  // sectors from 00:00:00, the pause included
    const char* line;
  };
  // clang-format off
  const Case cases[] = {
      {"cdr74", convertjob::kSectors74, "ATIP start of lead out: 332850 (74:00/00)"},
      {"cdr80", convertjob::kSectors80, "ATIP start of lead out: 359849 (79:59/74)"},
      {"cdr90", convertjob::AtipSectors(89, 59, 74), "ATIP start of lead out: 404849 (89:59/74)"},
      {"cdr99", convertjob::AtipSectors(99, 59, 74), "ATIP start of lead out: 449849 (99:59/74)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disc);
    TempFolder folder;
    const ToolRun atip = RunTool({kWodim, "dev=/dev/sr0", "-atip"},
                                 RecorderEnv(folder.path(), {{"TEST_RECORDER_DISC", c.disc}}), folder.path(), 30);
    EXPECT_NE(atip.output.find(c.line), std::string::npos) << atip.output;
    // The lead-in's start, a time of 90 minutes or more, is read as before LBA 0.
    EXPECT_NE(atip.output.find("ATIP start of lead in:  -11640 (97:26/60)"), std::string::npos) << atip.output;
    const size_t at = atip.output.find("ATIP start of lead out: ");
    ASSERT_NE(at, std::string::npos) << atip.output;
    const std::uint64_t leadOut = std::stoull(atip.output.substr(at + 24));
    EXPECT_EQ(leadOut + kPause, c.limit);
  }
}

// The library's own SCSI generic interface, loaded into this process (not
// preloaded: its open and ioctl are called by name), as a program sees it.
TEST(Shim, AnswersCommandsOverSgIo) {
  void* lib = ::dlopen(TEST_RECORDER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  auto* openRecorder = reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(lib, "open"));
  auto* ioctlRecorder = reinterpret_cast<int (*)(int, unsigned long, ...)>(::dlsym(lib, "ioctl"));
  auto* closeRecorder = reinterpret_cast<int (*)(int)>(::dlsym(lib, "close"));
  ASSERT_TRUE(openRecorder && ioctlRecorder && closeRecorder);
  // A real drive's nodes: the CD-ROM device under both its names and the
  // SCSI generic one.
  for (const char* node : {"/dev/sr0", "/dev/scd0", "/dev/sg0"}) {
    const int fd = openRecorder(node, O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0) << node;
    int version = 0;
    EXPECT_EQ(ioctlRecorder(fd, SG_GET_VERSION_NUM, &version), 0) << node;
    EXPECT_GE(version, 30000) << node;  // new enough for SG_IO
    EXPECT_EQ(closeRecorder(fd), 0);
  }
  const int fd = openRecorder("/dev/sg0", O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);

  struct Case {
    const char* what;
    std::vector<uint8_t> cdb;
    size_t reply;        // bytes the host allows
    int status;          // 0 GOOD (an INQUIRY's reply), 2 CHECK CONDITION
    bool replyHoldsCdb;  // the command stands in the reply's buffer, as cdrecord.exe's scan has it under wine
    uint8_t senseKey, asc;
  };
  // clang-format off
  const Case cases[] = {
      {"inquiry",                    {0x12, 0, 0, 0, 36, 0},          36,  0, false, 0, 0},
      {"inquiry in its own buffer",  {0x12, 0, 0, 0, 100, 0},         100, 0, true,  0, 0},
      {"blank disc: no TOC",         {0x43, 0, 0, 0, 0, 0, 0, 0, 12, 0}, 12, 2, false, 0x05, 0x24},
      {"an unknown command",         {0xFF, 0, 0, 0, 0, 0},            0,   2, false, 0x05, 0x20},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> buffer(c.reply + 16, 0xAA);
    std::vector<uint8_t> cdb = c.cdb;
    if (c.replyHoldsCdb) std::memcpy(buffer.data(), cdb.data(), cdb.size());
    uint8_t sense[32] = {};
    sg_io_hdr_t h{};
    h.interface_id = 'S';
    h.dxfer_direction = c.reply ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
    h.cmd_len = static_cast<unsigned char>(cdb.size());
    h.cmdp = c.replyHoldsCdb ? buffer.data() : cdb.data();
    h.dxferp = c.reply ? buffer.data() : nullptr;
    h.dxfer_len = static_cast<unsigned>(c.reply);
    h.sbp = sense;
    h.mx_sb_len = sizeof sense;
    ASSERT_EQ(ioctlRecorder(fd, SG_IO, &h), 0);
    EXPECT_EQ(h.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(std::string(buffer.begin() + 8, buffer.begin() + 36), "TORVANE TEST RECORDER   1.00");
      EXPECT_EQ(buffer[0] & 0x1F, 0x05) << "a CD/DVD device";
      EXPECT_EQ(buffer[1] & 0x80, 0x80) << "removable";
    } else {
      EXPECT_GE(h.sb_len_wr, 14);
      EXPECT_EQ(sense[2] & 0x0F, c.senseKey);
      EXPECT_EQ(sense[12], c.asc);
    }
  }
  EXPECT_EQ(closeRecorder(fd), 0);
  ::dlclose(lib);
}

class BurnVcd : public ::testing::TestWithParam<Kernel> {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    image_ = new VcdImage(MakeVcdImage(folder_->path() / "image"));
  }
  static void TearDownTestSuite() {
    delete image_;
    delete folder_;
  }
  void SetUp() override { ASSERT_EQ(image_->error, "") << "making the image"; }

  // The burn window's burn line, as the runner splits it, with wodim as the
  // recorder program.
  static std::vector<std::string> BurnArguments(const std::string& device, bool overburn) {
    std::vector<std::string> args =
        runner::SplitCommandLine(burnjob::BurnCommandLine("", device, overburn, image_->cue.string()));
    args.at(0) = kWodim;
    return args;
  }

  static TempFolder* folder_;
  static VcdImage* image_;
};
TempFolder* BurnVcd::folder_ = nullptr;
VcdImage* BurnVcd::image_ = nullptr;

std::string CueEntry(int control, int track, int index, int form, int32_t lba) {
  const int32_t frames = lba + kPause;
  char text[64];
  std::snprintf(text, sizeof text, "cue sheet: %02x %02x %02x %02x 00 %02x %02x %02x", control << 4 | 1, track, index,
                form, frames / 4500, frames / 75 % 60, frames % 75);
  return text;
}

TEST_P(BurnVcd, WritesTheImageSectorExact) {
  TempFolder work;
  const std::vector<std::string> args = BurnArguments("0,0,0", false);
  ASSERT_EQ(args, (std::vector<std::string>{kWodim, "dev=0,0,0", "-v", "-dao", "driveropts=burnfree",
                                            "cuefile=" + image_->cue.string()}));
  const ToolRun burn = RunTool(args, KernelEnv(work.path(), GetParam()), image_->folder);
  ASSERT_EQ(burn.exitCode, 0) << burn.output;
  EXPECT_NE(burn.output.find("Fixating..."), std::string::npos) << burn.output;

  // Every sector of the .bin, after the pause of 150 sectors before track 1
  // (which wodim fills with zeros): the file holds the disc from LBA -150.
  const std::string bin = ReadFile(image_->bin);
  const std::string disc = ReadFile(work.path() / "sectors.raw");
  ASSERT_EQ(bin.size() % kRawSector, 0u);
  const auto binSectors = static_cast<int32_t>(bin.size() / kRawSector);
  ASSERT_EQ(disc.size(), (kPause + bin.size() / kRawSector) * kRawSector);
  EXPECT_EQ(disc.substr(0, kPause * kRawSector).find_first_not_of('\0'), std::string::npos) << "the pause holds data";
  EXPECT_TRUE(disc.compare(kPause * kRawSector, std::string::npos, bin) == 0) << "the disc does not hold the .bin";

  // Session at once, raw 2352-byte sectors, a CD-ROM XA session, buffer
  // underrun protection on.
  const std::vector<std::string> params = LogLines(work.path() / "recorder.log", "write parameters:");
  ASSERT_FALSE(params.empty());
  EXPECT_EQ(params.back(),
            "write parameters: write type 2, data block type 0, track mode 0, session format 0x20, multi-session 0, "
            "BUFE 1, test write 0");

  // The cue sheet that reached the drive: each index of the .cue at its
  // place (150 sectors on), mode 2 raw data, the copy bit from FLAGS DCP;
  // the lead-in before and the lead-out right after the .bin's last sector.
  const std::vector<CueTrack> cue = ReadCue(image_->cue);
  ASSERT_EQ(cue.size(), 3u);  // the VCD's file system and the two clips
  std::vector<std::string> expected{CueEntry(4, 0, 0, 0x24, -kPause)};
  for (const CueTrack& t : cue) {
    ASSERT_EQ(t.mode, "MODE2/2352");
    ASSERT_TRUE(t.copyPermitted);
    if (t.number == 1) expected.push_back(CueEntry(6, 1, 0, 0x21, -kPause));
    for (const auto& [index, at] : t.indexes) expected.push_back(CueEntry(6, t.number, index, 0x21, at));
  }
  expected.push_back(CueEntry(6, 0xAA, 1, 0x24, binSectors));
  EXPECT_EQ(LogLines(work.path() / "recorder.log", "cue sheet:"), expected);

  // The disc, closed, with the table of contents of the .cue.
  const Disc written = ReadDisc(work.path() / "disc.state");
  EXPECT_EQ(written.state, "complete");
  EXPECT_EQ(written.leadOut, binSectors);
  ASSERT_EQ(written.tracks.size(), cue.size());
  for (size_t i = 0; i < cue.size(); ++i) {
    EXPECT_EQ(written.tracks[i].number, cue[i].number);
    EXPECT_EQ(written.tracks[i].start, cue[i].indexes.at(1)) << "track " << cue[i].number;
    EXPECT_EQ(written.tracks[i].control, 6) << "a data track, copy permitted";
    EXPECT_EQ(written.tracks[i].dataForm, 0x21) << "mode 2, raw";
  }

  // What wodim reads back from the closed disc (the device's path skips the
  // address form's five-second warning).
  const ToolRun toc = RunTool({kWodim, "dev=/dev/sr0", "-toc"}, KernelEnv(work.path(), GetParam()), work.path());
  EXPECT_EQ(toc.exitCode, 0) << toc.output;
  EXPECT_NE(toc.output.find("first: 1 last 3\n"), std::string::npos) << toc.output;
  for (const CueTrack& t : cue) {
    char line[64];
    std::snprintf(line, sizeof line, "track:%4d lba: %9d", t.number, t.indexes.at(1));
    EXPECT_NE(toc.output.find(line), std::string::npos) << line << "\n" << toc.output;
  }
  char leadOut[64];
  std::snprintf(leadOut, sizeof leadOut, "track:lout lba: %9d", binSectors);
  EXPECT_NE(toc.output.find(leadOut), std::string::npos) << toc.output;
}

INSTANTIATE_TEST_SUITE_P(Kernels, BurnVcd, ::testing::ValuesIn(kKernels), KernelName);

// Discs of 90 and 99 minutes, and images that fill them: the burn window's
// burn line (Overburn as ticked), -ignsize added where a case asks, with a
// sparse .bin of one MODE2/2352 track of the given size. What the recorder
// receives is not kept (no TEST_RECORDER_SECTORS): the disc's table of
// contents says what was written.
constexpr int32_t kLeadOut90 = 404849;  // 89:59:74
constexpr int32_t kLeadOut99 = 449849;  // 99:59:74

struct LongBurn {
  const char* name;
  const char* disc;  // TEST_RECORDER_DISC
  int32_t slack;     // sectors the disc takes past its ATIP's lead-out
  int32_t sectors;   // the .bin's
  bool overburn;     // the burn window's Overburn box
  bool ignsize;      // -ignsize after -dao
  int exitCode;
  std::vector<std::string> said;  // lines wodim prints, each whole
  std::vector<std::string> notSaid;
  int32_t leadOut;  // of the closed disc; 0: the disc stays blank
};

void PrintTo(const LongBurn& c, std::ostream* os) { *os << c.name; }

const char* const kFits = "WARNING: Data may not fit on current disk.";
const char* const kOver90 = "Notice: Most recorders cannot write CD's >= 90 minutes.";
const char* const kUseIgnsize = "Notice: Use -ignsize option to allow >= 90 minutes.";
const char* const kUseOverburn = "Notice: Use -overburn option to write more than the official disk capacity.";
const char* const kOverburning = "Notice: Overburning active. Trying to write more than the official disk capacity.";
const char* const kOutOfRange = "Sense Code: 0x21 Qual 0x00 (logical block address out of range) Fru 0x0";

// clang-format off
const LongBurn kLongBurns[] = {
    // Up to the lead-out that the ATIP gives, a 90- or 99-minute image burns
    // with the burn window's line as it is: no warning, no option.
    {"Disc90_ImageAtItsLeadOut",  "cdr90", 0,    kLeadOut90,     false, false, 0,
     {"Blocks total: 404849 Blocks current: 404849 Blocks remaining: 0", "Fixating..."},
     {kFits, kOver90, kUseOverburn}, kLeadOut90},
    {"Disc99_ImageAtItsLeadOut",  "cdr99", 0,    kLeadOut99,     false, false, 0,
     {"Blocks total: 449849 Blocks current: 449849 Blocks remaining: 0", "Fixating..."},
     {kFits, kOver90, kUseOverburn}, kLeadOut99},
    // One sector past it wodim refuses before it sends anything, naming both
    // options; Overburn alone lets it go on where the disc has the room.
    {"Disc90_OneSectorOver",      "cdr90", 6000, kLeadOut90 + 1, false, false, 255,
     {kFits, kOver90, kUseIgnsize, kUseOverburn}, {kOverburning}, 0},
    {"Disc90_OneSectorOverOverburn", "cdr90", 6000, kLeadOut90 + 1, true, false, 0,
     {kFits, kOver90, kOverburning, "Fixating..."}, {kUseOverburn}, kLeadOut90 + 1},
    // -ignsize does what Overburn does and leaves out the 90-minute notices.
    {"Disc90_OneSectorOverIgnsize", "cdr90", 6000, kLeadOut90 + 1, false, true, 0,
     {kFits, kOverburning, "Fixating..."}, {kOver90, kUseIgnsize, kUseOverburn}, kLeadOut90 + 1},
    {"Disc99_OneSectorOver",      "cdr99", 5000, kLeadOut99 + 1, false, false, 255,
     {kFits, kOver90, kUseIgnsize, kUseOverburn}, {kOverburning}, 0},
    // Overburn on a disc with no room past its lead-out: the drive refuses
    // the first sector beyond, and the CD-R stays unwritten here.
    {"Disc99_OneSectorOverOverburnNoRoom", "cdr99", 0, kLeadOut99 + 1, true, false, 254,
     {kOverburning, kOutOfRange}, {}, 0},
    // A 90-minute image on a blank whose ATIP says 80 minutes (as many long
    // blanks report) but which holds it: only with Overburn.
    {"Disc80_Image90",            "cdr80", 50000, kLeadOut90,    false, false, 255,
     {"Blocks total: 359849 Blocks current: 359849 Blocks remaining: -45000", kFits, kOver90, kUseOverburn},
     {kOverburning}, 0},
    {"Disc80_Image90Overburn",    "cdr80", 50000, kLeadOut90,    true, false, 0,
     {kFits, kOver90, kOverburning, "Fixating..."}, {kUseOverburn}, kLeadOut90},
};
// clang-format on

class BurnLongDisc : public ::testing::TestWithParam<LongBurn> {};

TEST_P(BurnLongDisc, WodimAndTheDisc) {
  const LongBurn& c = GetParam();
  TempFolder work;
  ASSERT_FALSE(work.path().empty());
  // The image: a sparse .bin (it takes no room on the disk) and its cue sheet.
  const fs::path bin = work.path() / "long.bin";
  const fs::path cue = work.path() / "long.cue";
  { std::ofstream(bin, std::ios::binary); }
  fs::resize_file(bin, static_cast<std::uintmax_t>(c.sectors) * kRawSector);
  std::ofstream(cue) << "FILE \"long.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n";

  std::vector<std::string> args =
      runner::SplitCommandLine(burnjob::BurnCommandLine("", "/dev/sr0", c.overburn, cue.string()));
  args.at(0) = kWodim;
  if (c.ignsize) args.insert(args.begin() + 4, "-ignsize");  // after -dao
  std::map<std::string, std::string> env = RecorderEnv(work.path(), {{"TEST_RECORDER_DISC", c.disc},
                                                                     {"TEST_RECORDER_SLACK", std::to_string(c.slack)},
                                                                     {"CDR_NODMATEST", "1"}});
  env.erase("TEST_RECORDER_SECTORS");
  const ToolRun burn = RunTool(args, env, work.path(), 100);

  EXPECT_EQ(burn.exitCode, c.exitCode) << burn.output;
  const auto saysLine = [&](const std::string& line) {
    std::istringstream text(burn.output);
    std::string l;
    while (std::getline(text, l))
      if (l == line || l == std::string(kWodim) + ": " + line) return true;
    return false;
  };
  for (const std::string& line : c.said) EXPECT_TRUE(saysLine(line)) << line << "\n" << burn.output;
  for (const std::string& line : c.notSaid) EXPECT_FALSE(saysLine(line)) << line << "\n" << burn.output;

  const Disc disc = ReadDisc(work.path() / "disc.state");
  const std::vector<std::string> cueSheet = LogLines(work.path() / "recorder.log", "cue sheet:");
  if (c.leadOut == 0) {
    EXPECT_EQ(disc.state, "blank");
    EXPECT_TRUE(disc.tracks.empty());
    // Refused before the write: no cue sheet reached the drive.
    if (c.exitCode == 255) {
      EXPECT_TRUE(cueSheet.empty()) << cueSheet.front();
    }
    return;
  }
  EXPECT_EQ(disc.state, "complete");
  EXPECT_EQ(disc.leadOut, c.leadOut);
  ASSERT_EQ(disc.tracks.size(), 1u);
  EXPECT_EQ(disc.tracks[0].start, 0);
  // The lead-out's time as the cue sheet gave it to the drive (past
  // 89:59:74 too: a cue sheet's times count from 00:00:00).
  ASSERT_FALSE(cueSheet.empty());
  EXPECT_EQ(cueSheet.back(), CueEntry(4, 0xAA, 1, 0x24, c.leadOut));
}

std::string LongBurnName(const ::testing::TestParamInfo<LongBurn>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Sizes, BurnLongDisc, ::testing::ValuesIn(kLongBurns), LongBurnName);

}  // namespace
}  // namespace burntest
