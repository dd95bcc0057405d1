#include "convert/assess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace convertjob {

namespace {

bool SameRate(int num, int den, int wantNum, int wantDen) {
  return num > 0 && den > 0 && static_cast<std::int64_t>(num) * wantDen == static_cast<std::int64_t>(wantNum) * den;
}

double RateOf(int num, int den) { return num > 0 && den > 0 ? static_cast<double>(num) / den : 0; }

// The system that a source's frame rate suggests: 25 or 50 (and 12.5) PAL;
// 23.976 or 24 film; 29.97, 30, 59.94, 60 (and 15) NTSC.
std::optional<TvSystem> SystemOfRate(double rate) {
  if (!(rate > 0)) return std::nullopt;
  const auto near = [](double a, double b) { return std::fabs(a - b) <= b * 0.02; };
  for (const double r : {rate, rate / 2, rate * 2}) {
    if (near(r, 25)) return TvSystem::Pal;
    if (near(r, 24000.0 / 1001) || near(r, 24)) return r == rate ? std::optional(TvSystem::Film) : std::nullopt;
    if (near(r, 30000.0 / 1001) || near(r, 30)) return TvSystem::Ntsc;
  }
  return std::nullopt;
}

// The system of a stream whose frame size and rate are those of the
// format's norm; empty otherwise. VCD: 352x288 at 25, 352x240 at 29.97 or
// 23.976. SVCD: 480x576 at 25, 480x480 at 29.97.
std::optional<TvSystem> NormOf(const Stream& v, const imagejob::FormatTraits& format) {
  if (v.width != format.width) return std::nullopt;
  if (v.height == format.palHeight && SameRate(v.rateNum, v.rateDen, 25, 1)) return TvSystem::Pal;
  if (v.height == format.ntscHeight && SameRate(v.rateNum, v.rateDen, 30000, 1001)) return TvSystem::Ntsc;
  if (format.filmRate && v.height == format.ntscHeight && SameRate(v.rateNum, v.rateDen, 24000, 1001))
    return TvSystem::Film;
  return std::nullopt;
}

std::string Kbits(std::int64_t bitRate) { return std::to_string((bitRate + 500) / 1000) + " kbit/s"; }

// The sound's length: its own, else the file's.
double SoundSeconds(const Probe& probe, const Stream& audio) {
  return audio.durationSeconds > 0 ? audio.durationSeconds : probe.durationSeconds;
}

}  // namespace

PictureSource PictureOf(const Probe& probe) {
  const Stream* video = FirstOf(probe, "video");
  const Stream* audio = FirstOf(probe, "audio");
  if (video == nullptr) {
    const Stream* cover = CoverOf(probe);
    return cover != nullptr && !cover->noDecoder ? PictureSource::Cover : PictureSource::Black;
  }
  if (audio != nullptr && video->durationSeconds > 0 &&
      SoundSeconds(probe, *audio) > video->durationSeconds + kHeldPictureMargin)
    return PictureSource::HeldVideo;
  return PictureSource::Video;
}

double TrackSeconds(const Probe& probe) {
  const Stream* audio = FirstOf(probe, "audio");
  if (audio == nullptr || PictureOf(probe) == PictureSource::Video) return probe.durationSeconds;
  return std::max(probe.durationSeconds, audio->durationSeconds);
}

Assessment Assess(const Probe& probe, imagejob::DiscFormat format) {
  Assessment a;
  if (!probe.readable) return a;  // PassThrough: vcdimager reports
  const Stream* video = FirstOf(probe, "video");
  if (video == nullptr) {
    if (FirstOf(probe, "audio") == nullptr) return a;  // PassThrough
    // Sound only: a track of its whole length, on its cover or on black.
    a.verdict = Verdict::Convert;
    a.picture = PictureOf(probe);
    a.reason = a.picture == PictureSource::Cover ? "sound only: shown with its cover picture"
                                                 : "sound only: shown on a black picture";
    return a;
  }
  a.picture = PictureOf(probe);
  a.system = SystemOfRate(RateOf(video->avgNum, video->avgDen));
  if (!a.system) a.system = SystemOfRate(RateOf(video->rateNum, video->rateDen));

  const imagejob::FormatTraits& traits = imagejob::Traits(format);
  const auto convert = [&a](std::string reason) {
    a.verdict = Verdict::Convert;
    a.reason = std::move(reason);
    return a;
  };
  // The container: vcdimager reads MPEG program streams only.
  if (probe.formatName != "mpeg") return convert("not an MPEG program stream (" + probe.formatName + ")");
  // The video: one motion picture stream of the format's MPEG version, in one
  // of its norms.
  const std::string_view wantVideo = traits.videoCodec;
  if (video->codecName != wantVideo) {
    // A VCD's MPEG-1 file on an SVCD: vcdimager takes it ("this VCD type
    // should not contain MPEG1 streams") when it is a VCD file as it should be.
    if (traits.alsoTakes && video->codecName == imagejob::Traits(*traits.alsoTakes).videoCodec) {
      const Assessment asVcd = Assess(probe, *traits.alsoTakes);
      if (asVcd.verdict == Verdict::Ready || (asVcd.verdict == Verdict::Convert && asVcd.imagerTakesIt)) {
        a.imagerTakesIt = true;
        a.system = asVcd.system;
      }
    }
    return convert("video is " + video->codecName + ", not " + std::string(wantVideo));
  }
  int videos = 0, audios = 0;
  for (const Stream& s : probe.streams) {
    if (s.codecType == "video") ++videos;
    else if (s.codecType == "audio") ++audios;
    else if (!s.codecType.empty() && !(traits.subtitles && s.codecType == "subtitle"))
      return convert("holds a " + s.codecType + " stream");
  }
  if (videos > 1) return convert("more than one video stream");
  const std::optional<TvSystem> norm = NormOf(*video, traits);
  if (!norm) {
    char what[96];
    std::snprintf(what, sizeof what, "picture is %dx%d at %.3g frames/s", video->width, video->height,
                  RateOf(video->rateNum, video->rateDen));
    return convert(what);
  }
  a.system = norm;
  if (video->bitRate > traits.maxVideoBitRate)
    return convert("video bit rate " + Kbits(video->bitRate) + " is too high");
  // The sound: MPEG-1 layer II at 44.1 kHz; 224 kbit/s on a VCD, which holds
  // exactly one sound stream; an SVCD holds up to three, or none.
  if (audios == 0 && traits.needsSound) return convert("no sound");
  if (audios > traits.maxSoundStreams) return convert("too many sound streams");
  for (const Stream& s : probe.streams) {
    if (s.codecType != "audio") continue;
    if (s.codecName != "mp2") return convert("sound is " + s.codecName + ", not MPEG layer II");
    if (s.sampleRate != 44100) return convert("sound at " + std::to_string(s.sampleRate) + " Hz, not 44100 Hz");
    if (s.channels > 2) return convert("sound has more than two channels");
    if (traits.soundBitRate != 0 && s.bitRate != 0 && s.bitRate != traits.soundBitRate) {
      // vcdimager only warns that it "should be 224 kbps for this vcd type".
      a.imagerTakesIt = s.bitRate >= 32000 && s.bitRate <= 384000;
      return convert("sound at " + Kbits(s.bitRate) + ", not " + Kbits(traits.soundBitRate));
    }
    if (traits.soundBitRate == 0 && s.bitRate != 0 && (s.bitRate < 32000 || s.bitRate > 384000))
      return convert("sound at " + Kbits(s.bitRate));
  }
  a.verdict = Verdict::Ready;
  return a;
}

TvSystem ChooseSystem(const std::vector<Assessment>& inputs) {
  for (const Assessment& a : inputs)
    if (a.verdict == Verdict::Ready && a.system) return *a.system;
  for (const Assessment& a : inputs)
    if (a.verdict == Verdict::Convert && a.system) return *a.system;
  return TvSystem::Pal;
}

}  // namespace convertjob
