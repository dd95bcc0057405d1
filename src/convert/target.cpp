/*
 * Turns a disc format and a TV system into the frame size and rate a conversion aims at, and maps
 * systems to their record names and back. The two name functions must stay inverses, or a system's
 * written name no longer reads back as that system.
 */
#include "convert/target.h"

namespace convertjob {

Target TargetFor(imagejob::DiscFormat format, TvSystem system) {
  const imagejob::FormatTraits& traits = imagejob::Traits(format);
  Target t;
  t.format = format;
  // Film rate is a VCD norm only; an SVCD plays at 29.97.
  if (!traits.filmRate && system == TvSystem::Film) system = TvSystem::Ntsc;
  // Stored after the fallback, so system and rate agree: Film for a format without film rate gives
  // Ntsc and "30000/1001".
  t.system = system;
  t.width = traits.width;
  if (system == TvSystem::Pal) {
    t.height = traits.palHeight;
    t.rate = "25";
  } else {
    t.height = traits.ntscHeight;
    t.rate = system == TvSystem::Film ? "24000/1001" : "30000/1001";
  }
  return t;
}

std::string_view SystemName(TvSystem system) {
  switch (system) {
    case TvSystem::Pal:
      return "pal";
    case TvSystem::Film:
      return "film";
    case TvSystem::Ntsc:
      break;
  }
  return "ntsc";
}

std::optional<TvSystem> SystemNamed(std::string_view name) {
  if (name == "pal") return TvSystem::Pal;
  if (name == "ntsc") return TvSystem::Ntsc;
  if (name == "film") return TvSystem::Film;
  return std::nullopt;
}

}  // namespace convertjob
