// The emulated recorder's commands, one function each, after the MMC
// standard's drafts (MMC-3 / MMC-5): the layouts of their replies and of the
// mode pages, the cue sheet and the ATIP are those of the standard.

#include "recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace recorder {
namespace {

// Sense keys and the additional sense codes used here.
constexpr Status kGood{};
// The three numbers are the sense key, the additional code and its qualifier, in the order in
// which Execute logs them and puts them into the sense data.
constexpr Status NotReadyNoMedium() { return {false, 0x02, 0x3A, 0x00}; }
constexpr Status MediumError() { return {false, 0x03, 0x0C, 0x00}; }  // write error
constexpr Status InvalidOpcode() { return {false, 0x05, 0x20, 0x00}; }
constexpr Status AddressOutOfRange() { return {false, 0x05, 0x21, 0x00}; }  // LBA out of range
// Shares the additional code 21 with AddressOutOfRange; the qualifier 02 tells them apart. Write10
// gives it for a closed disc and for a write that does not start at the next writable address.
constexpr Status InvalidWriteAddress() { return {false, 0x05, 0x21, 0x02}; }
constexpr Status InvalidFieldInCdb() { return {false, 0x05, 0x24, 0x00}; }
constexpr Status InvalidFieldInParameters() { return {false, 0x05, 0x26, 0x00}; }
// Commands in the wrong order: a cue sheet before MODE SELECT chose session at once, or a
// session-at-once write before its cue sheet.
constexpr Status SequenceError() { return {false, 0x05, 0x2C, 0x00}; }
// Given for a cue sheet on a disc that is no longer blank, and for blanking a disc that is not a
// CD-RW.
constexpr Status IncompatibleMedium() { return {false, 0x05, 0x30, 0x05}; }  // cannot write: incompatible format

// Lead-in start of the emulated discs (ATIP), a manufacturer's code.
constexpr int kLeadInMinute = 97, kLeadInSecond = 26, kLeadInFrame = 60;

// Reads a big-endian number of one to four bytes: 00 01 2C gives 300. With more than four bytes
// the first ones would be shifted out.
uint32_t Be(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Fills the field from its last byte backwards: 7056 in two bytes becomes 1B 90. The vector is not
// grown, so it must already reach past the field, and a value too wide for the field loses its
// high bytes.
void PutBe(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value);
}

// A logical block address as minute, second and frame (75 frames a second,
// 150 frames before LBA 0; the lead-in's negative addresses count from 90:00:00).
void PutMsf(std::vector<uint8_t>& out, size_t at, int32_t lba) {
  // LBA 0 is 150 frames, thus 00:02:00.
  int32_t frames = lba + 150;
  // 450000 frames are 100 minutes, so negative times wrap round: LBA -150 is still 00:00:00, while
  // LBA -151 gives 449999 frames, 99:59:74.
  if (frames < 0) frames += 450000;
  out[at] = static_cast<uint8_t>(frames / 4500);
  out[at + 1] = static_cast<uint8_t>(frames / 75 % 60);
  out[at + 2] = static_cast<uint8_t>(frames % 75);
}

// A cue sheet's absolute time: from 00:00:00, which is where its lead-in
// and the pause before track 1 stand, so never negative. A 99-minute disc's
// lead-out (99:59:74 at the latest) is a time of 90 minutes or more that
// stands after the program area, not in the lead-in.
int32_t CueMsfToLba(int m, int s, int f) { return (m * 60 + s) * 75 + f - 150; }

// The address field of READ TOC: LBA, or 0 M S F when the MSF bit is set.
void PutAddress(std::vector<uint8_t>& out, size_t at, int32_t lba, bool msf) {
  if (!msf) {
    PutBe(out, at, static_cast<uint32_t>(lba), 4);
    return;
  }
  out[at] = 0;
  PutMsf(out, at + 1, lba);
}

// These words go into the state file and LoadDisc compares against them, so both must change
// together. A word that LoadDisc does not know is read as no disc.
const char* MediaName(Media m) {
  switch (m) {
    case Media::kNone:
      return "none";
    case Media::kCdr:
      return "cdr";
    case Media::kCdrw:
      return "cdrw";
  }
  return "none";
}

// LoadDisc must know these words too; it takes an unknown one for blank.
const char* StateName(DiscState s) {
  switch (s) {
    case DiscState::kBlank:
      return "blank";
    case DiscState::kAppendable:
      return "appendable";
    case DiscState::kComplete:
      return "complete";
  }
  return "blank";
}

// An unset variable comes back as an empty string, so callers treat unset and empty alike. The
// check is needed because a std::string must not be built from a null pointer.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

// --- The command table --------------------------------------------------------

const Recorder::Entry Recorder::kCommands[] = {
    {0x00, "TEST UNIT READY", &Recorder::TestUnitReady, true},
    {0x03, "REQUEST SENSE", &Recorder::RequestSense, false},
    {0x12, "INQUIRY", &Recorder::Inquiry, false},
    {0x15, "MODE SELECT(6)", &Recorder::ModeSelect, false},
    {0x1A, "MODE SENSE(6)", &Recorder::ModeSense, false},
    {0x1B, "START STOP UNIT", &Recorder::StartStopUnit, false},
    {0x1E, "PREVENT ALLOW MEDIUM REMOVAL", &Recorder::PreventAllowMediumRemoval, false},
    {0x23, "READ FORMAT CAPACITIES", &Recorder::ReadFormatCapacities, true},
    {0x25, "READ CAPACITY", &Recorder::ReadCapacity, true},
    {0x2A, "WRITE(10)", &Recorder::Write10, true},
    {0x35, "SYNCHRONIZE CACHE", &Recorder::SynchronizeCache, false},
    {0x43, "READ TOC/PMA/ATIP", &Recorder::ReadTocPmaAtip, true},
    {0x46, "GET CONFIGURATION", &Recorder::GetConfiguration, false},
    {0x4A, "GET EVENT STATUS NOTIFICATION", &Recorder::GetEventStatusNotification, false},
    {0x51, "READ DISC INFORMATION", &Recorder::ReadDiscInformation, true},
    {0x52, "READ TRACK INFORMATION", &Recorder::ReadTrackInformation, true},
    {0x55, "MODE SELECT(10)", &Recorder::ModeSelect, false},
    {0x5A, "MODE SENSE(10)", &Recorder::ModeSense, false},
    {0x5B, "CLOSE TRACK/SESSION", &Recorder::CloseTrackSession, true},
    {0x5C, "READ BUFFER CAPACITY", &Recorder::ReadBufferCapacity, false},
    {0x54, "SEND OPC INFORMATION", &Recorder::SendOpcInformation, true},
    {0x5D, "SEND CUE SHEET", &Recorder::SendCueSheet, true},
    {0xA1, "BLANK", &Recorder::Blank, true},
    {0xAC, "GET PERFORMANCE", &Recorder::GetPerformance, false},
    {0xBB, "SET CD SPEED", &Recorder::SetCdSpeed, false},
    {0xBD, "MECHANISM STATUS", &Recorder::MechanismStatus, false},
};

// The settings come from the environment, and the disc passes from one process to the next through
// the state file. LoadDisc comes last because it needs statePath_.
Recorder::Recorder() {
  statePath_ = Env("TEST_RECORDER_STATE");
  sectorsPath_ = Env("TEST_RECORDER_SECTORS");
  logPath_ = Env("TEST_RECORDER_LOG");
  const std::string failAt = Env("TEST_RECORDER_FAIL_WRITE_AT");
  if (!failAt.empty()) {
    failWriteAt_ = std::strtoll(failAt.c_str(), nullptr, 10);
    // A flag of its own, since no number is free to mean "no failure": sector 0 and the negative
    // addresses of the pause can be chosen as well.
    failWrite_ = true;
  }
  LoadDisc();
}

// Finds the opcode in kCommands, runs its handler, logs the outcome and, on failure, fills the
// caller's sense buffer. The handlers return just a Status and leave logging and sense data to
// this method.
Status Recorder::Execute(Command& c, uint8_t* sense, size_t senseCapacity, size_t& senseLength) {
  // Cleared first, so that a handler that sends no reply reports zero bytes.
  c.inLength = 0;
  senseLength = 0;
  // An empty command block counts as opcode FF, which the table does not have, so it ends as an
  // invalid opcode and cdb[0] is not read.
  const uint8_t opcode = c.cdbLength > 0 ? c.cdb[0] : 0xFF;
  Status status = InvalidOpcode();
  const char* name = "unknown";
  for (const Entry& entry : kCommands) {
    if (entry.opcode != opcode) continue;
    name = entry.name;
    // Checked here for the whole table: the handlers marked as needing a medium do not test for a
    // missing disc themselves.
    if (entry.needsMedium && disc_.media == Media::kNone) status = NotReadyNoMedium();
    else status = (this->*entry.handler)(c);
    break;
  }
  std::string cdb;
  for (size_t i = 0; i < c.cdbLength; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x ", c.cdb[i]);
    cdb += hex;
  }
  if (status.good) {
    Log("%-30s %s-> good, %zu in, %zu out", name, cdb.c_str(), c.inLength, c.outLength);
  } else {
    Log("%-30s %s-> check condition %x/%02x/%02x", name, cdb.c_str(), status.key, status.asc, status.ascq);
  }
  // A good command replaces the kept sense too, so REQUEST SENSE reports on the command just
  // before it. Its own handler clears what it has reported.
  if (opcode != 0x03) lastSense_ = status;
  if (!status.good && sense && senseCapacity > 0) {
    // Fixed-format sense data: 70 marks a current error, and the 10 in byte 7 counts the bytes
    // after it, 8 to 17.
    uint8_t fixed[18] = {0x70, 0, status.key, 0, 0, 0, 0, 10, 0, 0, 0, 0, status.asc, status.ascq, 0, 0, 0, 0};
    // A short buffer gets the beginning only. It takes 14 bytes to receive both the additional
    // code and its qualifier.
    senseLength = senseCapacity < sizeof fixed ? senseCapacity : sizeof fixed;
    std::memcpy(sense, fixed, senseLength);
  }
  return status;
}

// Cuts the reply to the caller's buffer without an error. The length fields inside the data still
// give the full size: MODE SENSE(10) for page 2A builds 44 bytes, and a caller with room for 8
// gets 8, the first two of which say that 42 follow. It can then ask again with a larger buffer.
void Recorder::Reply(Command& c, const std::vector<uint8_t>& data) const {
  c.inLength = data.size() < c.inCapacity ? data.size() : c.inCapacity;
  if (c.inLength > 0) std::memcpy(c.in, data.data(), c.inLength);
}

// printf-style, its format checked by the compiler (the declaration's attribute).
void Recorder::Log(const char* format, ...) {  // NOLINT(cert-dcl50-cpp)
  // Without a log path nothing is formatted or written.
  if (logPath_.empty()) return;
  char line[512];
  va_list args;
  va_start(args, format);
  // A longer line is cut at 511 characters.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // Opened and closed for each line and always appended to, so that several processes can share
  // one log. A log that cannot be opened does not disturb the command.
  const int fd = ::open(logPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // The "] " after the process id is what LogLines of the burn tests searches for. The line goes
  // out in a single write, so that lines of different processes do not mix within it.
  std::string text = "[" + std::to_string(::getpid()) + "] " + line + "\n";
  (void)!::write(fd, text.data(), text.size());
  ::close(fd);
}

// --- The disc ------------------------------------------------------------------

void Recorder::LoadDisc() {
  std::ifstream state(statePath_);
  // An existing state file wins over the variables that describe a fresh disc; a later process
  // thus finds the disc as the last save left it.
  if (!statePath_.empty() && state) {
    std::string key;
    // Keys may come in any order, and one that is absent leaves its member as it was.
    while (state >> key) {
      if (key == "media") {
        std::string m;
        state >> m;
        disc_.media = m == "cdr" ? Media::kCdr : m == "cdrw" ? Media::kCdrw : Media::kNone;
      } else if (key == "state") {
        std::string s;
        state >> s;
        disc_.state = s == "complete"     ? DiscState::kComplete
                      : s == "appendable" ? DiscState::kAppendable
                                          : DiscState::kBlank;
      } else if (key == "capacity") {
        state >> disc_.capacity;
      } else if (key == "slack") {
        state >> disc_.slack;
      } else if (key == "leadout") {
        state >> disc_.leadOut;
      } else if (key == "next") {
        state >> disc_.nextWritable;
      } else if (key == "track") {
        Track t;
        // Read as int because >> into a uint8_t takes a single character: "16" would give the
        // character 1 and leave the 6 for the next field.
        int control = 0, form = 0;
        state >> t.number >> t.start >> control >> form;
        t.control = static_cast<uint8_t>(control);
        t.dataForm = static_cast<uint8_t>(form);
        disc_.tracks.push_back(t);
      } else {
        // Skips the rest of a line with an unknown key, so that its values are not taken for keys.
        std::string rest;
        std::getline(state, rest);
      }
    }
    // Returns before the environment is looked at: capacity and slack variables change fresh discs
    // only.
    return;
  }
  // A fresh disc, as TEST_RECORDER_DISC names it.
  const std::string kind = Env("TEST_RECORDER_DISC");
  disc_ = Disc{};
  if (kind == "none") {
    disc_.media = Media::kNone;
  } else if (kind == "cdr80") {
    disc_.media = Media::kCdr;
    disc_.capacity = kCapacity80;
  } else if (kind == "cdr90") {
    disc_.media = Media::kCdr;
    disc_.capacity = kCapacity90;
  } else if (kind == "cdr99") {
    disc_.media = Media::kCdr;
    disc_.capacity = kCapacity99;
  } else if (kind == "cdrw" || kind == "cdrw-written") {
    // Both kinds start out the same; the session of the written one is added below.
    disc_.media = Media::kCdrw;
    disc_.capacity = kCapacity74;
  } else {  // "cdr74", the default
    disc_.media = Media::kCdr;
    disc_.capacity = kCapacity74;
  }
  const std::string capacity = Env("TEST_RECORDER_CAPACITY");
  // Replaces the capacity that the kind of disc gave; text that is not a number counts as 0.
  if (!capacity.empty()) disc_.capacity = static_cast<int32_t>(std::strtol(capacity.c_str(), nullptr, 10));
  const std::string slack = Env("TEST_RECORDER_SLACK");
  // Sectors past the stated capacity that Write10 still accepts. The replies that tell the disc's
  // size do not include them.
  if (!slack.empty()) disc_.slack = static_cast<int32_t>(std::strtol(slack.c_str(), nullptr, 10));
  if (kind == "cdrw-written") {
    // One closed session with a data track of 1,000 sectors.
    disc_.state = DiscState::kComplete;
    // Track 1 at LBA 0, control 4 for data, data form 10, which ReadTrackInformation reports as
    // mode 1. Its sectors are 0 to 999, hence the lead-out at 1000.
    disc_.tracks.push_back(Track{1, 0, 4, 0x10});
    disc_.leadOut = 1000;
    disc_.nextWritable = 1000;
  }
  // Saved at once, so that the next process finds this disc even if no command changes it.
  SaveDisc();
}

// Keeps the disc alone. The write parameters and the cue sheet are not in the file, so a session
// has to be set up and written by one process.
void Recorder::SaveDisc() const {
  if (statePath_.empty()) return;
  std::ostringstream text;
  text << "media " << MediaName(disc_.media) << "\nstate " << StateName(disc_.state) << "\ncapacity " << disc_.capacity
       << "\nslack " << disc_.slack << "\nleadout " << disc_.leadOut << "\nnext " << disc_.nextWritable << "\n";
  // The order of the fields must match the reading in LoadDisc and in ReadDisc of the burn tests.
  // Control and form are turned into int because a uint8_t would be printed as a character.
  for (const Track& t : disc_.tracks)
    text << "track " << t.number << ' ' << t.start << ' ' << int{t.control} << ' ' << int{t.dataForm} << "\n";
  // Written beside the state file and then renamed over it, so that a reader finds either the old
  // disc or the new one, not half of one.
  const std::string tmp = statePath_ + ".new";
  {
    // The block around the stream closes it, which flushes the text before the rename.
    std::ofstream out(tmp, std::ios::trunc);
    out << text.str();
  }
  std::rename(tmp.c_str(), statePath_.c_str());
}

// The disc as a session written at once leaves it: the tracks of its cue
// sheet, its lead-out, closed unless the write parameters asked for another
// session.
void Recorder::FinishDisc() {
  // Needs the cue sheet still in place, so SynchronizeCache clears it only after this call.
  disc_.tracks.clear();
  for (size_t i = 0; i + 8 <= cueSheet_.size(); i += 8) {
    const uint8_t* e = &cueSheet_[i];
    const uint8_t adr = e[0] & 0x0F;
    // Keeps the entries that start a track: position entries (ADR 1) for tracks 1 to 99 at index
    // 1. This drops the lead-in (track 0), the lead-out (AA), the pauses at index 0, later
    // indexes, and catalogue or ISRC entries, which have another ADR.
    if (adr != 1 || e[1] < 1 || e[1] > 99 || e[2] != 1) continue;
    // For example 41 01 01 10 00 00 02 00 becomes track 1 at LBA 0 (00:02:00 less 150 frames) with
    // control 4 and data form 10.
    disc_.tracks.push_back(Track{e[1], CueMsfToLba(e[5], e[6], e[7]), static_cast<uint8_t>(e[0] >> 4), e[3]});
  }
  disc_.leadOut = cueLeadOut_;
  // The value 3, both multi-session bits set, leaves room for another session; other values close
  // the disc.
  disc_.state = multiSession_ == 3 ? DiscState::kAppendable : DiscState::kComplete;
  Log("disc closed: %zu tracks, lead-out at %d, %s", disc_.tracks.size(), disc_.leadOut, StateName(disc_.state));
  SaveDisc();
}

// --- Identification and state ---------------------------------------------------

Status Recorder::Inquiry(Command& c) {
  if (c.cdb[1] & 0x01) return InvalidFieldInCdb();  // no vital product data pages
  std::vector<uint8_t> data(36, 0);
  data[0] = 0x05;  // CD/DVD device
  data[1] = 0x80;  // removable medium
  data[2] = 0x05;  // SPC-3
  data[3] = 0x32;  // response data format 2
  data[4] = 31;    // additional length
  // The three texts are padded with spaces to their fixed widths of 8, 16 and 4 bytes; the copies
  // leave out the terminating zero.
  std::memcpy(&data[8], "TORVANE ", 8);
  std::memcpy(&data[16], "TEST RECORDER   ", 16);
  std::memcpy(&data[32], "1.00", 4);
  Reply(c, data);
  return kGood;
}

// A missing disc has already been answered by Execute, through the table's medium flag.
Status Recorder::TestUnitReady(Command&) { return kGood; }

Status Recorder::RequestSense(Command& c) {
  std::vector<uint8_t> data(18, 0);
  data[0] = 0x70;
  data[2] = lastSense_.key;
  data[7] = 10;
  data[12] = lastSense_.asc;
  data[13] = lastSense_.ascq;
  // The sense is given once: a second REQUEST SENSE in a row reports no error.
  lastSense_ = kGood;
  Reply(c, data);
  return kGood;
}

// These commands succeed without any effect: the disc stays loaded, and neither the speed nor the
// lock is remembered.
Status Recorder::StartStopUnit(Command&) { return kGood; }
Status Recorder::PreventAllowMediumRemoval(Command&) { return kGood; }
Status Recorder::SetCdSpeed(Command&) { return kGood; }
Status Recorder::SendOpcInformation(Command&) { return kGood; }  // power calibration: nothing to calibrate

Status Recorder::MechanismStatus(Command& c) {
  std::vector<uint8_t> data(8, 0);
  Reply(c, data);
  return kGood;
}

Status Recorder::GetEventStatusNotification(Command& c) {
  if (!(c.cdb[1] & 0x01)) return InvalidFieldInCdb();  // polled only
  std::vector<uint8_t> data(4, 0);
  // Two bytes follow the length field.
  data[1] = 2;
  data[2] = 0x80;  // no event available
  data[3] = 0x10;  // media class supported
  Reply(c, data);
  return kGood;
}

// Stands in the table so that the log shows its name, yet answers as an unsupported command does.
Status Recorder::GetPerformance(Command&) { return InvalidOpcode(); }

// --- Mode pages -------------------------------------------------------------------

// Capabilities and mechanical status (2A): reads and writes CD-R and CD-RW,
// test writes, buffer underrun protection, a tray that locks.
std::vector<uint8_t> Recorder::CapabilitiesPage() const {
  std::vector<uint8_t> p(36, 0);
  p[0] = 0x2A;
  // A page's length leaves out its first two bytes: 34 of 36.
  p[1] = static_cast<uint8_t>(p.size() - 2);
  p[2] = 0x07;            // reads CD-R, CD-RW, method 2
  p[3] = 0x07;            // writes CD-R, CD-RW, test write
  p[4] = 0xF1;            // BUF, multi-session, mode 2 form 2 and form 1, audio play
  p[5] = 0x03;            // CD-DA commands, stream accurate
  p[6] = 0x29;            // tray, eject, lock
  // Speeds are multiples of 176.4 kB/s, 75 sectors of 2352 bytes a second: 40 times that is 7056,
  // and 16 times is 2822 when rounded down.
  PutBe(p, 8, 7056, 2);   // maximum read speed, kB/s (40x)
  PutBe(p, 10, 256, 2);   // volume levels
  PutBe(p, 12, 2048, 2);  // buffer size, kB
  PutBe(p, 14, 7056, 2);  // current read speed
  PutBe(p, 18, 2822, 2);  // maximum write speed (16x)
  PutBe(p, 20, 2822, 2);  // current write speed
  PutBe(p, 28, 2822, 2);  // current write speed selected
  PutBe(p, 30, 1, 2);     // one write speed descriptor
  PutBe(p, 34, 2822, 2);
  return p;
}

// Write parameters (05), as the last MODE SELECT left them.
std::vector<uint8_t> Recorder::WriteParametersPage() const {
  std::vector<uint8_t> p(52, 0);
  p[0] = 0x05;
  p[1] = 0x32;
  // The same bit positions that ModeSelect reads, so a tool can fetch this page, change a field
  // and send it back.
  p[2] = static_cast<uint8_t>((bufe_ ? 0x40 : 0) | (testWrite_ ? 0x10 : 0) | writeType_);
  p[3] = static_cast<uint8_t>((multiSession_ << 6) | trackMode_);
  p[4] = dataBlockType_;
  p[8] = sessionFormat_;
  PutBe(p, 14, 150, 2);  // audio pause length
  return p;
}

// Serves both the 6-byte and the 10-byte command, which differ here in the size of the header and
// of its length field.
Status Recorder::ModeSense(Command& c) {
  const bool ten = c.cdb[0] == 0x5A;
  const uint8_t page = c.cdb[2] & 0x3F;
  const uint8_t control = c.cdb[2] >> 6;  // 0 current, 1 changeable, 2 default, 3 saved
  std::vector<uint8_t> body;
  if (page == 0x2A) {
    body = CapabilitiesPage();
    // A mask of zeros: no field of this page can be changed. The page code and length in front
    // stay.
    if (control == 1) std::fill(body.begin() + 2, body.end(), 0);
  } else if (page == 0x05) {
    body = WriteParametersPage();
    if (control == 1) {
      std::fill(body.begin() + 2, body.end(), 0xFF);
      // The bits of byte 2 that ModeSelect takes over: 40 for BUFE, 10 for test write and 0F for
      // the write type.
      body[2] = 0x5F;
      body[4] = 0x0F;
      body[6] = 0;
      body[7] = 0x3F;
      body[9] = 0;
    } else if (control == 2) {  // the values at power-on: track at once, mode 1
      body[2] = 0x01;
      body[3] = 0x04;
      body[4] = 0x08;
      body[8] = 0x00;
    }
  } else {
    return InvalidFieldInCdb();
  }
  const size_t header = ten ? 8 : 4;
  // The header's zeros also say that no block descriptors come before the page.
  std::vector<uint8_t> data(header, 0);
  data.insert(data.end(), body.begin(), body.end());
  // The length leaves itself out. For page 2A the long form has 8 + 36 = 44 bytes and says 42, the
  // short form has 40 and says 39.
  if (ten) PutBe(data, 0, static_cast<uint32_t>(data.size() - 2), 2);
  else data[0] = static_cast<uint8_t>(data.size() - 1);
  Reply(c, data);
  return kGood;
}

// Takes the write parameters page only. The values hold for the writes, the cue sheet and the
// closing that follow in this process.
Status Recorder::ModeSelect(Command& c) {
  const bool ten = c.cdb[0] == 0x55;
  const size_t header = ten ? 8 : 4;
  if (c.outLength < header) return InvalidFieldInCdb();
  // Block descriptors may stand between header and page; they are skipped, not interpreted.
  const size_t blockDescriptors = ten ? Be(c.out + 6, 2) : c.out[3];
  const size_t at = header + blockDescriptors;
  if (c.outLength < at + 2) return InvalidFieldInParameters();
  const uint8_t* p = c.out + at;
  const uint8_t page = p[0] & 0x3F;
  if (page != 0x05) return InvalidFieldInParameters();
  // Byte 8 of the page, the session format, is the last one read, so nine bytes must be there.
  if (c.outLength < at + 9) return InvalidFieldInParameters();
  const uint8_t writeType = p[2] & 0x0F;
  const uint8_t blockType = p[4] & 0x0F;
  // Track at once and session at once; no raw writing.
  if (writeType != 1 && writeType != 2) return InvalidFieldInParameters();
  if (blockType != 0 && (blockType < 8 || blockType > 13)) return InvalidFieldInParameters();
  // Stored only after all the checks, so a refused page leaves the earlier parameters whole.
  writeType_ = writeType;
  bufe_ = (p[2] & 0x40) != 0;
  testWrite_ = (p[2] & 0x10) != 0;
  multiSession_ = p[3] >> 6;
  trackMode_ = p[3] & 0x0F;
  dataBlockType_ = blockType;
  sessionFormat_ = p[8];
  Log("write parameters: write type %u, data block type %u, track mode %u, session format 0x%02x, "
      "multi-session %u, BUFE %d, test write %d",
      writeType_, dataBlockType_, trackMode_, sessionFormat_, multiSession_, bufe_ ? 1 : 0, testWrite_ ? 1 : 0);
  return kGood;
}

// --- Features ----------------------------------------------------------------------

Status Recorder::GetConfiguration(Command& c) {
  // 0 asks for the features from the starting code on, 1 for the current ones among these, 2 for
  // the starting code alone.
  const uint8_t rt = c.cdb[1] & 0x03;
  const uint16_t start = static_cast<uint16_t>(Be(c.cdb + 2, 2));
  const bool medium = disc_.media != Media::kNone;
  // Without a disc the profile is 0, and no entry of the profile list is marked current.
  const uint16_t profile = disc_.media == Media::kCdrw ? 0x000A : disc_.media == Media::kCdr ? 0x0009 : 0;

  struct Feature {
    uint16_t code;
    bool current;
    std::vector<uint8_t> body;
  };
  std::vector<Feature> features;
  // Profile list: CD-RW, CD-R, CD-ROM.
  std::vector<uint8_t> profiles;
  for (const uint16_t p : {uint16_t{0x000A}, uint16_t{0x0009}, uint16_t{0x0008}})
    profiles.insert(profiles.end(), {static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                     static_cast<uint8_t>(p == profile ? 1 : 0), 0});
  features.push_back({0x0000, true, profiles});
  features.push_back({0x0001, true, {0, 0, 0, 2, 0, 0, 0, 0}});    // core: ATAPI
  features.push_back({0x0002, true, {0, 0, 0, 0}});                // morphing
  features.push_back({0x0003, true, {0x29, 0, 0, 0}});             // removable medium: tray, eject, lock
  features.push_back({0x001E, medium, {0, 0, 0, 0}});              // CD read
  features.push_back({0x002D, medium, {0x46, 0, 0, 0}});           // CD track at once: BUF, test write, CD-RW
  features.push_back({0x002E, medium, {0x66, 0x00, 0x10, 0x00}});  // CD mastering: BUF, SAO, test write, CD-RW

  std::vector<uint8_t> data(8, 0);
  PutBe(data, 6, profile, 2);
  for (const Feature& f : features) {
    // With type 2 and start 002D, just CD track at once remains: 8 + 4 + 4 = 16 bytes, and a data
    // length of 12.
    if (f.code < start) continue;
    if (rt == 1 && !f.current) continue;
    if (rt == 2 && f.code != start) continue;
    const uint8_t version = f.code == 0x0001 ? 1 : 0;
    // Each feature is its code, a byte of flags, the length of its body, then the body. The flags
    // are the version from bit 2 up, 2 for persistent and 1 for current, so the core feature gets
    // 4 + 2 + 1 = 7.
    data.insert(data.end(), {static_cast<uint8_t>(f.code >> 8), static_cast<uint8_t>(f.code),
                             static_cast<uint8_t>((version << 2) | (f.code <= 0x0001 ? 2 : 0) | (f.current ? 1 : 0)),
                             static_cast<uint8_t>(f.body.size())});
    data.insert(data.end(), f.body.begin(), f.body.end());
  }
  PutBe(data, 0, static_cast<uint32_t>(data.size() - 4), 4);
  Reply(c, data);
  return kGood;
}

// --- The disc's layout ----------------------------------------------------------------

Status Recorder::ReadDiscInformation(Command& c) {
  if (c.cdb[1] & 0x07) return InvalidFieldInCdb();  // standard disc information only
  std::vector<uint8_t> data(34, 0);
  PutBe(data, 0, 32, 2);
  const uint8_t status = disc_.state == DiscState::kBlank ? 0 : disc_.state == DiscState::kAppendable ? 1 : 2;
  const uint8_t session = disc_.state == DiscState::kBlank ? 0 : 3;
  // A closed CD-RW gives 10 + 0C + 02 = 1E: erasable, last session complete, disc complete. A
  // blank CD-R gives 0.
  data[2] = static_cast<uint8_t>((disc_.media == Media::kCdrw ? 0x10 : 0) | (session << 2) | status);
  const int lastTrack = disc_.tracks.empty() ? 1 : disc_.tracks.back().number;
  data[3] = 1;  // first track on the disc
  data[4] = 1;  // sessions
  data[5] = 1;  // first track in the last session
  data[6] = static_cast<uint8_t>(lastTrack);
  data[7] = 0x20;  // unrestricted use
  // The first track decides the disc type: a data form of 2x makes it a CD-ROM XA disc (20).
  data[8] = disc_.tracks.empty() ? 0x00 : (disc_.tracks.front().dataForm & 0xF0) == 0x20 ? 0x20 : 0x00;
  if (disc_.state == DiscState::kComplete) {
    // A closed disc takes no further session, so the lead-in and lead-out addresses are filled
    // with FF.
    std::memset(&data[16], 0xFF, 8);
  } else {
    data[17] = kLeadInMinute;
    data[18] = kLeadInSecond;
    data[19] = kLeadInFrame;
    // The latest start of a lead-out, which tells a tool how much the disc holds.
    PutMsf(data, 21, disc_.capacity);
  }
  Reply(c, data);
  return kGood;
}

Status Recorder::ReadTrackInformation(Command& c) {
  const uint8_t type = c.cdb[1] & 0x03;
  const uint32_t address = Be(c.cdb + 2, 4);
  int number = 0;
  if (type == 1) {
    number = static_cast<int>(address);
  } else if (type == 0) {
    number = 1;
    // The last track that starts at or before the address wins; an address before the first track
    // stays with track 1.
    for (const Track& t : disc_.tracks)
      if (static_cast<int32_t>(address) >= t.start) number = t.number;
  } else {
    number = 1;
  }
  std::vector<uint8_t> data(36, 0);
  PutBe(data, 0, 34, 2);
  // Worked out before FF is replaced below; 255 lies past the last track, so the request for the
  // invisible track counts as blank.
  const bool blankTrack = disc_.tracks.empty() || number > disc_.tracks.back().number;
  if (number < 1 || number > static_cast<int>(disc_.tracks.size()) + 1 || number == 0xFF) {
    // FF means the invisible track, which exists only while the disc is open. It is the number
    // after the last track: with two tracks, 1 to 3 are accepted and FF becomes 3.
    if (!(number == 0xFF && disc_.state != DiscState::kComplete)) return InvalidFieldInCdb();
    number = static_cast<int>(disc_.tracks.size()) + 1;
  }
  data[2] = static_cast<uint8_t>(number);
  data[3] = 1;  // session
  if (blankTrack) {
    if (disc_.state == DiscState::kComplete) return InvalidFieldInCdb();
    // The free space starts where the last lead-out stands, or at 0 on a disc without tracks.
    const int32_t start = disc_.tracks.empty() ? 0 : disc_.leadOut;
    data[5] = 0x04;         // track mode: data, uninterrupted
    data[6] = 0x40 | 0x0F;  // blank, data mode unknown
    data[7] = 0x01;         // next writable address valid
    PutBe(data, 8, static_cast<uint32_t>(start), 4);
    PutBe(data, 12, static_cast<uint32_t>(start), 4);
    PutBe(data, 16, static_cast<uint32_t>(disc_.capacity - start), 4);
    PutBe(data, 24, static_cast<uint32_t>(disc_.capacity - start), 4);
  } else {
    const Track& t = disc_.tracks[static_cast<size_t>(number - 1)];
    // A track ends where the next one starts, the last one at the lead-out. The vector counts from
    // 0, so the index number is already the next track.
    const int32_t end = static_cast<size_t>(number) < disc_.tracks.size()
                            ? disc_.tracks[static_cast<size_t>(number)].start
                            : disc_.leadOut;
    data[5] = t.control;
    // Data mode 1 for form 1x, 2 for other data tracks, and F for audio, where the data bit of
    // control is clear.
    data[6] = (t.dataForm & 0xF0) == 0x10 ? 0x01 : (t.control & 0x04) ? 0x02 : 0x0F;
    PutBe(data, 8, static_cast<uint32_t>(t.start), 4);
    PutBe(data, 24, static_cast<uint32_t>(end - t.start), 4);
    PutBe(data, 28, static_cast<uint32_t>(end - 1), 4);
    data[7] = 0x02;  // last recorded address valid
  }
  Reply(c, data);
  return kGood;
}

Status Recorder::ReadTocPmaAtip(Command& c) {
  const bool msf = (c.cdb[1] & 0x02) != 0;
  uint8_t format = c.cdb[2] & 0x0F;
  if (format == 0) format = c.cdb[9] >> 6;  // the older place of the format
  std::vector<uint8_t> data(4, 0);
  if (format == 4) {  // ATIP
    // Answered before the test for tracks below, because a blank disc has an ATIP too, and tools
    // need it to learn the disc's size.
    data.resize(28, 0);
    data[4] = 0x80 | 0x50 | 0x01;  // indicative target writing power 5, reference speed 1
    data[5] = 0x40;                // unrestricted use
    data[6] = static_cast<uint8_t>(0x80 | (disc_.media == Media::kCdrw ? 0x40 : 0));
    data[8] = kLeadInMinute;
    data[9] = kLeadInSecond;
    data[10] = kLeadInFrame;
    PutMsf(data, 12, disc_.capacity);
    PutBe(data, 0, static_cast<uint32_t>(data.size() - 2), 2);
    Reply(c, data);
    return kGood;
  }
  if (disc_.tracks.empty()) return InvalidFieldInCdb();  // a blank disc has no table of contents
  const uint8_t first = static_cast<uint8_t>(disc_.tracks.front().number);
  const uint8_t last = static_cast<uint8_t>(disc_.tracks.back().number);
  if (format == 0) {
    const uint8_t from = c.cdb[6];
    data[2] = first;
    data[3] = last;
    // Appends one 8-byte descriptor. The offset is taken before the vector grows; an offset stays
    // valid when growing moves the data, a pointer would not.
    auto add = [&](uint8_t number, uint8_t control, int32_t lba) {
      const size_t at = data.size();
      data.resize(at + 8, 0);
      data[at + 1] = static_cast<uint8_t>(0x10 | control);
      data[at + 2] = number;
      PutAddress(data, at + 4, lba, msf);
    };
    // Starting track 0 lists all tracks, and AA lists the lead-out alone, since no track number
    // reaches it.
    if (from > last && from != 0xAA) return InvalidFieldInCdb();
    for (const Track& t : disc_.tracks)
      if (t.number >= from) add(static_cast<uint8_t>(t.number), t.control, t.start);
    add(0xAA, disc_.tracks.back().control, disc_.leadOut);
  } else if (format == 1) {
    // The emulated disc has one session, so the first and the last are both 1.
    data[2] = 1;
    data[3] = 1;
    data.resize(12, 0);
    data[5] = static_cast<uint8_t>(0x10 | disc_.tracks.front().control);
    data[6] = first;
    PutAddress(data, 8, disc_.tracks.front().start, msf);
  } else if (format == 2) {  // full TOC
    data[2] = 1;
    data[3] = 1;
    // Appends one 11-byte entry of session 1; the last three bytes are a time, or the numbers that
    // A0 and A1 carry in its place.
    auto add = [&](uint8_t point, uint8_t control, uint8_t pm, uint8_t ps, uint8_t pf) {
      const size_t at = data.size();
      data.resize(at + 11, 0);
      data[at] = 1;
      data[at + 1] = static_cast<uint8_t>(0x10 | control);
      data[at + 3] = point;
      data[at + 8] = pm;
      data[at + 9] = ps;
      data[at + 10] = pf;
    };
    const uint8_t control = disc_.tracks.front().control;
    const uint8_t discType = (disc_.tracks.front().dataForm & 0xF0) == 0x20 ? 0x20 : 0x00;
    // A0 carries the first track's number and the disc type, A1 the last track's number, and A2
    // the start of the lead-out as a time.
    add(0xA0, control, first, discType, 0);
    add(0xA1, disc_.tracks.back().control, last, 0, 0);
    std::vector<uint8_t> msfOut(3);
    PutMsf(msfOut, 0, disc_.leadOut);
    add(0xA2, disc_.tracks.back().control, msfOut[0], msfOut[1], msfOut[2]);
    for (const Track& t : disc_.tracks) {
      PutMsf(msfOut, 0, t.start);
      add(static_cast<uint8_t>(t.number), t.control, msfOut[0], msfOut[1], msfOut[2]);
    }
  } else {
    return InvalidFieldInCdb();
  }
  // The length leaves out its own two bytes: one track in format 0 gives 4 + 8 + 8 = 20 bytes and
  // says 18.
  PutBe(data, 0, static_cast<uint32_t>(data.size() - 2), 2);
  Reply(c, data);
  return kGood;
}

Status Recorder::ReadCapacity(Command& c) {
  std::vector<uint8_t> data(8, 0);
  // The last sector's address, not a count: a lead-out at 1000 gives 999. A disc without tracks
  // gives 0.
  PutBe(data, 0, static_cast<uint32_t>(disc_.tracks.empty() ? 0 : disc_.leadOut - 1), 4);
  PutBe(data, 4, 2048, 4);
  Reply(c, data);
  return kGood;
}

Status Recorder::ReadFormatCapacities(Command& c) {
  std::vector<uint8_t> data(12, 0);
  // One capacity descriptor of 8 bytes follows the 4-byte header.
  data[3] = 8;
  PutBe(data, 4, static_cast<uint32_t>(disc_.capacity), 4);
  data[8] = 0x03;  // no medium formatted: the maximum that can be
  PutBe(data, 9, 2048, 3);
  Reply(c, data);
  return kGood;
}

Status Recorder::ReadBufferCapacity(Command& c) {
  std::vector<uint8_t> data(12, 0);
  PutBe(data, 0, 10, 2);
  // A buffer kept three quarters full, as a drive that keeps pace has it.
  PutBe(data, 4, 2048 * 1024, 4);  // buffer length
  PutBe(data, 8, 512 * 1024, 4);   // free
  Reply(c, data);
  return kGood;
}

// --- Writing --------------------------------------------------------------------

Status Recorder::SendCueSheet(Command& c) {
  // MODE SELECT must have chosen session at once (write type 2) before the sheet arrives.
  if (writeType_ != 2) return SequenceError();
  if (disc_.state != DiscState::kBlank) return IncompatibleMedium();
  if (c.outLength == 0 || c.outLength % 8 != 0) return InvalidFieldInParameters();
  // Kept for the rest of the session: Write10 wants a sheet before it accepts session-at-once
  // data, and FinishDisc builds the tracks from it.
  cueSheet_.assign(c.out, c.out + c.outLength);
  int32_t firstAddress = 0;
  bool haveFirst = false;
  cueLeadOut_ = 0;
  for (size_t i = 0; i < c.outLength; i += 8) {
    const uint8_t* e = c.out + i;
    Log("cue sheet: %02x %02x %02x %02x %02x %02x %02x %02x", e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]);
    const int32_t lba = CueMsfToLba(e[5], e[6], e[7]);
    // The first entry that is not the lead-in (track 0) says where writing begins. A pause at
    // 00:00:00 gives LBA -150, so the tool has to send the pause's sectors as well.
    if (!haveFirst && e[1] != 0) {
      firstAddress = lba;
      haveFirst = true;
    }
    if (e[1] == 0xAA) cueLeadOut_ = lba;
  }
  if (!haveFirst || cueLeadOut_ <= firstAddress) return InvalidFieldInParameters();
  disc_.nextWritable = firstAddress;
  return kGood;
}

Status Recorder::Write10(Command& c) {
  if (disc_.state == DiscState::kComplete) return InvalidWriteAddress();
  // Read as signed, since the pause has negative addresses: FF FF FF 6A is -150.
  const auto lba = static_cast<int32_t>(Be(c.cdb + 2, 4));
  const uint32_t count = Be(c.cdb + 7, 2);
  // A write of no blocks is valid and does nothing; returning here also keeps the divisions below
  // from dividing by zero.
  if (count == 0) return kGood;
  if (c.outLength % count != 0) return InvalidFieldInCdb();
  // The block size follows from the amount of data sent: 47040 bytes for 20 blocks are 2352 each.
  const size_t blockSize = c.outLength / count;
  if (writeType_ == 2 && cueSheet_.empty()) return SequenceError();
  // Writing is strictly in sequence: a gap or a repeated sector is refused, and nothing of that
  // command is kept.
  if (lba != disc_.nextWritable) {
    Log("write at %d, next writable address %d", lba, disc_.nextWritable);
    return InvalidWriteAddress();
  }
  // The last sector that the disc can physically hold.
  if (static_cast<int64_t>(lba) + count > static_cast<int64_t>(disc_.capacity) + disc_.slack) {
    // With a capacity of 1000 and a slack of 10, ten sectors at 1000 still fit, while ten at 1001
    // do not.
    return AddressOutOfRange();
  }
  // The number of sectors that get written. With a failure set at 105, a write of 20 at 100 keeps
  // 5, and the next writable address becomes 105.
  uint32_t good = count;
  if (failWrite_ && failWriteAt_ >= lba && failWriteAt_ < static_cast<int64_t>(lba) + count)
    good = static_cast<uint32_t>(failWriteAt_ - lba);
  if (!sectorsPath_.empty() && good > 0) {
    // Not truncated, as each command adds its sectors to those already there.
    const int fd = ::open(sectorsPath_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // The file begins with LBA -150, the pause's first sector; at 2352 bytes a sector, LBA 0
      // stands at 352800.
      const off_t at = static_cast<off_t>(static_cast<int64_t>(lba) + 150) * static_cast<off_t>(blockSize);
      (void)!::pwrite(fd, c.out, good * blockSize, at);
      ::close(fd);
    }
  }
  written_ = true;
  disc_.nextWritable = lba + static_cast<int32_t>(good);
  // The first write ends the blank state, after which SendCueSheet refuses another sheet.
  if (disc_.state == DiscState::kBlank) disc_.state = DiscState::kAppendable;
  if (good < count) {
    Log("write error at sector %lld", static_cast<long long>(failWriteAt_));
    // Saved at once, so that a later process finds the disc partly written, as a failed burn
    // leaves it. A good write is not saved here; closing the session does that.
    SaveDisc();
    return MediumError();
  }
  return kGood;
}

// Closes a session-at-once disc once the next writable address has reached the cue sheet's
// lead-out. Earlier calls, and calls in track at once, succeed and change nothing.
Status Recorder::SynchronizeCache(Command&) {
  // A session written at once is closed by the drive once all its sectors are in.
  if (written_ && writeType_ == 2 && !cueSheet_.empty() && disc_.nextWritable >= cueLeadOut_) {
    FinishDisc();
    // Dropped after FinishDisc has used it, so that a repeated call does not close the disc again.
    cueSheet_.clear();
    written_ = false;
  }
  return kGood;
}

Status Recorder::CloseTrackSession(Command& c) {
  const uint8_t function = c.cdb[2] & 0x07;
  if (function != 1 && function != 2) return InvalidFieldInCdb();
  // Function 2 closes the session. Closing a track (function 1), or a session on a blank or
  // already closed disc, succeeds without effect.
  if (function == 2 && disc_.state == DiscState::kAppendable) {
    disc_.state = multiSession_ == 3 ? DiscState::kAppendable : DiscState::kComplete;
    SaveDisc();
  }
  return kGood;
}

Status Recorder::Blank(Command& c) {
  if (disc_.media != Media::kCdrw) return IncompatibleMedium();
  const uint8_t type = c.cdb[1] & 0x07;
  if (type > 1) return InvalidFieldInCdb();  // whole disc and minimal only
  // Both types have the same effect on the disc; only the log tells them apart.
  Log("blank: %s", type == 0 ? "whole disc" : "minimal");
  disc_.state = DiscState::kBlank;
  disc_.tracks.clear();
  disc_.leadOut = 0;
  disc_.nextWritable = 0;
  // An old sheet must go too, or Write10 would accept session-at-once data for the new session
  // before a new sheet was sent. Medium, capacity and slack stay as they are.
  cueSheet_.clear();
  SaveDisc();
  return kGood;
}

}  // namespace recorder
