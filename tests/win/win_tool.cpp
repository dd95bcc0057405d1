// A console tool that the Windows runner tests start. Its first argument picks
// what it does:
//
//   win_tool args ...          prints what it received: "cl:<arg>" for each
//                              argument of CommandLineToArgvW(GetCommandLineW()),
//                              then "rt:<arg>" for each of the C runtime's argv
//                              (both including argv[0]), in UTF-8
//   win_tool script STEP ...   runs the steps in order:
//     o:TEXT / e:TEXT    writes TEXT to stdout / stderr, with the escapes of
//                        tool_escapes.h (\n \r \t \0 \\ \xHH)
//     s:MS               sleeps
//     x:N                exits with code N
//     child              starts a copy of itself that prints "grandchild" and
//                        waits forever (on our output pipe); prints "child=PID"
//     floodchild         starts a copy of itself that runs `flood` (on our
//                        output pipe), prints "child=PID" and goes on once
//                        the copy has written its first block
//     block              waits forever
//     pid                prints "pid=PID"
//     stdin              prints "stdin:open" when its input pipe is still open
//     forever            prints numbered lines until it is killed
//     flood[:EVENT]      prints the same 1 MiB of numbered lines again and
//                        again, in one write each; sets the named event
//                        EVENT after the first write
//     closeout           closes its stdout and stderr
//     reset:HANDLE       ResetEvent on a handle value (hex) it was told about;
//                        prints "reset:ok" or "reset:failed"
//     console            prints "console:N:W": N processes share its console,
//                        W is "no window", "hidden" or "visible"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "../tool_escapes.h"

namespace {

std::string Utf8(const wchar_t* s) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? static_cast<size_t>(n) : 1, '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s, -1, out.data(), n, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

void Write(HANDLE h, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    if (!WriteFile(h, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote, nullptr)) ExitProcess(120);
    done += wrote;
  }
}

void Out(const std::string& bytes) { Write(GetStdHandle(STD_OUTPUT_HANDLE), bytes); }

void StartGrandchild(const wchar_t* steps) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"";
  line += self;
  line += L"\" script ";
  line += steps;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(self, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) ExitProcess(121);
  Out("child=" + std::to_string(pi.dwProcessId) + "\n");
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

// "line 00000042 ......\n", 60 bytes in all.
std::string NumberedLine(unsigned long n) {
  char line[64];
  std::snprintf(line, sizeof line, "line %08lu %s\n", n, std::string(45, '.').c_str());
  return line;
}

int Script(int argc, wchar_t** argv) {
  for (int i = 2; i < argc; ++i) {
    const std::string step = Utf8(argv[i]);
    const std::string arg = step.size() > 2 ? step.substr(2) : std::string();
    if (step.rfind("o:", 0) == 0) {
      Out(tool::Unescape(arg));
    } else if (step.rfind("e:", 0) == 0) {
      Write(GetStdHandle(STD_ERROR_HANDLE), tool::Unescape(arg));
    } else if (step.rfind("s:", 0) == 0) {
      Sleep(static_cast<DWORD>(std::strtoul(arg.c_str(), nullptr, 10)));
    } else if (step.rfind("x:", 0) == 0) {
      ExitProcess(static_cast<UINT>(std::strtoul(arg.c_str(), nullptr, 10)));
    } else if (step == "child") {
      StartGrandchild(L"o:grandchild\\n block");
    } else if (step == "floodchild") {
      const std::wstring name = L"torvane-flood-" + std::to_wstring(GetCurrentProcessId());
      const HANDLE flooding = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
      if (!flooding) ExitProcess(122);
      StartGrandchild((L"flood:" + name).c_str());
      if (WaitForSingleObject(flooding, 60000) != WAIT_OBJECT_0) ExitProcess(123);
      CloseHandle(flooding);
    } else if (step == "pid") {
      Out("pid=" + std::to_string(GetCurrentProcessId()) + "\n");
    } else if (step == "block") {
      Sleep(INFINITE);
    } else if (step == "stdin") {
      DWORD available = 0;
      Out(PeekNamedPipe(GetStdHandle(STD_INPUT_HANDLE), nullptr, 0, nullptr, &available, nullptr) ? "stdin:open\n"
                                                                                                  : "stdin:closed\n");
    } else if (step == "forever") {
      for (unsigned long n = 0;; ++n) Out(NumberedLine(n));
    } else if (step == "flood" || step.rfind("flood:", 0) == 0) {
      // Each write far larger than the pipe: the writer waits inside it, and
      // the pipe refills as soon as it is read.
      const wchar_t* announce = step.size() > 6 ? argv[i] + 6 : nullptr;
      std::string block;
      for (unsigned long n = 0; block.size() < 1024 * 1024; ++n) block += NumberedLine(n);
      for (;;) {
        Out(block);
        if (announce) {
          if (const HANDLE written = OpenEventW(EVENT_MODIFY_STATE, FALSE, announce)) {
            SetEvent(written);
            CloseHandle(written);
          }
          announce = nullptr;
        }
      }
    } else if (step == "closeout") {
      CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE));
      CloseHandle(GetStdHandle(STD_ERROR_HANDLE));
    } else if (step.rfind("reset:", 0) == 0) {
      const auto value = static_cast<uintptr_t>(std::strtoull(step.c_str() + 6, nullptr, 16));
      Out(ResetEvent(reinterpret_cast<HANDLE>(value)) ? "reset:ok\n" : "reset:failed\n");
    } else if (step == "console") {
      DWORD ids[8];
      const DWORD attached = GetConsoleProcessList(ids, 8);
      const HWND window = GetConsoleWindow();
      Out("console:" + std::to_string(attached) +
          (!window                   ? ":no window\n"
           : IsWindowVisible(window) ? ":visible\n"
                                     : ":hidden\n"));
    } else {
      Out("unknown step: " + step + "\n");
      return 2;
    }
  }
  return 0;
}

int PrintArgs(int argc, wchar_t** argv) {
  int count = 0;
  wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
  std::string out;
  for (int i = 0; i < count; ++i) out += "cl:" + Utf8(split[i]) + "\n";
  LocalFree(split);
  for (int i = 0; i < argc; ++i) out += "rt:" + Utf8(argv[i]) + "\n";
  Out(out);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && std::wcscmp(argv[1], L"args") == 0) return PrintArgs(argc, argv);
  if (argc >= 2 && std::wcscmp(argv[1], L"script") == 0) return Script(argc, argv);
  Out("usage: win_tool args|script ...\n");
  return 2;
}
