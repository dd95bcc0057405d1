#include "convert/steps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "convert/disctime.h"
#include "convert/sniff.h"
#include "runner/outputtype.h"

namespace convertsteps {

namespace {

Action Make(Action::Kind kind) {
  Action a;
  a.kind = kind;
  return a;
}

Action MakeNote(Note note, std::string path = {}, std::string other = {}, std::uint64_t number = 0) {
  Action a = Make(Action::Kind::Note);
  a.note = note;
  a.path = std::move(path);
  a.other = std::move(other);
  a.number = number;
  return a;
}

Action MakeEnd(bool finish) {
  Action a = Make(Action::Kind::End);
  a.finish = finish;
  return a;
}

Action MakeReport(Problem problem, std::string path, std::string detail) {
  Action a = Make(Action::Kind::Report);
  a.problem = problem;
  a.path = std::move(path);
  a.text = std::move(detail);
  return a;
}

void Append(std::vector<Action>& to, std::vector<Action> more) {
  for (Action& a : more) to.push_back(std::move(a));
}

}  // namespace

Steps::Steps(Setup setup) : setup_(std::move(setup)) {
  const int index = std::clamp(setup_.choices.format, 0, imagejob::kFormatCount - 1);
  format_ = static_cast<imagejob::DiscFormat>(index);
}

const std::string& Steps::CurrentSource() const {
  static const std::string kNone;
  if (next_ < work_.size()) return work_[next_].conversion.source;
  return kNone;
}

std::vector<Action> Steps::Start() {
  paths_ = convertplan::SplitInputList(setup_.choices.inputList);
  next_ = 0;
  return LookNext();
}

std::vector<Action> Steps::LookNext() {
  if (next_ >= paths_.size()) return AfterLooking();
  phase_ = Phase::Looking;
  Action a = Make(Action::Kind::Look);
  a.path = paths_[next_];
  a.sniff = !setup_.hasProbeTool;
  return {a};
}

std::vector<Action> Steps::Looked(bool readable, std::uint64_t size, std::string_view head) {
  if (phase_ != Phase::Looking) return {};
  sizes_.push_back(readable ? size : 0);
  if (readable && setup_.hasProbeTool) {
    phase_ = Phase::Probing;
    Action a = Make(Action::Kind::Probe);
    a.path = paths_[next_];
    a.commandLine = convertjob::ProbeCommandLine(paths_[next_]);
    return {a};
  }
  // Without ffprobe a video container is known by its first bytes: only
  // the tools can convert it.
  if (readable && convertjob::SniffHeader(head) == convertjob::Sniffed::OtherVideoContainer)
    return Refuse(Problem::NoProbeTool, paths_[next_]);
  probes_.emplace_back();
  assessments_.emplace_back();
  complaints_.emplace_back();
  ++next_;
  return LookNext();
}

std::vector<Action> Steps::AfterLooking() {
  // The first file that cannot go on a disc is named, before anything else.
  // A file that ffprobe could not read only where something is converted
  // first: vcdimager would fail on it after every conversion, without a word
  // of which file. With nothing to convert, it goes to vcdimager as it always
  // did, and the log shows what vcdimager says.
  const bool converts = std::any_of(assessments_.begin(), assessments_.end(), [](const convertjob::Assessment& a) {
    return a.verdict == convertjob::Verdict::Convert;
  });
  for (std::size_t i = 0; i < paths_.size() && i < assessments_.size(); ++i) {
    if (converts && !complaints_[i].empty()) return Refuse(Problem::Unreadable, paths_[i], complaints_[i]);
    if (assessments_[i].verdict == convertjob::Verdict::NoVideo) return Refuse(Problem::NoPicture, paths_[i]);
    if (assessments_[i].verdict != convertjob::Verdict::Convert) continue;
    const convertjob::Stream* video = convertjob::FirstOf(probes_[i], "video");
    // ffprobe names no pixel format for a picture that it has no decoder for.
    if (video != nullptr && video->noDecoder) return Refuse(Problem::NoDecoder, paths_[i], video->codecName);
  }
  plan_ = convertplan::MakePlan(paths_, assessments_, setup_.outputFolder, format_, setup_.pathRules, setup_.nameCheck);
  if (plan_.kind != convertplan::Plan::Kind::Convert) return ImageOf(setup_.choices.inputList);
  work_.clear();
  for (const convertplan::Conversion& c : plan_.conversions) {
    Work w;
    w.conversion = c;
    work_.push_back(std::move(w));
  }
  if (!setup_.hasConvertTool) {
    for (const Work& w : work_)
      if (!assessments_[w.conversion.input].imagerTakesIt) return Refuse(Problem::NoConvertTool, w.conversion.source);
    // Without ffmpeg, files that vcdimager takes can still go on the disc
    // as they are: the question offers only that.
    return AskNow();
  }
  phase_ = Phase::Version;
  Action a = Make(Action::Kind::CheckVersion);
  a.commandLine = VersionCommandLine();
  return {a};
}

std::string Steps::CandidatePath(std::size_t work, int n) const {
  const std::string plain = convertjob::ConvertedPath(work_[work].conversion.source, setup_.outputFolder, format_,
                                                      setup_.pathRules, setup_.nameCheck);
  return convertjob::NumberedPath(plain, format_, n);
}

// Each conversion's name: the first of "name", "name-2", ... that no earlier
// conversion of this list takes and that holds nothing or Torvane's own file
// from this source. Torvane's files from other sources of the same name (a
// phone's IMG_0001.MOV from two folders) are kept for them.
std::vector<Action> Steps::FindNext() {
  while (next_ < work_.size()) {
    const std::string path = CandidatePath(next_, candidate_);
    bool taken = false;
    for (std::size_t i = 0; i < next_; ++i)
      taken = taken || imagejob::MayBeOneFile(work_[i].conversion.converted, path, setup_.pathRules);
    if (taken) {
      ++candidate_;
      continue;
    }
    phase_ = Phase::Finding;
    Action a = Make(Action::Kind::CheckFound);
    a.path = path;
    a.other = work_[next_].conversion.source;
    return {a};
  }
  return AskNow();
}

std::vector<Action> Steps::Checked(const FileStamp& converted, const FileStamp& source,
                                   const std::optional<std::string>& record) {
  if (phase_ != Phase::Finding) return {};
  Work& w = work_[next_];
  const std::string path = CandidatePath(next_, candidate_);
  const std::optional<Origin> origin = record ? ParseOrigin(*record) : std::nullopt;
  // The source's identity only; the TV system and the rules are judged
  // once the question has been answered.
  const Found found =
      JudgeFound(converted, origin, w.conversion.source, source, convertjob::TvSystem::Pal, {}, setup_.pathRules);
  constexpr int kMostCandidates = 999;
  if (found == Found::OtherSource && candidate_ < kMostCandidates) {
    ++candidate_;
    return FindNext();
  }
  if (found == Found::Foreign || found == Found::OtherSource)
    return Refuse(Problem::Foreign, path, w.conversion.source);
  w.conversion.converted = path;
  w.conversion.temporary = convertjob::TemporaryPath(path);
  w.sourceStamp = source;
  w.foundStamp = converted;
  w.record = converted.exists ? origin : std::nullopt;
  ++next_;
  candidate_ = 1;
  return FindNext();
}

convertjob::Target Steps::TargetOf(convertjob::TvSystem system) const { return convertjob::TargetFor(format_, system); }

std::string Steps::ConvertLine(const Work& w, convertjob::TvSystem system) const {
  return convertjob::ConvertCommandLine(w.conversion.source, w.conversion.temporary, probes_[w.conversion.input],
                                        TargetOf(system));
}

Found Steps::Judge(const Work& w, convertjob::TvSystem system) const {
  if (!w.foundStamp.exists) return Found::Absent;
  return JudgeFound(w.foundStamp, w.record, w.conversion.source, w.sourceStamp, TargetOf(system).system,
                    RulesDigest(ConvertLine(w, system)), setup_.pathRules);
}

std::vector<Action> Steps::AskNow() {
  // One disc holds one TV system: files that go on it as they are decide
  // it (ready ones first, then those that vcdimager takes as they are), and
  // the switch is fixed to it; otherwise what the sources suggest. VCD 1.1
  // is NTSC unless a file on the disc is PAL.
  std::optional<convertjob::TvSystem> fixed;
  for (const convertjob::Assessment& a : assessments_)
    if (!fixed && a.verdict == convertjob::Verdict::Ready && a.system) fixed = a.system;
  for (const convertjob::Assessment& a : assessments_)
    if (!fixed && a.verdict == convertjob::Verdict::Convert && a.imagerTakesIt && a.system) fixed = a.system;
  Question q;
  q.systemFixed = fixed.has_value();
  q.system = fixed ? *fixed : plan_.system;
  if (!fixed && imagejob::Traits(format_).ntscFirst && q.system == convertjob::TvSystem::Pal)
    q.system = convertjob::TvSystem::Ntsc;
  q.system = TargetOf(q.system).system;
  q.ntsc = q.system == convertjob::TvSystem::Film ? convertjob::TvSystem::Film : convertjob::TvSystem::Ntsc;
  for (const Work& w : work_) {
    AskedFile f;
    f.source = w.conversion.source;
    f.reason = assessments_[w.conversion.input].reason;
    f.converted = w.conversion.converted;
    f.imagerTakesIt = assessments_[w.conversion.input].imagerTakesIt;
    f.picture = assessments_[w.conversion.input].picture;
    f.foundPal = Judge(w, convertjob::TvSystem::Pal);
    f.foundNtsc = Judge(w, q.ntsc);
    if (w.foundStamp.exists && w.record) f.recorded = w.record->system;
    q.offerAsTheyAre = q.offerAsTheyAre || f.imagerTakesIt;
    q.files.push_back(std::move(f));
  }
  // The disc time of the whole list: a converted track at the format's
  // rate (a VCD plays 75 sectors a second; an SVCD's 2,040 kbit/s picture
  // and 224 kbit/s sound fill about 125), any other file by its size (in
  // packs: sectors of kPackBytes).
  std::uint64_t sectors = kPauseSectors + kImageSectors;
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    std::uint64_t track = 0;
    if (i < assessments_.size() && assessments_[i].verdict == convertjob::Verdict::Convert) {
      const double perSecond = imagejob::Traits(format_).sectorsPerSecond;
      const double seconds = convertjob::TrackSeconds(probes_[i]);
      if (std::isfinite(seconds) && seconds > 0 && seconds < 1e7)
        track = static_cast<std::uint64_t>(std::ceil(seconds * perSecond));
    } else if (i < sizes_.size()) {
      track = convertjob::SectorsOf(sizes_[i], kPackBytes);
    }
    sectors += track + kTrackSectors;
  }
  q.discSectors = sectors;
  q.canConvert = setup_.hasConvertTool;
  phase_ = Phase::Asking;
  Action a = Make(Action::Kind::Ask);
  a.question = std::move(q);
  return {a};
}

std::vector<Action> Steps::Answered(Answer answer, convertjob::TvSystem system) {
  if (phase_ != Phase::Asking) return {};
  if (answer == Answer::Cancel) {
    phase_ = Phase::Done;
    return {MakeEnd(false)};
  }
  if (answer == Answer::AsTheyAre || !setup_.hasConvertTool) {
    std::erase_if(work_, [&](const Work& w) { return assessments_[w.conversion.input].imagerTakesIt; });
    // Nothing left to convert: exactly the image that Make bin always made.
    if (work_.empty()) return ImageOf(setup_.choices.inputList);
  }
  system_ = system;
  for (Work& w : work_) {
    switch (Judge(w, system_)) {
      case Found::Reuse:
        w.reuse = true;
        break;
      case Found::Outdated:
      case Found::Touched:
      case Found::OtherRules:
      case Found::OtherSystem:
        w.replace = true;
        break;
      default:
        break;
    }
  }
  hadConversion_ = true;
  next_ = 0;
  return ConvertNext();
}

std::vector<Action> Steps::ConvertNext() {
  std::vector<Action> out;
  while (next_ < work_.size() && work_[next_].reuse) {
    const convertplan::Conversion& c = work_[next_].conversion;
    out.push_back(MakeNote(Note::UsedAgain, c.converted, c.source));
    ++next_;
  }
  if (next_ >= work_.size()) {
    std::vector<convertplan::Conversion> conversions;
    for (const Work& w : work_) conversions.push_back(w.conversion);
    Append(out, ImageOf(convertplan::ImageInputList(paths_, conversions)));
    return out;
  }
  const Work& w = work_[next_];
  out.push_back(MakeNote(Note::Converting, w.conversion.source, w.conversion.converted));
  progress_.emplace(convertjob::TrackSeconds(probes_[w.conversion.input]));
  lastErrors_.clear();
  errorLines_ = 0;
  phase_ = Phase::Converting;
  Action a = Make(Action::Kind::Convert);
  a.path = w.conversion.source;
  a.other = w.conversion.temporary;
  a.commandLine = ConvertLine(w, system_);
  out.push_back(std::move(a));
  return out;
}

std::vector<Action> Steps::Line(std::string_view line) {
  if (phase_ != Phase::Converting || !progress_) return {};
  if (progress_->Feed(line)) {
    Action a = Make(Action::Kind::Progress);
    a.fraction = progress_->Fraction();
    return {a};
  }
  lastErrors_.emplace_back(line);
  if (lastErrors_.size() > 3) lastErrors_.erase(lastErrors_.begin());
  if (++errorLines_ > kMaxToolLines) return {};
  Action a = Make(Action::Kind::ToolLine);
  a.text = std::string(line);
  return {a};
}

std::vector<Action> Steps::EndConversionLines() {
  if (errorLines_ <= kMaxToolLines) return {};
  return {MakeNote(Note::MoreLines, {}, {}, errorLines_ - kMaxToolLines)};
}

std::vector<Action> Steps::ToolEnded(const std::vector<std::string>& lines, std::uint32_t exitCode, TJobEnd how) {
  switch (phase_) {
    case Phase::Probing: {
      probes_.push_back(convertjob::ParseProbe(lines));
      assessments_.push_back(convertjob::Assess(probes_.back(), format_));
      // What ffprobe said of a file that it opened but could not read. (A
      // missing file is not probed: vcdimager names it.)
      const bool unreadable = how == jeEndedByItself && !probes_.back().readable;
      complaints_.push_back(unreadable ? convertjob::ProbeComplaint(lines, paths_[next_]) : std::string());
      ++next_;
      return LookNext();
    }
    case Phase::Version: {
      if (how != jeEndedByItself) {
        // The runner tells why it could not start ffmpeg.
        phase_ = Phase::Done;
        return {MakeEnd(true)};
      }
      const std::optional<ToolVersion> v = ParseFfmpegVersion(lines);
      if (v && std::pair(v->major, v->minor) < std::pair(kOldestFfmpegMajor, kOldestFfmpegMinor))
        return Refuse(Problem::OldConvertTool, work_.front().conversion.source, v->text);
      next_ = 0;
      candidate_ = 1;
      return FindNext();
    }
    case Phase::Converting:
      break;
    default:
      return {};
  }
  std::vector<Action> out;
  for (const std::string& line : lines) Append(out, Line(line));
  Append(out, EndConversionLines());
  const Work& w = work_[next_];
  if (how == jeEndedByItself && exitCode == 0) {
    phase_ = Phase::Placing;
    Action a = Make(Action::Kind::PutInPlace);
    a.path = w.conversion.converted;
    a.other = w.conversion.temporary;
    Origin origin;
    origin.source = w.conversion.source;
    origin.sourceStamp = w.sourceStamp;
    origin.system = TargetOf(system_).system;
    origin.rules = RulesDigest(ConvertLine(w, system_));
    a.origin = std::move(origin);
    a.replace = w.replace;
    a.replaced = w.foundStamp;
    out.push_back(std::move(a));
    return out;
  }
  Action discard = Make(Action::Kind::Discard);
  discard.path = w.conversion.temporary;
  out.push_back(std::move(discard));
  phase_ = Phase::Done;
  if (how == jeStopped) return out;  // the window is closing
  if (how == jeFailedToStart) {
    out.push_back(MakeEnd(true));  // the runner tells why
    return out;
  }
  std::string reason;
  for (const std::string& line : lastErrors_) reason += (reason.empty() ? "" : " ") + line;
  if (HasFailureCode(how, exitCode)) out.push_back(MakeNote(Note::FailedCode, {}, {}, exitCode));
  out.push_back(MakeEnd(true));
  out.push_back(MakeReport(Problem::ConvertFailed, w.conversion.source, reason));
  return out;
}

std::vector<Action> Steps::PutInPlace(bool done) {
  if (phase_ != Phase::Placing) return {};
  const Work& w = work_[next_];
  if (!done) {
    phase_ = Phase::Done;
    return {MakeEnd(true), MakeReport(Problem::NotPutInPlace, w.conversion.converted, {})};
  }
  std::vector<Action> out{MakeNote(Note::Converted, w.conversion.converted)};
  ++next_;
  Append(out, ConvertNext());
  return out;
}

std::vector<Action> Steps::ImageOf(const std::string& inputList) {
  phase_ = Phase::Imaging;
  imagejob::ImageChoices choices = setup_.choices;
  choices.inputList = inputList;
  Action a = Make(Action::Kind::MakeImage);
  a.commandLine = imagejob::ImageCommandLine(choices);
  return {a};
}

std::vector<Action> Steps::ImageEnded(std::uint32_t exitCode, TJobEnd how, std::optional<std::uint64_t> binBytes) {
  if (phase_ != Phase::Imaging) return {};
  phase_ = Phase::Done;
  std::vector<Action> out;
  if (HasFailureCode(how, exitCode)) out.push_back(MakeNote(Note::FailedCode, {}, {}, exitCode));
  if (how == jeEndedByItself && exitCode == 0 && binBytes) {
    const std::uint64_t sectorBytes =
        setup_.choices.sector2336 ? convertjob::kSector2336Bytes : convertjob::kRawSectorBytes;
    const convertjob::DiscTime time =
        convertjob::DiscTimeOfSectors(convertjob::SectorsOf(*binBytes, sectorBytes) + kPauseSectors);
    // An image of ready files keeps its log as it always was, unless it
    // does not fit a CD-R.
    if (hadConversion_) out.push_back(MakeNote(Note::DiscTime, {}, {}, time.sectors));
    if (!time.fits80) out.push_back(MakeNote(Note::Over80));
    else if (!time.fits74) out.push_back(MakeNote(Note::Over74));
  }
  out.push_back(MakeEnd(true));
  return out;
}

std::vector<Action> Steps::Refuse(Problem problem, const std::string& path, const std::string& detail) {
  phase_ = Phase::Done;
  return {MakeEnd(false), MakeReport(problem, path, detail)};
}

}  // namespace convertsteps
