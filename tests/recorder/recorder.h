#pragma once
// An emulated CD-R/CD-RW recorder: it answers the SCSI/MMC commands that a
// recording program sends a CD writer, keeps a disc (none, a blank CD-R, a
// blank or written CD-RW) and records what it was sent: the write
// parameters, the cue sheet and every sector written.
//
// It is test equipment. shim.cpp puts it behind the Linux SCSI generic
// interface of a preloaded process; the environment chooses its disc
// (docs/testing.md lists the variables).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace recorder {

// The outcome of one command: GOOD, or CHECK CONDITION with sense data.
struct Status {
  bool good = true;
  uint8_t key = 0;  // sense key
  uint8_t asc = 0;  // additional sense code
  uint8_t ascq = 0;
};

// A command as it arrives: the CDB, and the data that goes with it. For a
// command that reads, `in` is the host's buffer (its size is the transfer
// length it allows) and `inLength` is set to the bytes filled.
struct Command {
  const uint8_t* cdb = nullptr;
  size_t cdbLength = 0;
  const uint8_t* out = nullptr;  // data from the host
  size_t outLength = 0;
  uint8_t* in = nullptr;  // data to the host
  size_t inCapacity = 0;
  size_t inLength = 0;
};

enum class Media { kNone, kCdr, kCdrw };
enum class DiscState { kBlank, kAppendable, kComplete };

// One track of the disc's table of contents.
struct Track {
  int number = 0;
  int32_t start = 0;     // LBA of its index 1
  uint8_t control = 0;   // 4: data track
  uint8_t dataForm = 0;  // as the cue sheet gave it
};

// What is in the drive. Persisted between runs in the state file, so that
// a scan, a burn and an erase by separate processes see one disc.
struct Disc {
  Media media = Media::kNone;
  DiscState state = DiscState::kBlank;
  int32_t capacity = 0;  // official capacity: the last possible lead-out start (LBA)
  int32_t slack = 0;     // sectors writable past it (overburn room)
  std::vector<Track> tracks;
  int32_t leadOut = 0;  // LBA of the lead-out once written
  int32_t nextWritable = 0;
};

class Recorder {
 public:
  // Reads its settings from the environment (TEST_RECORDER_*); the disc comes
  // from the state file when there is one.
  Recorder();

  // Runs one command; the sense of a failure is kept for REQUEST SENSE and
  // filled into `sense` (18 bytes of fixed-format sense data).
  Status Execute(Command& command, uint8_t* sense, size_t senseCapacity, size_t& senseLength);

  const Disc& disc() const { return disc_; }

 private:
  using Handler = Status (Recorder::*)(Command&);
  struct Entry {
    uint8_t opcode;
    const char* name;
    Handler handler;
    bool needsMedium;  // fails with "medium not present" without a disc
  };
  static const Entry kCommands[];

  Status Inquiry(Command& c);
  Status TestUnitReady(Command& c);
  Status RequestSense(Command& c);
  Status ModeSense(Command& c);
  Status ModeSelect(Command& c);
  Status GetConfiguration(Command& c);
  Status ReadDiscInformation(Command& c);
  Status ReadTrackInformation(Command& c);
  Status ReadTocPmaAtip(Command& c);
  Status ReadCapacity(Command& c);
  Status ReadBufferCapacity(Command& c);
  Status SetCdSpeed(Command& c);
  Status SendOpcInformation(Command& c);
  Status SendCueSheet(Command& c);
  Status Write10(Command& c);
  Status SynchronizeCache(Command& c);
  Status CloseTrackSession(Command& c);
  Status Blank(Command& c);
  Status StartStopUnit(Command& c);
  Status PreventAllowMediumRemoval(Command& c);
  Status MechanismStatus(Command& c);
  Status GetEventStatusNotification(Command& c);
  Status ReadFormatCapacities(Command& c);
  Status GetPerformance(Command& c);

  void Reply(Command& c, const std::vector<uint8_t>& data) const;
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void LoadDisc();
  void SaveDisc() const;
  std::vector<uint8_t> CapabilitiesPage() const;
  std::vector<uint8_t> WriteParametersPage() const;
  void FinishDisc();

  Disc disc_;
  std::string statePath_;
  std::string sectorsPath_;
  std::string logPath_;
  bool failWrite_ = false;
  int64_t failWriteAt_ = 0;  // a WRITE that covers this LBA fails
  Status lastSense_;
  // Write parameters (mode page 05).
  uint8_t writeType_ = 1;  // TAO
  uint8_t trackMode_ = 4;
  uint8_t dataBlockType_ = 8;  // Mode 1, 2048 bytes
  uint8_t sessionFormat_ = 0;
  uint8_t multiSession_ = 0;
  bool bufe_ = false;
  bool testWrite_ = false;
  // The cue sheet of a session at once, when one was sent.
  std::vector<uint8_t> cueSheet_;
  int32_t cueLeadOut_ = 0;
  bool written_ = false;  // sectors were written since the disc was loaded
};

// The sizes of the discs that TEST_RECORDER_DISC names: the last possible
// start of the lead-out that their ATIP gives, as an LBA (the time less the
// 150 sectors before LBA 0). 90- and 99-minute blanks are outside the Orange
// Book; those whose ATIP gives their size report the last frame before 90:00:00
// and 100:00:00, the limits of a CD's two-digit minutes (a minute of 90 or more
// means the lead-in where a time may be negative).
inline constexpr int32_t kCapacity74 = 74 * 60 * 75 - 150;              // 74:00:00 lead-out
inline constexpr int32_t kCapacity80 = (79 * 60 + 59) * 75 + 74 - 150;  // 79:59:74
inline constexpr int32_t kCapacity90 = (89 * 60 + 59) * 75 + 74 - 150;  // 89:59:74
inline constexpr int32_t kCapacity99 = (99 * 60 + 59) * 75 + 74 - 150;  // 99:59:74

}  // namespace recorder
