#pragma once
// The burn window's logic without the user interface: the recorder lines of
// the scan, the device address, the command lines of the scan, burn and erase
// jobs, the recorder's progress lines, and the next cue sheet of a set of
// discs. Texts are byte strings (UTF-8 on
// Linux); nothing here allocates on the progress path or throws from it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace burnjob {

// --- Recorder list -----------------------------------------------------------

// A line of the scan names a recorder when it holds "Removable CD-ROM" (this
// exact case, anywhere in the line).
bool IsRecorderLine(std::string_view line) noexcept;

// The recorder list's entry for a recorder line: every tab becomes one blank,
// then the leading characters with codes 32 or below are removed. The rest,
// trailing blanks included, stays as it is.
std::string RecorderEntry(std::string_view line);

// The device address of an entry: its text up to its first blank, or the
// whole text when it holds none. Empty for an empty entry (no recorder).
std::string_view DeviceAddress(std::string_view entry) noexcept;

// --- Command lines -----------------------------------------------------------
// programFolder is the folder of the program's executable with its trailing
// separator. The recorder program at the front of every line is that folder
// followed by "cdrecord.exe", quoted as a whole when it holds a blank or a tab;
// a folder holding a double quote cannot be passed and is left out (the
// runner looks for a bare name in the program's own folder first).

inline constexpr std::string_view kRecorderProgram = "cdrecord.exe";

// "<program> --scanbus"
std::string ScanCommandLine(std::string_view programFolder);

// "<program> dev=<device> -v -dao driveropts=burnfree cuefile=<cue>", with
// " -overburn " in place of the blank before driveropts= when overburn is on.
// The cue sheet's path is always quoted so that the tool gets it back as one
// argument, whatever it holds; the device argument is quoted only when it
// holds a double quote (a plain address stays bare).
std::string BurnCommandLine(std::string_view programFolder, std::string_view device, bool overburn,
                            std::string_view cuePath);

// "<program> dev=<device> blank=fast"
std::string EraseCommandLine(std::string_view programFolder, std::string_view device);

// --- Progress ----------------------------------------------------------------

struct Progress {
  int32_t maximum;   // the total that the line names
  int32_t position;  // the amount written so far
};

// Reads one line of the log, the one just added.
//  - A line holding "Fixating" sets `fixating`.
//  - Lines holding "Total bytes" or "Writing  time" are no progress lines.
//  - A progress line holds "written"; its first ":" stands before its first
//    "of", and that "of" before "written". The total is the digits between
//    "of" and "written", the done count the digits between the colon and
//    "of"; every other character is dropped.
//  - Nothing is read once `fixating` is set.
// Returns both counts, or nothing when the line does not give both as
// numbers from 0 to 2147483647. Never throws.
std::optional<Progress> ReadProgressLine(std::string_view line, bool& fixating) noexcept;

// The digits of a text read as one decimal number (every other character
// dropped, leading zeros allowed); nothing when it holds no digit or the
// number exceeds 2147483647.
std::optional<int32_t> DigitsValue(std::string_view text) noexcept;

// --- Sets of discs -----------------------------------------------------------

// The disc that follows a burnt one in a set that Make bin made: disc k of N
// is "<name>-<k>of<N>.cue".
struct NextDisc {
  std::string cuePath;  // the same folder and name with "-<k+1>of<N>.cue"
  int number;           // k + 1
  int count;            // N
};

// The next cue sheet of the set that `cuePath` belongs to: its file name ends
// in "-<k>of<N>.cue" (".cue" in any case of letters, kept as given; k and N
// decimal without leading zeros, at most 9 digits, 1 <= k < N). Nothing for
// the last disc of a set and for any other name. No separator of either
// platform can stand in that ending, so the folder needs no rules of its own:
// a folder named like that, with a file of another name, gives nothing.
std::optional<NextDisc> NextCueSheet(std::string_view cuePath);

}  // namespace burnjob
