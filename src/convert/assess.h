#pragma once
// What a probed file is for the chosen disc format: ready, to be converted
// (and why), to go to vcdimager untouched, or refused; where a converted
// track's picture comes from and how long it is; which TV system the
// converted files get.

#include <optional>
#include <string>
#include <vector>

#include "convert/formats.h"
#include "convert/probe.h"
#include "convert/target.h"

namespace convertjob {

enum class Verdict {
  Ready,        // the chosen format takes it as it is
  Convert,      // a video (or sound only) that must be converted first
  PassThrough,  // not a video Torvane can read: to vcdimager untouched
  NoVideo,      // media without a picture that cannot be shown: refused (Assess shows sound with a picture)
};

// Where a converted track's picture comes from, and which stream sets its
// length. No sound is cut: a picture that ends before the sound has its
// last frame held until the sound ends.
enum class PictureSource {
  Video,      // the source's motion picture; it sets the length (the sound padded with silence or cut to it)
  HeldVideo,  // the source's motion picture, which ends before its sound: its last frame held to the sound's end
  Cover,      // sound only: its cover picture (attached_pic), shown for the sound's whole length
  Black,      // sound only, without a cover: a black picture for the sound's whole length
};
// The picture of a source that has a sound or a picture. HeldVideo when the
// sound (or, when its own length is unknown, the file) outlasts the
// picture's known length by more than kHeldPictureMargin; a cover that
// ffprobe has no decoder for gives Black.
inline constexpr double kHeldPictureMargin = 0.1;
PictureSource PictureOf(const Probe& probe);

// The converted track's length as the probe tells it: the file's duration,
// or the sound's own length where the sound sets the track's length and is
// longer.
double TrackSeconds(const Probe& probe);

struct Assessment {
  Verdict verdict = Verdict::PassThrough;
  std::string reason;              // why it must be converted, for the question
  std::optional<TvSystem> system;  // of a ready file, or what the source's rate suggests
  // With Convert: an MPEG file that misses the format's norm only where
  // vcdimager takes it anyway, with a warning (MP2 sound at another bit rate
  // on a VCD, a VCD's MPEG-1 on an SVCD); `system` is its own.
  bool imagerTakesIt = false;
  PictureSource picture = PictureSource::Video;  // with Convert
};

Assessment Assess(const Probe& probe, imagejob::DiscFormat format);

// The TV system for the converted files: that of the ready files when there
// are any (one disc holds one system), otherwise what the sources' rates
// suggest (the first source that suggests one), PAL when none does.
TvSystem ChooseSystem(const std::vector<Assessment>& inputs);

}  // namespace convertjob
