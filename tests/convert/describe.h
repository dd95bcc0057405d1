/*
 * Turns one Action into one line of text, so that a run of actions can be compared with a table of
 * plain strings. The kind picks the wording, and the fields that kind uses are added in a fixed
 * order, with optional ones left out when they are empty or unset. Enumerators become words
 * through tables indexed by their numeric value. Nothing is kept between calls.
 */
#pragma once
// A line for each of the step driver's actions, for the tables of its
// tests: "look /a.mp4", "report no-picture /s.m4a", "end, Finish", ...

#include <cstdio>
#include <string>
#include <string_view>

#include "convert/steps.h"

namespace convertsteps {

inline std::string Describe(const Action& a) {
  // Indexed by the numeric value of Found, so the words must stay in the enumerators' order. An
  // enumerator added without a word here would shift the later names or read past the end;
  // kProblems and kNotes depend on their enums in the same way.
  static constexpr std::string_view kFound[] = {"absent",      "reuse",        "outdated",     "touched",
                                                "other-rules", "other-system", "other-source", "foreign"};
  static constexpr std::string_view kProblems[] = {"unreadable",   "no-picture", "no-decoder",       "no-ffprobe",
                                                   "no-ffmpeg",    "old-ffmpeg", "foreign",          "failed",
                                                   "not-in-place", "cut-failed", "no-ffmpeg-to-cut", "menu-failed",
                                                   "menu-names",   "menu-path"};
  static constexpr std::string_view kNotes[] = {"converting", "converted", "used-again", "failed-code", "more-lines",
                                                "disc-time",  "over-80",   "over-74",    "searching",   "cutting",
                                                "disc-image", "disc-over", "menu",       "chapters"};
  // Declared ahead of the switch because a case label may not jump past an initialised variable in
  // the same scope.
  std::string d;
  switch (a.kind) {
    case Action::Kind::Look:
      return "look " + a.path + (a.sniff ? " (first bytes)" : "");
    case Action::Kind::Probe:
      return "probe " + a.path;
    case Action::Kind::CheckVersion:
      return "ffmpeg -version";
    case Action::Kind::CheckFound:
      return "find " + a.path;
    case Action::Kind::Ask: {
      // An Ask action must carry its question, since it is dereferenced without a test.
      const Question& q = *a.question;
      d = "ask ";
      d += convertjob::SystemName(q.system);
      if (q.systemFixed) d += " fixed";
      if (q.offerAsTheyAre) d += " as-they-are";
      if (!q.canConvert) d += " no-ffmpeg";
      d += " " + std::to_string(q.discSectors);
      for (const AskedFile& f : q.files) {
        d += " | " + f.source + " -> " + f.converted;
        if (f.imagerTakesIt) d += " (takes it)";
        if (f.picture == convertjob::PictureSource::Cover) d += " (cover)";
        else if (f.picture == convertjob::PictureSource::Black) d += " (black)";
        // One system found is enough to print both, PAL first: values 1 and 0 give "
        // [reuse/absent]".
        if (f.foundPal != Found::Absent || f.foundNtsc != Found::Absent) {
          d += " [";
          d += kFound[static_cast<int>(f.foundPal)];
          d += "/";
          d += kFound[static_cast<int>(f.foundNtsc)];
          d += "]";
        }
      }
      return d;
    }
    case Action::Kind::Convert:
      return "convert " + a.path + " -> " + a.other;
    case Action::Kind::Progress: {
      // snprintf cuts a longer text to 63 characters and the ending zero. The casts give %llu the
      // exact type it requires.
      char text[64];
      if (a.count > 1)
        std::snprintf(text, sizeof text, "progress %.2f, %.2f of all, disc %llu of %llu", a.fraction, a.overall,
                      static_cast<unsigned long long>(a.number), static_cast<unsigned long long>(a.count));
      else std::snprintf(text, sizeof text, "progress %.2f", a.fraction);
      return text;
    }
    case Action::Kind::ToolLine:
      return "line " + a.text;
    case Action::Kind::Note:
      d = "note ";
      d += kNotes[static_cast<int>(a.note)];
      if (!a.path.empty()) d += " " + a.path;
      // For DiscImage, other holds the disc's number and is printed further down, so it is skipped
      // here.
      if (!a.other.empty() && a.note != Note::DiscImage) d += " " + a.other;
      if (a.note == Note::FailedCode || a.note == Note::MoreLines || a.note == Note::DiscTime ||
          a.note == Note::DiscImage || a.note == Note::DiscOver)
        d += " " + std::to_string(a.number);
      if (a.note == Note::Menu || a.note == Note::Chapters)
        d += " " + std::to_string(a.number) + " " + std::to_string(a.count);
      // Cutting has its disc in number, but DiscImage uses number for another figure and has its
      // disc in other. With number 300000, other "2" and count 3, the latter ends " 300000 disc 2
      // of 3".
      if (a.note == Note::Cutting || a.note == Note::DiscImage) {
        d += " disc " + (a.note == Note::Cutting ? std::to_string(a.number) : a.other);
        d += " of " + std::to_string(a.count);
      }
      return d;
    case Action::Kind::PutInPlace:
      // Here other is the source and path the target, the reverse of Convert.
      return "put " + a.other + " -> " + a.path + (a.replace ? " (replacing)" : "");
    case Action::Kind::Cut:
      return "cut " + a.path + ": " + a.commandLine;
    case Action::Kind::Discard:
      return "discard " + a.path;
    case Action::Kind::MakeImage:
      return "image " + a.commandLine;
    case Action::Kind::WorkFolder:
      return "work folder";
    case Action::Kind::MenuTool:
      return "menu " + a.commandLine;
    case Action::Kind::DrawPage: {
      const discmenu::PageToDraw& p = *a.page;
      // The page counts from 0 and is printed from 1; the disc is printed as it stands.
      d = "draw " + p.png + " \"" + p.label + "\" disc " + std::to_string(p.disc) + " of " + std::to_string(p.discs) +
          ", page " + std::to_string(p.page + 1) + " of " + std::to_string(p.pages);
      for (const discmenu::PageToDraw::Track& t : p.tracks) {
        d += " | " + std::to_string(t.number) + " " + t.name;
        if (t.part > 0) d += " part " + std::to_string(t.part);
        d += t.thumbnail.empty() ? " (no thumbnail)" : " " + t.thumbnail;
      }
      return d;
    }
    case Action::Kind::WriteFile: {
      // The files the description names, as they stand in it.
      d = "write " + a.path;
      // The pattern is six characters long, so a match at 2 with its closing quote at 13 yields
      // the five characters from 8. The leading space keeps out attributes whose names merely end
      // in src.
      for (std::size_t at = a.text.find(" src=\""); at != std::string::npos; at = a.text.find(" src=\"", at + 1))
        d += " " + a.text.substr(at + 6, a.text.find('"', at + 6) - at - 6);
      return d;
    }
    case Action::Kind::Report:
      d = "report ";
      d += kProblems[static_cast<int>(a.problem)];
      d += " " + a.path;
      if (!a.text.empty()) d += ": " + a.text;
      return d;
    case Action::Kind::End:
      return a.finish ? "end, Finish" : "end";
  }
  // Reached only by a kind that no case names, as every case returns; the line is then empty.
  return d;
}

}  // namespace convertsteps
