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
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disc);
    TempFolder folder;
    const ToolRun atip = RunTool({kWodim, "dev=/dev/sr0", "-atip"},
                                 RecorderEnv(folder.path(), {{"TEST_RECORDER_DISC", c.disc}}), folder.path(), 30);
    EXPECT_NE(atip.output.find(c.line), std::string::npos) << atip.output;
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

}  // namespace
}  // namespace burntest
