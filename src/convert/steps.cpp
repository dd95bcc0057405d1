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

// A tool's last three lines in one, the reason a message gives.
std::string LastLines(const std::vector<std::string>& lines) {
  std::string reason;
  for (std::size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i)
    reason += (reason.empty() ? "" : " ") + lines[i];
  return reason;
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
  if (phase_ == Phase::Sizing) {
    if (readable) bytes_[work_[sizing_].conversion.input] = size;
    ++sizing_;
    return SizeNext();
  }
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
  planRequest_ = PlanRequest();
  work_.clear();
  if (plan_.kind != convertplan::Plan::Kind::Convert) {
    // Files that go on the disc as they are: the image Make bin always
    // made, unless their lengths (known with ffprobe) need more than one disc.
    if (!setup_.hasProbeTool || FitsOneDisc()) return ImageOf(setup_.choices.inputList);
    return AskNow();
  }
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
  if (phase_ == Phase::PartName) return PartNamed(converted.exists);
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

convertjob::Target Steps::TargetOf(convertjob::TvSystem system) const {
  convertjob::Target target = convertjob::TargetFor(format_, system);
  target.videoBitRate = fitRate_;
  return target;
}

// The list for the planner: each file's kind, its length and its size.
discplan::Request Steps::PlanRequest() const {
  discplan::Request r;
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    discplan::File f;
    f.convert = i < assessments_.size() && assessments_[i].verdict == convertjob::Verdict::Convert;
    f.seconds = i < probes_.size() ? convertjob::TrackSeconds(probes_[i]) : 0;
    f.bytes = i < sizes_.size() ? sizes_[i] : 0;
    r.files.push_back(f);
  }
  r.format = format_;
  r.outputBase = setup_.choices.outputBase;
  r.volumeLabel = setup_.choices.volumeLabel;
  r.capacity = setup_.capacity;
  return r;
}

// Whether the list goes on one disc of the size asked for.
bool Steps::FitsOneDisc() const {
  discplan::Request r = planRequest_;
  r.answer = discplan::Answer::Split;
  const discplan::Plan plan = discplan::PlanDiscs(r);
  return plan.kind == discplan::Plan::Kind::Discs && plan.discs.size() <= 1;
}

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
  q.plan = planRequest_;
  q.plan.system = q.system;
  {
    discplan::Request whole = q.plan;
    whole.answer = discplan::Answer::OneImage;
    const discplan::Plan one = discplan::PlanDiscs(whole);
    q.discSectors = one.discs.empty() ? kPauseSectors + kImageSectors : one.discs.front().sectors;
  }
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    ListedFile listed;
    listed.path = paths_[i];
    for (std::size_t k = 0; k < work_.size(); ++k)
      if (work_[k].conversion.input == i) listed.asked = k;
    q.list.push_back(std::move(listed));
  }
  q.canConvert = setup_.hasConvertTool;
  phase_ = Phase::Asking;
  Action a = Make(Action::Kind::Ask);
  a.question = std::move(q);
  return {a};
}

std::vector<Action> Steps::Answered(Answer answer, convertjob::TvSystem system, discplan::DiscSize size,
                                    discplan::Answer plan, discmenu::Extras extras) {
  if (phase_ != Phase::Asking) return {};
  // A menu's thumbnails and stills are ffmpeg's; VCD 1.1 has neither.
  if (!discmenu::TakesExtras(format_)) extras = {};
  if (!setup_.hasConvertTool) extras.menu = false;
  extras_ = extras;
  if (answer == Answer::Cancel) {
    phase_ = Phase::Done;
    return {MakeEnd(false)};
  }
  if (answer == Answer::AsTheyAre || !setup_.hasConvertTool)
    std::erase_if(work_, [&](const Work& w) { return assessments_[w.conversion.input].imagerTakesIt; });
  // The plan for what is converted now, on the disc size chosen. A list
  // that fits one disc is not fitted (its rate stays the format's own);
  // an answer that cannot be carried out makes one image, as before.
  for (std::size_t i = 0; i < planRequest_.files.size(); ++i)
    planRequest_.files[i].convert =
        std::any_of(work_.begin(), work_.end(), [&](const Work& w) { return w.conversion.input == i; });
  planRequest_.size = size;
  planRequest_.system = TargetOf(system).system;
  if (FitsOneDisc()) plan = discplan::Answer::OneImage;
  planRequest_.answer = plan;
  discPlan_ = discplan::PlanDiscs(planRequest_);
  if (discPlan_.kind != discplan::Plan::Kind::Discs || discPlan_.discs.empty()) {
    planRequest_.answer = discplan::Answer::OneImage;
    discPlan_ = discplan::PlanDiscs(planRequest_);
  }
  if (planRequest_.answer == discplan::Answer::Fit) fitRate_ = discPlan_.videoBitRate;
  // Cuts need ffmpeg, for the scene search and for the cut itself.
  if (!discPlan_.cuts.empty() && !setup_.hasConvertTool)
    return Refuse(Problem::NoCutTool, paths_[discPlan_.cuts.front().file]);
  // vcdxbuild's description names every track, the stills beside the
  // image and the label: one that XML cannot hold is refused now, before
  // anything is converted.
  if (extras_.Any()) {
    std::vector<std::string> names = paths_;
    for (const Work& w : work_) names.push_back(w.conversion.converted);
    names.push_back(setup_.outputFolder + setup_.choices.outputBase);
    names.push_back(setup_.choices.volumeLabel);
    for (const std::string& name : names) {
      discmenu::Description one;
      one.tracks = {name};
      if (!discmenu::DescriptionXml(one)) return Refuse(Problem::MenuNames, name);
    }
  }
  system_ = system;
  // Nothing to convert on one disc: exactly the image that Make bin always made.
  if (work_.empty() && discPlan_.discs.size() <= 1) return ImageOf(setup_.choices.inputList);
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
  hadConversion_ = !work_.empty();
  for (const Work& w : work_)
    if (!w.reuse) totalSeconds_ += std::max(0.0, convertjob::TrackSeconds(probes_[w.conversion.input]));
  next_ = 0;
  return ConvertNext();
}

// The scene search of each cut's window, before anything is converted: the
// cuts are made where a scene changes, and the plan takes them.
std::vector<Action> Steps::SearchNext() {
  if (found_.size() >= discPlan_.cuts.size()) return AfterSearches();
  const discplan::CutWindow& c = discPlan_.cuts[found_.size()];
  phase_ = Phase::SceneStart;
  Action note = MakeNote(Note::Searching, onDisc_[c.file],
                         convertplan::Clock(static_cast<double>(c.fromMs) / 1000) + "-" +
                             convertplan::Clock(static_cast<double>(c.toMs) / 1000));
  Action a = Make(Action::Kind::Probe);
  a.path = onDisc_[c.file];
  a.commandLine = cuts::StartTimeCommandLine(onDisc_[c.file]);
  return {note, a};
}

std::vector<Action> Steps::Searched(const std::vector<std::string>& lines, std::uint32_t exitCode, TJobEnd how) {
  if (how == jeStopped) {
    phase_ = Phase::Done;  // the window is closing
    return {};
  }
  if (how == jeFailedToStart) {
    phase_ = Phase::Done;
    return {MakeEnd(true)};  // the runner tells why
  }
  const discplan::CutWindow& c = discPlan_.cuts[found_.size()];
  if (phase_ == Phase::SceneStart) {
    startUs_ = exitCode == 0 ? cuts::ParseStartTime(lines) : 0;
    phase_ = Phase::Searching;
    Action a = Make(Action::Kind::Probe);
    a.path = onDisc_[c.file];
    a.commandLine = cuts::SceneSearchCommandLine(onDisc_[c.file], c.fromMs, c.toMs);
    return {a};
  }
  // A search that fails leaves the planned point.
  found_.push_back(exitCode == 0 ? std::optional(cuts::ChooseCut(c, cuts::ParseSceneTimes(lines, startUs_)))
                                 : std::nullopt);
  return SearchNext();
}

// The first disc that holds (a part of) an input.
std::size_t Steps::DiscOf(std::size_t input) const {
  for (std::size_t k = 0; k < discPlan_.discs.size(); ++k)
    for (const discplan::Part& p : discPlan_.discs[k].parts)
      if (p.file == input) return k;
  return 0;
}

std::vector<Action> Steps::ConvertNext() {
  std::vector<Action> out;
  while (next_ < work_.size() && work_[next_].reuse) {
    const convertplan::Conversion& c = work_[next_].conversion;
    out.push_back(MakeNote(Note::UsedAgain, c.converted, c.source));
    ++next_;
  }
  if (next_ >= work_.size()) {
    Append(out, AfterConversions());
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
    const double seconds = std::max(0.0, convertjob::TrackSeconds(probes_[work_[next_].conversion.input]));
    a.overall = totalSeconds_ > 0 ? std::min(1.0, (doneSeconds_ + a.fraction * seconds) / totalSeconds_) : a.fraction;
    a.number = DiscOf(work_[next_].conversion.input) + 1;
    a.count = std::max<std::size_t>(1, discPlan_.discs.size());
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
    case Phase::SceneStart:
    case Phase::Searching:
      return Searched(lines, exitCode, how);
    case Phase::KeyFrames:
      if (how == jeStopped) {
        phase_ = Phase::Done;
        return {};
      }
      if (how != jeEndedByItself || exitCode != 0) {
        const std::string reason = LastLines(lines);
        if (how == jeFailedToStart) return StopDiscs({MakeEnd(true)});
        Action report = MakeReport(Problem::CutFailed, onDisc_[discPlan_.discs[disc_].parts[part_].file], reason);
        report.number = disc_ + 1;
        return StopDiscs({MakeNote(Note::FailedCode, {}, {}, exitCode), MakeEnd(true)}, report);
      }
      keys_[discPlan_.discs[disc_].parts[part_].file] = cuts::ParseKeyFrames(lines);
      keysRead_[discPlan_.discs[disc_].parts[part_].file] = true;
      return DiscNext();
    case Phase::Cutting:
      return PartCut(lines, exitCode, how);
    case Phase::Thumbnail:
    case Phase::Still:
      return MenuToolEnded(lines, exitCode, how);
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
  doneSeconds_ += std::max(0.0, convertjob::TrackSeconds(probes_[w.conversion.input]));
  ++next_;
  Append(out, ConvertNext());
  return out;
}

std::vector<Action> Steps::ImageOf(const std::string& inputList) {
  if (extras_.Any()) {
    // The list as it goes on the disc, each file converted or as it is.
    tracks_.clear();
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      DiscTrack t;
      t.path = paths_[i];
      for (const Work& w : work_)
        if (w.conversion.input == i) t.path = w.conversion.converted;
      t.seconds = i < probes_.size() ? std::max(0.0, convertjob::TrackSeconds(probes_[i])) : 0;
      t.name = NameOf(i);
      tracks_.push_back(std::move(t));
    }
    discplan::Disc disc;
    disc.base = setup_.choices.outputBase;
    disc.label = setup_.choices.volumeLabel;
    return MenuStart(std::move(disc));
  }
  phase_ = Phase::Imaging;
  imagejob::ImageChoices choices = setup_.choices;
  choices.inputList = inputList;
  Action a = Make(Action::Kind::MakeImage);
  a.commandLine = imagejob::ImageCommandLine(choices);
  a.path = setup_.outputFolder + setup_.choices.outputBase + ".bin";
  return {a};
}

// After the conversions: one image of the list, or the discs one by one.
std::vector<Action> Steps::AfterConversions() {
  std::vector<convertplan::Conversion> conversions;
  for (const Work& w : work_) conversions.push_back(w.conversion);
  if (discPlan_.discs.size() <= 1) return ImageOf(convertplan::ImageInputList(paths_, conversions));
  onDisc_ = paths_;
  bytes_ = sizes_;
  for (const Work& w : work_) onDisc_[w.conversion.input] = w.conversion.converted;
  sizing_ = 0;
  return SizeNext();
}

// The size of each converted file: the set is planned again with what the
// files on the disc really hold (a converted file's size is an estimate
// until it is made), then its cuts are searched.
std::vector<Action> Steps::SizeNext() {
  if (sizing_ < work_.size()) {
    phase_ = Phase::Sizing;
    Action a = Make(Action::Kind::Look);
    a.path = work_[sizing_].conversion.converted;
    return {a};
  }
  discplan::Request ready = planRequest_;
  for (const Work& w : work_) {
    ready.files[w.conversion.input].convert = false;
    ready.files[w.conversion.input].bytes = bytes_[w.conversion.input];
  }
  ready.answer = discplan::Answer::Split;
  const discplan::Plan again = discplan::PlanDiscs(ready);
  if (again.kind == discplan::Plan::Kind::Discs && again.discs.size() > 1) {
    planRequest_ = ready;
    discPlan_ = again;
  }
  found_.clear();
  return SearchNext();
}

std::vector<Action> Steps::AfterSearches() {
  if (!discPlan_.cuts.empty()) discPlan_ = discplan::CutAt(planRequest_, discPlan_, found_);
  keys_.assign(paths_.size(), {});
  keysRead_.assign(paths_.size(), false);
  endKeys_.assign(discPlan_.discs.size(), std::nullopt);
  disc_ = 0;
  part_ = 0;
  tracks_.clear();
  return DiscNext();
}

// A part's name: the disc's name and the part's number, "-2", "-3", ...
// after it while a file of that name is there.
std::string Steps::PartPath() const {
  std::string name = setup_.outputFolder + discPlan_.discs[disc_].base + ".part";
  name += std::to_string(part_ + 1);
  if (partCandidate_ > 1) {
    name += '-';
    name += std::to_string(partCandidate_);
  }
  return name + ".mpg";
}

// The next part of the disc being made: a whole file is used as it is, a
// part is cut at the GOP start nearest its ends; then its image.
std::vector<Action> Steps::DiscNext() {
  const discplan::Disc& d = discPlan_.discs[disc_];
  while (part_ < d.parts.size() && d.parts[part_].whole) {
    const std::size_t file = d.parts[part_++].file;
    tracks_.push_back({onDisc_[file], std::max(0.0, planRequest_.files[file].seconds), NameOf(file), 0});
  }
  if (part_ < d.parts.size()) {
    const discplan::Part& p = d.parts[part_];
    if (!keysRead_[p.file]) {
      phase_ = Phase::KeyFrames;
      Action a = Make(Action::Kind::Probe);
      a.path = onDisc_[p.file];
      a.commandLine = cuts::KeyFramesCommandLine(onDisc_[p.file]);
      return {a};
    }
    phase_ = Phase::PartName;
    partCandidate_ = 1;
    Action a = Make(Action::Kind::CheckFound);
    a.path = PartPath();
    return {a};
  }
  if (extras_.Any()) return MenuStart(d);
  phase_ = Phase::Imaging;
  imagejob::ImageChoices choices = setup_.choices;
  std::vector<std::string> inputs;
  for (const DiscTrack& t : tracks_) inputs.push_back(t.path);
  choices.inputList = imagejob::InputList(inputs);
  Action a = Make(Action::Kind::MakeImage);
  a.commandLine = discplan::DiscCommandLine(choices, d);
  a.path = setup_.outputFolder + d.base + ".bin";
  return {a};
}

// Where a part that does not start its file starts: where the disc before
// ended (the same GOP start), else at the GOP start nearest its start.
std::optional<cuts::KeyFrame> Steps::StartKey(const discplan::Part& part) const {
  if (disc_ > 0 && endKeys_[disc_ - 1] && !discPlan_.discs[disc_ - 1].parts.empty() &&
      discPlan_.discs[disc_ - 1].parts.back().file == part.file)
    return endKeys_[disc_ - 1];
  return cuts::NearestGopStart(keys_[part.file], part.startMs);
}

// Where the disc's last part ends: at the GOP start nearest its planned end,
// or at an earlier one where what the file holds up to there (the key
// frames' places in it tell) would not fit the disc. The planner divides a
// file by its length, but a picture of varying bit rate does not fill the
// disc evenly.
std::optional<cuts::KeyFrame> Steps::EndKey(const discplan::Part& part) const {
  const std::vector<cuts::KeyFrame>& keys = keys_[part.file];
  std::optional<cuts::KeyFrame> key = cuts::NearestGopStart(keys, part.endMs);
  if (!key) return key;
  const std::optional<cuts::KeyFrame> start =
      part.startMs > 0 ? StartKey(part) : std::optional<cuts::KeyFrame>(keys.front());
  const std::uint64_t capacity = discplan::CapacityOf(planRequest_);
  auto at = std::find(keys.begin(), keys.end(), *key);
  while (at != keys.begin() && start && std::prev(at)->ptsUs > start->ptsUs && DiscSectors(*at) > capacity) --at;
  return *at;
}

// The sectors of the disc being made with its last part ending at `end`,
// from the sizes of its files and the places of its parts' key frames; 0
// where a place is not known.
std::uint64_t Steps::DiscSectors(const cuts::KeyFrame& end) const {
  const discplan::Disc& d = discPlan_.discs[disc_];
  std::uint64_t sectors = kPauseSectors + kImageSectors;
  for (std::size_t i = 0; i < d.parts.size(); ++i) {
    const discplan::Part& q = d.parts[i];
    const std::uint64_t whole = bytes_[q.file];
    std::int64_t from = 0, to = static_cast<std::int64_t>(whole);
    if (!q.whole && q.startMs > 0) {
      const std::optional<cuts::KeyFrame> key = StartKey(q);
      if (!key || key->pos < 0) return 0;
      from = key->pos;
    }
    if (!q.whole && i + 1 == d.parts.size() &&
        q.endMs < std::llround(std::max(0.0, planRequest_.files[q.file].seconds) * 1000)) {
      if (end.pos < 0) return 0;
      to = end.pos;
    }
    sectors += convertjob::SectorsOf(static_cast<std::uint64_t>(std::max<std::int64_t>(to - from, 0)), kPackBytes) +
               kTrackSectors;
  }
  return sectors;
}

// A part is cut where a file of its name is not there yet; ffmpeg copies it
// between the boundaries of the GOP starts nearest its ends.
std::vector<Action> Steps::PartNamed(bool taken) {
  if (taken) {
    constexpr int kMostCandidates = 999;
    if (partCandidate_ >= kMostCandidates) return Refuse(Problem::Foreign, PartPath(), {});
    ++partCandidate_;
    Action a = Make(Action::Kind::CheckFound);
    a.path = PartPath();
    return {a};
  }
  const discplan::Disc& d = discPlan_.discs[disc_];
  const discplan::Part& p = d.parts[part_];
  const std::int64_t length = std::llround(std::max(0.0, planRequest_.files[p.file].seconds) * 1000);
  std::int64_t fromUs = 0;
  std::optional<std::int64_t> toUs;
  if (p.startMs > 0) {
    const std::optional<cuts::KeyFrame> key = StartKey(p);
    if (!key) return StopDiscs({MakeEnd(false)}, MakeReport(Problem::CutFailed, onDisc_[p.file], {}));
    fromUs = cuts::BoundaryUs(*key);
  }
  if (p.endMs < length) {
    const std::optional<cuts::KeyFrame> key = EndKey(p);
    if (!key) return StopDiscs({MakeEnd(false)}, MakeReport(Problem::CutFailed, onDisc_[p.file], {}));
    endKeys_[disc_] = key;
    toUs = cuts::BoundaryUs(*key);
  }
  partPath_ = PartPath();
  partSeconds_ = static_cast<double>(toUs.value_or(length * 1000) - fromUs) / 1e6;
  phase_ = Phase::Cutting;
  lastErrors_.clear();
  Action note = MakeNote(Note::Cutting, onDisc_[p.file],
                         convertplan::Clock(static_cast<double>(fromUs) / 1e6) + "-" +
                             convertplan::Clock(static_cast<double>(toUs.value_or(length * 1000)) / 1e6),
                         static_cast<std::uint64_t>(d.number));
  note.count = static_cast<std::uint64_t>(d.count);
  Action a = Make(Action::Kind::Cut);
  a.path = partPath_;
  a.commandLine = cuts::CopyPartCommandLine(onDisc_[p.file], partPath_, format_, fromUs, toUs);
  return {note, a};
}

std::vector<Action> Steps::PartCut(const std::vector<std::string>& lines, std::uint32_t exitCode, TJobEnd how) {
  const discplan::Part& p = discPlan_.discs[disc_].parts[part_];
  for (const std::string& line : lines) {
    lastErrors_.push_back(line);
    if (lastErrors_.size() > 3) lastErrors_.erase(lastErrors_.begin());
  }
  if (how == jeEndedByItself && exitCode == 0) {
    parts_.push_back(partPath_);
    tracks_.push_back({partPath_, partSeconds_, NameOf(p.file), PartNumber(p.file)});
    ++part_;
    return DiscNext();
  }
  Action discard = Make(Action::Kind::Discard);
  discard.path = partPath_;
  if (how == jeStopped) {
    phase_ = Phase::Done;
    return {discard};
  }
  if (how == jeFailedToStart) return StopDiscs({discard, MakeEnd(true)});
  std::string reason;
  for (const std::string& line : lastErrors_) reason += (reason.empty() ? "" : " ") + line;
  Action report = MakeReport(Problem::CutFailed, onDisc_[p.file], reason);
  report.number = disc_ + 1;
  std::vector<Action> out{discard};
  if (HasFailureCode(how, exitCode)) out.push_back(MakeNote(Note::FailedCode, {}, {}, exitCode));
  out.push_back(MakeEnd(true));
  return StopDiscs(std::move(out), report);
}

// The end of a set of discs: `out`, with the parts removed before the run
// ends (its End), then the report.
std::vector<Action> Steps::StopDiscs(std::vector<Action> out, std::optional<Action> report) {
  std::vector<Action> all;
  for (Action& a : out) {
    if (a.kind == Action::Kind::End) {
      for (const std::string& part : parts_) {
        Action discard = Make(Action::Kind::Discard);
        discard.path = part;
        all.push_back(std::move(discard));
      }
      parts_.clear();
    }
    all.push_back(std::move(a));
  }
  if (report) all.push_back(std::move(*report));
  phase_ = Phase::Done;
  return all;
}

std::vector<Action> Steps::ImageEnded(std::uint32_t exitCode, TJobEnd how, std::optional<std::uint64_t> binBytes) {
  if (phase_ != Phase::Imaging) return {};
  phase_ = Phase::Done;
  std::vector<Action> out;
  if (discPlan_.discs.size() > 1) {
    // Disc k of N: its image and its disc time, then the next disc; the
    // run ends after the last, or at the first that fails.
    if (HasFailureCode(how, exitCode)) out.push_back(MakeNote(Note::FailedCode, {}, {}, exitCode));
    const discplan::Disc& d = discPlan_.discs[disc_];
    if (how != jeEndedByItself || exitCode != 0 || !binBytes) {
      if (how == jeStopped) return StopDiscs(std::move(out));
      out.push_back(MakeEnd(true));
      return StopDiscs(std::move(out));
    }
    const std::uint64_t sectorBytes =
        setup_.choices.sector2336 ? convertjob::kSector2336Bytes : convertjob::kRawSectorBytes;
    Action made = MakeNote(Note::DiscImage, setup_.outputFolder + d.base + ".cue", std::to_string(d.number),
                           convertjob::SectorsOf(*binBytes, sectorBytes) + kPauseSectors);
    made.count = static_cast<std::uint64_t>(d.count);
    const std::uint64_t capacity = discplan::CapacityOf(planRequest_);
    const bool over = made.number > capacity;
    out.push_back(std::move(made));
    if (over) out.push_back(MakeNote(Note::DiscOver, setup_.outputFolder + d.base + ".cue", {}, capacity));
    if (++disc_ >= discPlan_.discs.size()) {
      out.push_back(MakeEnd(true));
      return StopDiscs(std::move(out));
    }
    part_ = 0;
    tracks_.clear();
    Append(out, DiscNext());
    return out;
  }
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

// The source's file name without its folder and extension: the track's
// name on the menu.
std::string Steps::NameOf(std::size_t input) const {
  std::string name =
      imagejob::SplitOutputName(input < paths_.size() ? paths_[input] : std::string(), setup_.pathRules).base;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// A part's number in its file: one more than the discs before with a part of it.
int Steps::PartNumber(std::size_t file) const {
  int number = 1;
  for (std::size_t k = 0; k < disc_ && k < discPlan_.discs.size(); ++k)
    for (const discplan::Part& q : discPlan_.discs[k].parts)
      if (q.file == file && !q.whole) ++number;
  return number;
}

// A file in the output folder by its name there: vcdxbuild runs in that
// folder. Others by their full paths.
std::string Steps::Relative(const std::string& path) const {
  const std::string& folder = setup_.outputFolder;
  if (!folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0)
    return path.substr(folder.size());
  return path;
}

// The name vcdxbuild is given for `path`: where it opens only ASCII names,
// the short name or else a hard link `link` (in the menu's folder) for a
// name that is not; nothing where neither can be had.
std::optional<std::string> Steps::BuildName(const std::string& path, const std::string& link) const {
  const auto ascii = [](const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  const std::string name = Relative(path);
  if (!setup_.asciiBuildNames || ascii(name)) return name;
  if (setup_.shortName) {
    const std::optional<std::string> shortName = setup_.shortName(path);
    if (shortName && ascii(Relative(*shortName))) return Relative(*shortName);
  }
  if (setup_.hardLink && ascii(Relative(link)) && setup_.hardLink(path, link)) return Relative(link);
  return std::nullopt;
}

std::string Steps::MenuCue() const { return setup_.outputFolder + menuDisc_.base + ".cue"; }

std::string Steps::MenuFile(const std::string& what) const {
  return workFolder_ + "disc" + std::to_string(menuDisc_.number) + "-" + what;
}

// A disc with a menu or chapters: its thumbnails, its pages drawn and
// encoded as stills, its description, then vcdxbuild.
std::vector<Action> Steps::MenuStart(discplan::Disc disc) {
  menuDisc_ = std::move(disc);
  menuStep_ = 0;
  thumbnails_.assign(tracks_.size(), {});
  stills_.clear();
  std::vector<Action> out;
  if (extras_.menu) {
    Action note = MakeNote(Note::Menu, MenuCue(), {}, tracks_.size());
    note.count = static_cast<std::uint64_t>(discmenu::PageCount(tracks_.size()));
    out.push_back(std::move(note));
  }
  if (workFolder_.empty()) {
    phase_ = Phase::Folder;
    out.push_back(Make(Action::Kind::WorkFolder));
    return out;
  }
  Append(out, MenuNext());
  return out;
}

std::vector<Action> Steps::WorkFolderMade(const std::optional<std::string>& folder) {
  if (phase_ != Phase::Folder) return {};
  if (!folder || folder->empty()) return StopDiscs({MakeEnd(true)}, MakeReport(Problem::MenuFailed, MenuCue(), {}));
  workFolder_ = *folder;
  return MenuNext();
}

std::vector<Action> Steps::MenuNext() {
  if (!extras_.menu) return Describe();
  const convertjob::TvSystem system = TargetOf(system_).system;
  const discmenu::Size drawSize = discmenu::DrawSize(system);
  const std::size_t tracks = tracks_.size();
  if (menuStep_ < tracks) {
    // A tenth into the track, in the size of its box on its page.
    const std::size_t t = menuStep_;
    const int page = static_cast<int>(t / discmenu::kTracksPerPage);
    const discmenu::PageLayout layout = discmenu::LayoutOf(tracks, page, drawSize);
    const discmenu::Rect box = layout.cells[t % discmenu::kTracksPerPage].thumbnail;
    phase_ = Phase::Thumbnail;
    Action a = Make(Action::Kind::MenuTool);
    a.path = MenuFile("thumbnail" + std::to_string(t + 1) + ".png");
    a.commandLine = discmenu::ThumbnailCommandLine(tracks_[t].path, tracks_[t].seconds / 10, a.path,
                                                   {std::max(box.width, 2), std::max(box.height, 2)});
    return {a};
  }
  const std::size_t page = menuStep_ - tracks;
  const auto pages = static_cast<std::size_t>(discmenu::PageCount(tracks));
  if (page >= pages) return Describe();
  discmenu::PageToDraw draw;
  // A set is titled with its album, as the label was typed, and its number.
  draw.label = menuDisc_.count > 1 ? menuDisc_.albumId : menuDisc_.label;
  draw.disc = menuDisc_.number;
  draw.discs = menuDisc_.count;
  draw.page = static_cast<int>(page);
  draw.pages = static_cast<int>(pages);
  draw.allTracks = tracks;
  draw.system = system;
  for (std::size_t t = page * discmenu::kTracksPerPage; t < std::min(tracks, (page + 1) * discmenu::kTracksPerPage);
       ++t)
    draw.tracks.push_back({static_cast<int>(t + 1), tracks_[t].name, tracks_[t].part, thumbnails_[t]});
  draw.png = MenuFile("page" + std::to_string(page + 1) + ".png");
  phase_ = Phase::Drawing;
  Action a = Make(Action::Kind::DrawPage);
  a.path = draw.png;
  a.page = std::move(draw);
  return {a};
}

std::vector<Action> Steps::Drawn(bool done) {
  if (phase_ != Phase::Drawing) return {};
  const std::size_t page = menuStep_ - tracks_.size();
  const std::string png = MenuFile("page" + std::to_string(page + 1) + ".png");
  if (!done) return StopDiscs({MakeEnd(true)}, MakeReport(Problem::MenuFailed, MenuCue(), {}));
  phase_ = Phase::Still;
  lastErrors_.clear();
  Action a = Make(Action::Kind::MenuTool);
  a.path = MenuFile("page" + std::to_string(page + 1) + ".mpg");
  a.commandLine = discmenu::StillCommandLine(png, a.path, format_, TargetOf(system_).system);
  return {a};
}

// A thumbnail that could not be taken leaves its box empty; a still that
// could not be made ends the run.
std::vector<Action> Steps::MenuToolEnded(const std::vector<std::string>& lines, std::uint32_t exitCode, TJobEnd how) {
  if (how == jeStopped) return StopDiscs({});
  const bool done = how == jeEndedByItself && exitCode == 0;
  if (phase_ == Phase::Thumbnail) {
    if (done) thumbnails_[menuStep_] = MenuFile("thumbnail" + std::to_string(menuStep_ + 1) + ".png");
    ++menuStep_;
    return MenuNext();
  }
  const std::size_t page = menuStep_ - tracks_.size();
  if (!done) {
    if (how == jeFailedToStart) return StopDiscs({MakeEnd(true)});
    const std::string reason = LastLines(lines);
    std::vector<Action> out;
    if (HasFailureCode(how, exitCode)) out.push_back(MakeNote(Note::FailedCode, {}, {}, exitCode));
    out.push_back(MakeEnd(true));
    return StopDiscs(std::move(out), MakeReport(Problem::MenuFailed, MenuCue(), reason));
  }
  stills_.push_back(MenuFile("page" + std::to_string(page + 1) + ".mpg"));
  ++menuStep_;
  return MenuNext();
}

// vcdxbuild's description of the disc: its tracks, their chapters and the
// menu's pages.
std::vector<Action> Steps::Describe() {
  discmenu::Description d;
  d.format = format_;
  d.brokenSvcdMode = setup_.choices.brokenSvcdMode;
  d.volumeLabel = menuDisc_.label;
  if (menuDisc_.count > 1) {
    d.albumId = menuDisc_.albumId;
    d.volumeCount = menuDisc_.count;
    d.volumeNumber = menuDisc_.number;
  }
  std::vector<double> seconds;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    const std::optional<std::string> name =
        BuildName(tracks_[i].path, MenuFile("track" + std::to_string(i + 1) + ".mpg"));
    if (!name) return StopDiscs({MakeEnd(true)}, MakeReport(Problem::MenuPath, tracks_[i].path, {}));
    d.tracks.push_back(*name);
    seconds.push_back(tracks_[i].seconds);
  }
  std::vector<Action> out;
  if (extras_.chapterMinutes > 0) {
    d.entries = discmenu::ChapterTimes(seconds, extras_.chapterMinutes * 60.0);
    std::uint64_t added = 0;
    for (const std::vector<double>& e : d.entries) added += e.size();
    Action note = MakeNote(Note::Chapters, MenuCue(), {}, added);
    note.count = static_cast<std::uint64_t>(extras_.chapterMinutes);
    out.push_back(std::move(note));
  }
  for (const std::string& still : stills_) d.pages.push_back(Relative(still));
  const std::optional<std::string> xml = discmenu::DescriptionXml(d);
  if (!xml) {
    // Name what cannot be written: a track, else the label.
    std::string what = menuDisc_.label;
    for (const DiscTrack& t : tracks_) {
      discmenu::Description one;
      one.tracks = {t.path};
      if (!discmenu::DescriptionXml(one)) {
        what = t.path;
        break;
      }
    }
    return StopDiscs({MakeEnd(true)}, MakeReport(Problem::MenuNames, what, {}));
  }
  phase_ = Phase::Describing;
  Action a = Make(Action::Kind::WriteFile);
  a.path = MenuFile("videocd.xml");
  a.text = *xml;
  out.push_back(std::move(a));
  return out;
}

std::vector<Action> Steps::Written(bool done) {
  if (phase_ != Phase::Describing) return {};
  if (!done) return StopDiscs({MakeEnd(true)}, MakeReport(Problem::MenuFailed, MenuCue(), {}));
  phase_ = Phase::Imaging;
  Action a = Make(Action::Kind::MakeImage);
  a.commandLine = discmenu::BuildCommandLine(menuDisc_.base + ".cue", menuDisc_.base + ".bin",
                                             setup_.choices.sector2336, Relative(MenuFile("videocd.xml")));
  a.path = setup_.outputFolder + menuDisc_.base + ".bin";
  return {a};
}

std::vector<Action> Steps::Refuse(Problem problem, const std::string& path, const std::string& detail) {
  phase_ = Phase::Done;
  return {MakeEnd(false), MakeReport(problem, path, detail)};
}

}  // namespace convertsteps
