// Stands in for vcdimager.exe and cdrecord.exe in the Windows window tests.
// The build puts copies of it under those names beside the test program, so
// the windows find it in their own program folder as they find the real
// tools. Each run appends what it received to <folder>\<name>.calls (UTF-8):
//   pid=<process id>
//   cwd=<current folder>
//   line=<the command line as the process got it>
//   end
// then follows <folder>\<name>.script, one command a line:
//   out TEXT    write TEXT to standard output (\n, \r, \t, \\ escapes), flush
//   await NAME  wait until <folder>\NAME exists
//   child       start a copy of itself that records its process id in
//               <folder>\<name>.child and then waits
//   hang        wait until killed (gives up after two minutes)
//   exit N      end with exit code N (a 32-bit value; -1 is 0xFFFFFFFF)
// Without "exit" it ends with 0 after the last command.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring OwnPath() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

std::wstring CurrentFolder() {
  std::wstring folder(32768, L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char c = text[++i];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    } else {
      out += text[i];
    }
  }
  return out;
}

void WriteOut(const std::string& text) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD done = 0;
  size_t at = 0;
  while (at < text.size()) {
    if (!WriteFile(out, text.data() + at, static_cast<DWORD>(text.size() - at), &done, nullptr)) ExitProcess(70);
    at += done;
  }
}

void Append(const std::wstring& path, const std::string& text) {
  // One write of the whole record, so a reader never sees half of it.
  const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) ExitProcess(73);
  DWORD done = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
  CloseHandle(file);
}

void StartChild(const std::wstring& self) {
  SetEnvironmentVariableW(L"TORVANE_STANDIN_CHILD", L"1");
  std::wstring line = L"\"" + self + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    ExitProcess(74);
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  SetEnvironmentVariableW(L"TORVANE_STANDIN_CHILD", nullptr);
}

}  // namespace

int main() {
  const std::wstring self = OwnPath();
  const size_t slash = self.find_last_of(L'\\');
  const std::wstring folder = self.substr(0, slash + 1);
  std::wstring name = self.substr(slash + 1);
  if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) name.resize(name.size() - 4);
  const std::wstring base = folder + name;

  if (GetEnvironmentVariableW(L"TORVANE_STANDIN_CHILD", nullptr, 0) != 0) {
    Append(base + L".child", std::to_string(GetCurrentProcessId()) + "\n");
    Sleep(120000);
    return 75;
  }

  Append(base + L".calls", "pid=" + std::to_string(GetCurrentProcessId()) + "\ncwd=" + Utf8(CurrentFolder()) +
                               "\nline=" + Utf8(GetCommandLineW()) + "\nend\n");

  std::ifstream script(std::filesystem::path(base + L".script"), std::ios::binary);
  std::string line;
  while (std::getline(script, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t blank = line.find(' ');
    const std::string command = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (command == "out") {
      WriteOut(Unescape(rest));
    } else if (command == "await") {
      const std::wstring mark = folder + std::wstring(rest.begin(), rest.end());
      for (int i = 0; i < 24000 && !Exists(mark); ++i) Sleep(5);
      if (!Exists(mark)) return 71;
    } else if (command == "child") {
      StartChild(self);
    } else if (command == "hang") {
      Sleep(120000);
      return 72;
    } else if (command == "exit") {
      ExitProcess(static_cast<UINT>(std::strtoll(rest.c_str(), nullptr, 10)));
    }
  }
  return 0;
}
