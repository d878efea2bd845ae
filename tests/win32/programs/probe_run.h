// Runs a test program as a child process and collects the key=hex lines it prints.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

namespace varobel::probe {

// Launches a test program with its output on a pipe and turns what it prints into a multimap that
// tests query by key. runProbe drains the pipe while it waits for the child, then passes the
// collected text to parseLines, which splits it into lines and decodes each value from hex.
// Results come back even after a failure: when the pipe or the process cannot be created, the
// values are empty and `finished` is false, so callers check `finished` before they trust the exit
// code.
struct ProbeRun {
  DWORD exitCode = 0;
  bool finished = false;
  std::multimap<std::string, std::string> values;  // key -> decoded bytes, in printed order

  std::size_t count(const std::string& key) const { return values.count(key); }
  // An absent key gives a marker text instead of an exception, so a comparison fails with a
  // readable message.
  std::string value(const std::string& key) const {
    const auto found = values.find(key);
    return found != values.end() ? found->second : "<missing>";
  }
};

// The path of a file beside the running test executable.
inline std::string besideThisProgram(const std::string& fileName) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  folder.resize(folder.find_last_of('\\') + 1);  // the test's own path is plain ASCII
  return folder + fileName;
}

// Takes two digits per byte, so "3432" gives "42"; an odd last digit is dropped, and std::stoi
// throws on a pair that does not start with a hex digit.
inline std::string decodeHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

inline void parseLines(const std::string& output, ProbeRun& run) {
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    // Splits at the first '='; a line without one, such as a plain error message, is ignored.
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) {
      run.values.emplace(line.substr(0, equals), decodeHex(line.substr(equals + 1)));
    }
    start = end + 1;
  }
}

inline std::wstring widened(const std::string& text, UINT codePage = CP_ACP) {
  // One UTF-16 unit per input byte is room enough; the call returns the length really used.
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
      codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
      static_cast<int>(wide.size()))));
  return wide;
}

inline std::string utf8Of(const std::wstring& text) {
  // A UTF-16 unit needs at most three UTF-8 bytes; a surrogate pair takes four for its two units.
  std::string bytes(text.size() * 3, '\0');
  bytes.resize(static_cast<std::size_t>(WideCharToMultiByte(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
      static_cast<int>(bytes.size()), nullptr, nullptr)));
  return bytes;
}

// Starts `exe scenario` in `workingFolder` (the caller's when null) and waits for its end. A
// child that has not ended after a minute is stopped, and `finished` stays false.
inline ProbeRun runProbe(const std::wstring& exe, const std::string& scenario,
                         const wchar_t* workingFolder = nullptr) {
  ProbeRun run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
  // The child inherits the write end alone.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it needs a mutable buffer. The scenario is
  // not quoted: a space in it would make two arguments.
  std::wstring commandLine = L"\"" + exe + L"\" " + widened(scenario);
  const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, workingFolder, &startup, &process);
  // While this copy stayed open, the pipe would not count as broken after the child's end.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return run;
  }

  std::string output;
  const ULONGLONG deadline = GetTickCount64() + 60000;
  for (;;) {
    DWORD waiting = 0;
    // Peeking first keeps ReadFile from blocking past the deadline. Draining during the wait
    // matters too: a child that fills the pipe would block in its write and never end.
    while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
      char chunk[4096];
      DWORD got = 0;
      if (!ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) || got == 0) break;
      output.append(chunk, got);
    }
    if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
      // Whatever is still in the pipe after the end.
      DWORD got = 0;
      char chunk[4096];
      while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
             ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        output.append(chunk, got);
      }
      run.finished = true;
      break;
    }
    if (GetTickCount64() > deadline) {
      TerminateProcess(process.hProcess, 0xDEAD);
      // Termination is asynchronous, so the exit code is read only after this wait.
      WaitForSingleObject(process.hProcess, 5000);
      break;
    }
  }
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(readEnd);
  parseLines(output, run);
  return run;
}

inline ProbeRun runProbe(const std::string& exe, const std::string& scenario,
                         const char* workingFolder = nullptr) {
  // Null stays null for the wide overload, since an empty folder name would not mean the caller's
  // folder.
  const std::wstring folder = workingFolder != nullptr ? widened(workingFolder) : std::wstring();
  return runProbe(widened(exe), scenario, workingFolder != nullptr ? folder.c_str() : nullptr);
}

}  // namespace varobel::probe
