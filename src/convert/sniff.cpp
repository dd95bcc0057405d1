#include "convert/sniff.h"

#include <array>
#include <cstddef>

namespace convertjob {

namespace {

bool At(std::string_view bytes, size_t offset, std::string_view magic) {
  return bytes.size() >= offset + magic.size() && bytes.substr(offset, magic.size()) == magic;
}

bool IsTransportStream(std::string_view bytes) {
  // Sync bytes at three packets in a row (plain 188-byte packets, or the
  // 192-byte packets of Blu-ray/AVCHD .m2ts with a 4-byte prefix).
  for (const size_t packet : {size_t{188}, size_t{192}}) {
    const size_t first = packet == 188 ? 0 : 4;
    if (bytes.size() < first + 2 * packet + 1) continue;
    if (bytes[first] == 0x47 && bytes[first + packet] == 0x47 && bytes[first + 2 * packet] == 0x47) return true;
  }
  return false;
}

}  // namespace

Sniffed SniffHeader(std::string_view firstBytes) {
  const std::string_view b = firstBytes;
  using namespace std::string_view_literals;
  if (At(b, 0, "\x00\x00\x01\xBA"sv)) return Sniffed::MpegProgramStream;
  // ISO base media (MP4, MOV, 3GP, M4V): 'ftyp' first; older QuickTime
  // files begin with another top-level atom.
  for (const std::string_view atom : {"ftyp"sv, "moov"sv, "mdat"sv, "wide"sv, "free"sv, "skip"sv, "pnot"sv})
    if (At(b, 4, atom)) return Sniffed::OtherVideoContainer;
  const bool riff = At(b, 0, "RIFF");
  if (riff && (At(b, 8, "AVI ") || At(b, 8, "AVIX"))) return Sniffed::OtherVideoContainer;
  if (At(b, 0, "\x1A\x45\xDF\xA3"sv)) return Sniffed::OtherVideoContainer;                  // Matroska, WebM
  if (At(b, 0, "FLV\x01"sv)) return Sniffed::OtherVideoContainer;                           // Flash video
  if (At(b, 0, "OggS\x00"sv)) return Sniffed::OtherVideoContainer;                          // Ogg (Theora, ...)
  if (At(b, 0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11"sv)) return Sniffed::OtherVideoContainer;  // ASF, WMV
  if (At(b, 0, "\x00\x00\x01\xB3"sv)) return Sniffed::OtherVideoContainer;  // MPEG video, no system layer
  if (IsTransportStream(b)) return Sniffed::OtherVideoContainer;
  return Sniffed::Unknown;
}

std::span<const std::string_view> MediaExtensions() {
  static constexpr std::array<std::string_view, 31> kExtensions =
      {// MPEG: program streams (ready or not), DVD files and MPEG video.
       "mpg", "mpeg", "vob", "m2v",
       // Phones and cameras: MP4/MOV, 3GPP, AVCHD and other transport streams, DV.
       "mp4", "m4v", "mov", "3gp", "3g2", "mts", "m2ts", "ts", "dv",
       // Matroska/WebM, AVI, Windows Media, Flash, Ogg, RealMedia.
       "mkv", "webm", "avi", "divx", "wmv", "asf", "flv", "ogv", "rm", "rmvb",
       // Sound files.
       "mp3", "m4a", "aac", "wav", "flac", "ogg", "opus", "wma"};
  return kExtensions;
}

}  // namespace convertjob
