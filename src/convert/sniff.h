#pragma once
// What a file is before any tool has looked at it: the extensions of the
// files Torvane takes, and what a file's first bytes say.

#include <span>
#include <string_view>

namespace convertjob {

// What the first bytes of a file say it is, without any tool: an MPEG
// program stream (pack header), a container that only a conversion can put
// on a disc (MP4/MOV, Matroska/WebM, AVI, MPEG-TS, FLV, Ogg, ...), or
// something else (text, empty, unknown: it goes to vcdimager untouched).
enum class Sniffed { MpegProgramStream, OtherVideoContainer, Unknown };
Sniffed SniffHeader(std::string_view firstBytes);

// The extensions (lower case, without the dot) of the files that Torvane
// takes: MPEG files, the video files it converts and sound files. The Add
// dialog's filter for them is made from this list.
std::span<const std::string_view> MediaExtensions();

}  // namespace convertjob
