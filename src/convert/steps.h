#pragma once
// Make bin's steps, from the press to "Finish": look at every input, refuse
// what cannot go on a disc, find the files converted before, ask, convert,
// put each converted file in place, make the image and tell its disc time.
// A step driver without Qt and without files or processes of its own: the
// run (makebin::TMakeBin) feeds it events (a tool ended with its lines, its
// exit code and how it ended, the runner's TJobEnd; the answer to the
// question; what a file on disc holds) and carries out the actions it
// returns, in their order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/assess.h"
#include "convert/cuts.h"
#include "convert/discplan.h"
#include "convert/ffmpeg.h"
#include "convert/formats.h"
#include "convert/image.h"
#include "convert/menu.h"
#include "runner/outputtype.h"
#include "convert/names.h"
#include "convert/paths.h"
#include "convert/plan.h"
#include "convert/probe.h"
#include "convert/record.h"
#include "convert/target.h"

namespace convertsteps {

struct Setup {
  imagejob::ImageChoices choices;  // as Make bin fixed them, the input list as given
  std::string outputFolder;        // absolute, with its trailing separator
  imagejob::PathRules pathRules = imagejob::kPlatformPathRules;
  // Which characters of a source's name may stay in its converted file's
  // name, which vcdimager must be able to read (convertjob::ConvertedPath).
  convertjob::NameCheck nameCheck = convertjob::EveryCharacterPasses;
  bool hasProbeTool = false;
  bool hasConvertTool = false;
  // The disc's capacity in sectors where tests set a small one; 0: the
  // chosen disc size's.
  std::uint64_t capacity = 0;
  // vcdxbuild on Windows opens only ASCII names (it reads them as UTF-8 and
  // opens them in the ANSI code page): a track whose name is not is handed
  // over by its short name, else by a hard link in the menu's folder (the
  // run's file effects; none: neither).
  bool asciiBuildNames = false;
  std::function<std::optional<std::string>(const std::string& path)> shortName;
  std::function<bool(const std::string& path, const std::string& link)> hardLink;
};

// Why Make bin stops before anything is converted, or after a failure: the
// message box's subject. The window words it in the user's language.
enum class Problem {
  Unreadable,      // path, detail: what ffprobe said of it (ProbeComplaint)
  NoPicture,       // path: a sound file
  NoDecoder,       // path, detail: the picture's codec
  NoProbeTool,     // path: a video that only ffprobe and ffmpeg can take
  NoConvertTool,   // path: the first file to convert
  OldConvertTool,  // path: the first file to convert; detail: ffmpeg's version
  Foreign,         // path: the file in the way; detail: its source
  ConvertFailed,   // path: the source; detail: ffmpeg's last error lines, or empty
  NotPutInPlace,   // path: the converted file
  CutFailed,       // path: the file cut; number: the disc; detail: the tool's last error lines, or empty
  NoCutTool,       // path: the first file to cut for a set of discs, without ffmpeg
  MenuFailed,      // path: the disc's cue sheet; detail: the tool's last error lines, or empty
  MenuNames,       // path: a track, or the label, that vcdxbuild's description cannot hold
  MenuPath,        // path: a track that vcdxbuild cannot open by any name it reads (Windows)
};

// The log's own lines (the window words them).
enum class Note {
  Converting,  // path: source, other: converted
  Converted,   // path: converted
  UsedAgain,   // path: converted, other: source
  FailedCode,  // number: the exit code
  MoreLines,   // number: how many of the tool's lines were left out
  DiscTime,    // number: sectors
  Over80,      // the disc time is longer than an 80-minute CD-R
  Over74,      // ... than a 74-minute one (it fits 80)
  Searching,   // path: a file, other: the stretch ("59:00-1:01:00") searched for a scene change
  Cutting,     // path: a file, other: the part ("0:00-1:00:03"), number: the disc, count: the discs
  DiscImage,   // path: the cue sheet made, number: its sectors, other: the disc (k), count: the discs
  DiscOver,    // path: that cue sheet, number: the disc's capacity; the image does not fit it
  Menu,        // path: the disc's cue sheet, number: its tracks, count: the menu's pages
  Chapters,    // path: the disc's cue sheet, number: the entry points added, count: minutes between them
};

// One file of the question.
struct AskedFile {
  std::string source;
  std::string reason;     // why it is not ready
  std::string converted;  // where it goes
  bool imagerTakesIt = false;
  // Sound only (Cover, Black): the question says how it is shown instead of `reason`.
  convertjob::PictureSource picture = convertjob::PictureSource::Video;
  // What is at `converted` for each choice of the switch (PAL, then NTSC or
  // film): Absent, Reuse, Outdated, Touched, OtherRules or OtherSystem.
  Found foundPal = Found::Absent, foundNtsc = Found::Absent;
  // The TV system that the record of the file at `converted` names.
  std::optional<convertjob::TvSystem> recorded{};
};

// One entry of the input list, for the question's plan.
struct ListedFile {
  std::string path;
  // Its index in Question::files where it is converted; none for a file
  // used as it is.
  std::optional<std::size_t> asked;
};

struct Question {
  std::vector<AskedFile> files;
  convertjob::TvSystem system = convertjob::TvSystem::Pal;  // suggested
  convertjob::TvSystem ntsc = convertjob::TvSystem::Ntsc;   // what the NTSC choice is: NTSC or film
  bool systemFixed = false;                                 // files on the disc already decide it
  bool offerAsTheyAre = false;                              // some files vcdimager takes as they are
  bool canConvert = true;                                   // false without ffmpeg: only as they are
  std::uint64_t discSectors = 0;                            // the whole list, estimated
  // The list onto discs: each file's kind, length and size, the format, the
  // system suggested, the output base and the label. The question plans it
  // (discplan::PlanDiscs) for the disc size, the TV system and the answer
  // chosen; where it takes more than one disc of that size, it offers the
  // answers: Split onto discs (the default), Fit on one disc (SVCD and
  // HQVCD), One image anyway.
  discplan::Request plan;
  std::vector<ListedFile> list;  // the input list, in its order
};

struct Action {
  enum class Kind {
    Look,          // path: is it a file that can be read? With `sniff`, its first bytes too.
    Probe,         // run commandLine (ffprobe) through the tools' runner
    CheckVersion,  // run commandLine (ffmpeg -version) through the tools' runner
    CheckFound,    // path: a converted path; other: its source. Stamp both, read path's record.
    Ask,           // show `question`
    Convert,       // run commandLine (ffmpeg); path: the source, other: the temporary file
    Progress,      // fraction of the current file; overall: of all conversions; number: its disc of count
    Cut,           // run commandLine (ffmpeg) that writes path, a part of a file; removed when it fails
    ToolLine,      // text: one of the tool's error lines for the log
    Note,          // a line of the log's own: note, path, other, number
    PutInPlace,    // other (temporary) becomes path (converted), record written; see below
    Discard,       // path: remove this file (a conversion that did not complete)
    MakeImage,     // run commandLine (vcdimager or vcdxbuild) through the image runner; path: the .bin it makes
    WorkFolder,    // make a folder for a menu's and chapters' files, removed when the run ends
    MenuTool,      // run commandLine (ffmpeg: a thumbnail or a menu's still) through the tools' runner
    DrawPage,      // draw `page` into page->png
    WriteFile,     // path: write `text` there (vcdxbuild's description)
    Report,        // problem, path, text: a message box, once the current event is handled
    End,           // Make bin is usable again; with `finish`, "Finish" closes the log
  };
  Kind kind = Kind::End;
  std::string path, other, text, commandLine;
  bool sniff = false;
  bool finish = false;
  Note note = Note::Converting;
  Problem problem = Problem::NoPicture;
  std::uint64_t number = 0, count = 0;
  double fraction = 0, overall = 0;
  std::optional<Question> question;
  std::optional<discmenu::PageToDraw> page;
  // PutInPlace: the record to write to RecordPath(path) once the temporary
  // file's size and time are filled in; `replace` with the stamp that the
  // file at path must still have to be removed first.
  std::optional<Origin> origin;
  bool replace = false;
  FileStamp replaced;
};

class Steps {
 public:
  explicit Steps(Setup setup);

  // The first actions.
  std::vector<Action> Start();

  // Answers to Look.
  std::vector<Action> Looked(bool readable, std::uint64_t size, std::string_view head);
  // The end of Probe, CheckVersion or Convert, with the tool's whole lines
  // (for Convert, the lines already given to Line are not repeated).
  std::vector<Action> ToolEnded(const std::vector<std::string>& lines, std::uint32_t exitCode, TJobEnd how);
  // A whole line of ffmpeg while it converts.
  std::vector<Action> Line(std::string_view line);
  // Answer to CheckFound: the stamps of the converted path and the source
  // (with their samples) and the text of the converted path's record.
  std::vector<Action> Checked(const FileStamp& converted, const FileStamp& source,
                              const std::optional<std::string>& record);
  enum class Answer { Cancel, Convert, AsTheyAre };
  // With the disc size and what becomes of a list that does not fit it.
  std::vector<Action> Answered(Answer answer, convertjob::TvSystem system,
                               discplan::DiscSize size = discplan::DiscSize::Minutes80,
                               discplan::Answer plan = discplan::Answer::Split, discmenu::Extras extras = {});
  // Answers to WorkFolder (the folder with its trailing separator; none
  // where it could not be made), DrawPage and WriteFile.
  std::vector<Action> WorkFolderMade(const std::optional<std::string>& folder);
  std::vector<Action> Drawn(bool done);
  std::vector<Action> Written(bool done);
  // Answer to PutInPlace.
  std::vector<Action> PutInPlace(bool done);
  // The image tool's end; binBytes is the .bin's size when there is one.
  std::vector<Action> ImageEnded(std::uint32_t exitCode, TJobEnd how, std::optional<std::uint64_t> binBytes);

  // For the window: the conversion under way (its source), and whether the
  // image is being made.
  const std::string& CurrentSource() const;
  bool Converting() const { return phase_ == Phase::Converting; }
  // The plan being made: its discs (one unless the list is split).
  const discplan::Plan& DiscPlan() const { return discPlan_; }
  const Setup& setup() const { return setup_; }
  imagejob::DiscFormat Format() const { return format_; }

 private:
  enum class Phase {
    Looking,
    Probing,
    Version,
    Finding,
    Asking,
    SceneStart,  // the start time of a file to search
    Searching,   // the scene search of a cut's window
    Converting,
    Placing,
    Sizing,     // the sizes of the converted files of a set of discs
    KeyFrames,  // the key frames of a file to cut
    PartName,   // a free name for a part
    Cutting,
    Folder,      // the menu's work folder
    Thumbnail,   // a track's thumbnail
    Drawing,     // a menu page
    Still,       // its still
    Describing,  // vcdxbuild's description
    Imaging,
    Done
  };
  struct Work {
    convertplan::Conversion conversion;
    FileStamp sourceStamp;
    std::optional<Origin> record;  // of the file at conversion.converted
    FileStamp foundStamp;          // of the file at conversion.converted
    bool reuse = false;
    bool replace = false;
  };

  std::vector<Action> LookNext();
  std::vector<Action> AfterLooking();
  std::vector<Action> FindNext();
  std::vector<Action> AskNow();
  std::vector<Action> ConvertNext();
  std::vector<Action> EndConversionLines();
  std::vector<Action> ImageOf(const std::string& inputList);
  // A track of the disc being made: its image's input, and its menu's and chapters' source.
  struct DiscTrack {
    std::string path;
    double seconds = 0;
    std::string name;
    int part = 0;  // a part of a cut file: its number in that file
  };
  std::vector<Action> MenuStart(discplan::Disc disc);
  std::vector<Action> MenuNext();
  std::vector<Action> MenuToolEnded(const std::vector<std::string>& lines, std::uint32_t exitCode, TJobEnd how);
  std::vector<Action> Describe();
  std::string MenuFile(const std::string& what) const;
  std::string MenuCue() const;  // the cue sheet of the disc with a menu being made
  std::string Relative(const std::string& path) const;
  std::optional<std::string> BuildName(const std::string& path, const std::string& link) const;
  std::string NameOf(std::size_t input) const;
  int PartNumber(std::size_t file) const;
  std::vector<Action> Refuse(Problem problem, const std::string& path, const std::string& detail = {});
  discplan::Request PlanRequest() const;
  bool FitsOneDisc() const;
  std::vector<Action> SearchNext();
  std::vector<Action> Searched(const std::vector<std::string>& lines, std::uint32_t exitCode, TJobEnd how);
  std::vector<Action> AfterConversions();
  std::vector<Action> SizeNext();
  std::vector<Action> AfterSearches();
  std::optional<cuts::KeyFrame> StartKey(const discplan::Part& part) const;
  std::optional<cuts::KeyFrame> EndKey(const discplan::Part& part) const;
  std::uint64_t DiscSectors(const cuts::KeyFrame& end) const;
  std::vector<Action> DiscNext();
  std::vector<Action> PartNamed(bool taken);
  std::vector<Action> PartCut(const std::vector<std::string>& lines, std::uint32_t exitCode, TJobEnd how);
  std::vector<Action> StopDiscs(std::vector<Action> out, std::optional<Action> report = std::nullopt);
  std::string PartPath() const;
  std::size_t DiscOf(std::size_t input) const;
  std::string CandidatePath(std::size_t work, int n) const;
  std::string ConvertLine(const Work& w, convertjob::TvSystem system) const;
  convertjob::Target TargetOf(convertjob::TvSystem system) const;
  Found Judge(const Work& w, convertjob::TvSystem system) const;

  Setup setup_;
  imagejob::DiscFormat format_;
  Phase phase_ = Phase::Looking;
  std::vector<std::string> paths_;
  std::vector<std::uint64_t> sizes_;
  std::vector<convertjob::Probe> probes_;
  std::vector<convertjob::Assessment> assessments_;
  // What ffprobe said of each file that it could not read; empty for the others.
  std::vector<std::string> complaints_;
  convertplan::Plan plan_;
  std::vector<Work> work_;
  std::size_t next_ = 0;
  int candidate_ = 1;  // while finding: the n of "name-n"
  convertjob::TvSystem system_ = convertjob::TvSystem::Pal;
  bool hadConversion_ = false;
  // The conversion under way.
  std::optional<convertjob::ProgressReader> progress_;
  std::vector<std::string> lastErrors_;
  std::uint64_t errorLines_ = 0;
  // The plan onto discs and its making.
  discplan::Request planRequest_;
  discplan::Plan discPlan_;
  std::int64_t fitRate_ = 0;  // the converted picture's bit rate on a fitted disc; 0: the format's own
  std::vector<std::optional<std::int64_t>> found_;      // the cuts found, one per cut
  std::int64_t startUs_ = 0;                            // of the file searched
  double totalSeconds_ = 0, doneSeconds_ = 0;           // of the conversions
  std::vector<std::string> onDisc_;                     // what each input becomes on the disc
  std::vector<std::uint64_t> bytes_;                    // and its size
  std::size_t sizing_ = 0;                              // the conversion whose size is asked for
  std::vector<std::optional<cuts::KeyFrame>> endKeys_;  // where each disc of the set ends, once cut
  std::vector<std::vector<cuts::KeyFrame>> keys_;       // of each input, once read
  std::vector<bool> keysRead_;
  std::size_t disc_ = 0, part_ = 0;
  // The menu and chapters, and the disc being made: its tracks so far.
  discmenu::Extras extras_;
  std::vector<DiscTrack> tracks_;
  discplan::Disc menuDisc_;
  std::string workFolder_;
  std::size_t menuStep_ = 0;             // the thumbnail, then the page, being made
  std::vector<std::string> thumbnails_;  // of each track; empty where none was taken
  std::vector<std::string> stills_;      // of each page made
  double partSeconds_ = 0;               // of the part being cut
  std::vector<std::string> parts_;       // the parts cut, removed once the images are made
  std::string partPath_;
  int partCandidate_ = 1;
};

// So many of ffmpeg's error lines per file go into the log; the rest are counted.
inline constexpr std::uint64_t kMaxToolLines = 20;

}  // namespace convertsteps
