// What the picture handling of the conversion costs: Torvane's ffmpeg command
// line for a clip against the line for the same clip without one step,
// alternating, round after round, each a plain ffmpeg run (no window):
//  - deinterlacing: a 1080i25 H.264 clip (top field first), the line with
//    bwdif against the line for the clip taken as progressive;
//  - tone-mapping: a 1080p30 HEVC 10-bit HLG clip in BT.2020, the line with
//    zscale + tonemap against the line for the clip taken as SDR (only the
//    matrix turned into BT.601 while scaling);
//  - the matrix: a 1080p30 H.264 BT.709 clip, the line against the same line
//    without the scale filter's colour options (the picture left BT.709).
// Measured per run: wall time and ffmpeg's CPU time (user+sys). The clips (10 s,
// made once with ffmpeg from testsrc2 + sine) are kept in
// $TMPDIR/torvane-convert-bench/. Usage: bench_convert_filters [--rounds=N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include "convert/ffmpeg.h"
#include "convert/probe.h"
#include "convert/target.h"
#include "cmdline.h"
#include "lookup.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kSeconds = 10;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_convert_filters: %s\n", what.c_str());
  std::exit(1);
}

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? NAN : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Load1() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : NAN;
}

struct Run {
  double wall = 0, cpu = 0;
  std::vector<std::string> output;  // standard output, when asked for
};

// Runs a command line split as Torvane's runner splits it, the program word
// replaced by `program`; standard output to `out` (or /dev/null).
Run Spawn(std::vector<std::string> args, const std::string& program, const std::string& out = "/dev/null") {
  args[0] = program;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const long long start = NowNs();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) Fail("cannot start " + program);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string line;
    for (const std::string& a : args) line += " " + a;
    Fail(program + " failed:" + line);
  }
  Run run;
  run.wall = static_cast<double>(NowNs() - start) / 1e9;
  run.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return run;
}

std::string ffmpeg, ffprobe;

std::string Clip(const fs::path& folder, const std::string& name, const std::string& make) {
  const fs::path clip = folder / name;
  if (fs::exists(clip)) return clip.string();
  std::printf("making the clip %s ...\n", clip.string().c_str());
  std::fflush(stdout);
  const std::string part = (folder / ("part-" + name)).string();
  Spawn(runner::SplitCommandLine("ffmpeg -nostdin -v error -y " + make + " " + runner::QuoteArg("file:" + part)),
        ffmpeg);
  fs::rename(part, clip);
  return clip.string();
}

convertjob::Probe ProbeOf(const std::string& clip, const fs::path& folder) {
  const std::string out = (folder / "probe.txt").string();
  Spawn(runner::SplitCommandLine(convertjob::ProbeCommandLine(clip)), ffprobe, out);
  std::vector<std::string> lines;
  if (FILE* f = std::fopen(out.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr) {
      std::string line = buffer;
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      lines.push_back(line);
    }
    std::fclose(f);
  }
  return convertjob::ParseProbe(lines);
}

struct Case {
  const char* what;
  std::string clip;
  std::string with, without;  // command lines
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 9));
  }
  const runner::LookupContext context = runner::SystemLookupContext();
  ffmpeg = runner::FindProgram("ffmpeg", context);
  ffprobe = runner::FindProgram("ffprobe", context);
  if (ffmpeg.empty() || ffprobe.empty()) Fail("no ffmpeg or ffprobe on PATH");

  const fs::path folder = fs::temp_directory_path() / "torvane-convert-bench";
  fs::create_directories(folder);
  const std::string seconds = std::to_string(kSeconds);
  const std::string sound = " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=" + seconds + " -c:a aac";
  const std::string interlaced =
      Clip(folder, "interlaced1080i.mts",
           "-f lavfi -i testsrc2=size=1920x1080:rate=50:duration=" + seconds + sound +
               " -vf tinterlace=mode=interleave_top,setfield=tff -flags +ildct+ilme -c:v libx264 -preset veryfast "
               "-color_primaries bt709 -color_trc bt709 -colorspace bt709 -f mpegts");
  const std::string hlg =
      Clip(folder, "hlg1080p.mov",
           "-f lavfi -i testsrc2=size=1920x1080:rate=30:duration=" + seconds + sound +
               " -vf "
               "zscale=tin=bt709:min=bt709:pin=bt709:rin=tv:t=arib-std-b67:p=bt2020:m=bt2020nc:r=tv,format=yuv420p10le "
               "-c:v libx265 -preset ultrafast -x265-params log-level=error -color_primaries bt2020 "
               "-color_trc arib-std-b67 -colorspace bt2020nc");
  const std::string sdr =
      Clip(folder, "sdr1080p.mp4",
           "-f lavfi -i testsrc2=size=1920x1080:rate=30:duration=" + seconds + sound +
               " -c:v libx264 -preset veryfast -color_primaries bt709 -color_trc bt709 -colorspace bt709");

  const fs::path out = folder / "out.mpg";
  const convertjob::Target pal = convertjob::TargetFor(imagejob::DiscFormat::Vcd2, convertjob::TvSystem::Pal);
  const convertjob::Target ntsc = convertjob::TargetFor(imagejob::DiscFormat::Vcd2, convertjob::TvSystem::Ntsc);
  std::vector<Case> cases;
  {
    convertjob::Probe probe = ProbeOf(interlaced, folder);
    const std::string with = convertjob::ConvertCommandLine(interlaced, out.string(), probe, pal);
    for (convertjob::Stream& s : probe.streams) s.fieldOrder = "progressive";
    cases.push_back({"deinterlacing (1080i25 H.264)", interlaced, with,
                     convertjob::ConvertCommandLine(interlaced, out.string(), probe, pal)});
  }
  {
    convertjob::Probe probe = ProbeOf(hlg, folder);
    const std::string with = convertjob::ConvertCommandLine(hlg, out.string(), probe, ntsc);
    for (convertjob::Stream& s : probe.streams) s.colorTransfer = s.colorPrimaries = s.colorSpace = "";
    cases.push_back({"tone-mapping (1080p30 HEVC 10-bit HLG)", hlg, with,
                     convertjob::ConvertCommandLine(hlg, out.string(), probe, ntsc)});
  }
  {
    const convertjob::Probe probe = ProbeOf(sdr, folder);
    const std::string with = convertjob::ConvertCommandLine(sdr, out.string(), probe, ntsc);
    std::string without = with;
    const std::string options = ",scale=in_color_matrix=bt709:out_color_matrix=bt601:in_range=tv:out_range=tv";
    const size_t at = without.find(options);
    if (at == std::string::npos) Fail("no colour options in " + with);
    without.erase(at, options.size());
    cases.push_back({"BT.709 to BT.601 (1080p30 H.264)", sdr, with, without});
  }

  std::printf("%d s clips to VCD 2.0, %d rounds, load at start %.2f\n", kSeconds, rounds, Load1());
  for (const Case& c : cases) {
    std::printf("\n%s\n  with:    %s\n  without: %s\n", c.what, c.with.c_str(), c.without.c_str());
    std::fflush(stdout);
    const std::vector<std::string> with = runner::SplitCommandLine(c.with);
    const std::vector<std::string> without = runner::SplitCommandLine(c.without);
    std::vector<double> wallWith, wallWithout, cpuWith, cpuWithout;
    for (int r = 0; r < rounds; ++r) {
      for (int side = 0; side < 2; ++side) {
        // Alternating which side goes first.
        if ((side == 0) == (r % 2 == 0)) {
          const Run run = Spawn(with, ffmpeg);
          wallWith.push_back(run.wall);
          cpuWith.push_back(run.cpu);
        } else {
          const Run run = Spawn(without, ffmpeg);
          wallWithout.push_back(run.wall);
          cpuWithout.push_back(run.cpu);
        }
      }
      std::printf("  round %d: with %.2f s (CPU %.2f s), without %.2f s (CPU %.2f s), load %.2f\n", r + 1,
                  wallWith.back(), cpuWith.back(), wallWithout.back(), cpuWithout.back(), Load1());
      std::fflush(stdout);
    }
    const double mw = Median(wallWith), mwo = Median(wallWithout), cw = Median(cpuWith), cwo = Median(cpuWithout);
    std::printf(
        "  median: with %.2f s, without %.2f s: %.3fx the time; CPU %.2f s against %.2f s: %.3fx, %.1f ms of CPU per "
        "second of video\n",
        mw, mwo, mw / mwo, cw, cwo, cw / cwo, (cw - cwo) * 1000 / kSeconds);
  }
  std::error_code ignored;
  fs::remove(out, ignored);
  return 0;
}
