#pragma once
// The tests with the real tools (ffmpeg, ffprobe, vcdimager, vcdxbuild, ...):
// a tool's run through the program's own runner with every line it prints,
// a scratch folder, test clips made with ffmpeg and frames decoded from
// them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "cmdline.h"
#include "convert/probe.h"
#include "job.h"

namespace tooltest {

struct ToolRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output and error, in order
};

class Collector : public runner::JobHost {
 public:
  void Deliver(const runner::LineBatch& batch) override {
    for (const auto& line : batch.lines)
      if (line.type == otEntireLine) run.lines.emplace_back(batch.TextOf(line));
  }
  void Terminated(const runner::JobEnd& end) override {
    run.exitCode = end.kind == jeEndedByItself ? static_cast<int>(end.exitCode) : -1;
  }
  ToolRun run;
};

// The line run as the program runs a job's: in `workingDir` (empty: ours).
inline ToolRun Execute(const std::string& commandLine, const std::string& workingDir = "") {
  runner::Job job(runner::SpawnRequest{commandLine, workingDir});
  Collector host;
  job.Run(host);
  return host.run;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

class Folder {
 public:
  Folder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("torvane-convert-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// ffmpeg's arguments that make a test clip, written to `path`.
inline std::string MakeClip(const std::string& arguments, const std::string& path) {
  const ToolRun made =
      Execute("ffmpeg -nostdin -hide_banner -v error -y " + arguments + " " + runner::QuoteArg("file:" + path));
  return made.exitCode == 0 ? std::string() : "clip not made:\n" + Joined(made.lines);
}

inline convertjob::Probe ProbeOf(const std::string& path) {
  return convertjob::ParseProbe(Execute(convertjob::ProbeCommandLine(path)).lines);
}

// The frames at `times` (seconds) decoded as a player decodes the disc's
// untagged MPEG (BT.601, 16-235), as raw `pixFmt` ("gray": 8-bit grey rows,
// "rgb24"), with one ffmpeg run. Decoded from the start (-ss after the
// input): a seek into a short program stream can land past its only key
// frame and find no frame.
inline std::vector<std::vector<unsigned char>> Frames(const std::string& path, const std::string& folder,
                                                      const std::vector<double>& times, const char* pixFmt) {
  std::string line = "ffmpeg -nostdin -v error -y -i " + runner::QuoteArg("file:" + path);
  for (size_t i = 0; i < times.size(); ++i)
    line += " -map 0:v:0 -ss " + std::to_string(times[i]) + " -frames:v 1 -f rawvideo -pix_fmt " + pixFmt + " " +
            runner::QuoteArg("file:" + folder + "/frame" + std::to_string(i) + ".raw");
  const ToolRun run = Execute(line);
  EXPECT_EQ(run.exitCode, 0) << Joined(run.lines);
  std::vector<std::vector<unsigned char>> frames;
  for (size_t i = 0; i < times.size(); ++i) {
    std::ifstream in(folder + "/frame" + std::to_string(i) + ".raw", std::ios::binary);
    frames.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return frames;
}

inline std::vector<unsigned char> Frame(const std::string& path, const std::string& folder, double seconds,
                                        const char* pixFmt) {
  return Frames(path, folder, {seconds}, pixFmt).front();
}

}  // namespace tooltest
