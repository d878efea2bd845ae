// Start-up makes the executable's folder the working directory, whatever it was before and
// whatever the folder is called.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "programs/probe_run.h"
#include "ui/runtime.h"
#include "ui/startup.h"

namespace varobel {
namespace {

std::wstring tempFolder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return temp;
}

std::wstring uniqueName(const wchar_t* stem) {
  return stem + std::to_wstring(GetCurrentProcessId());
}

// Runs a copy of the start-up probe placed in `folder` (made first, with every folder on the
// way), started from the Windows folder, and checks both folders it reports.
void expectWorkingFolder(const std::wstring& folder, const std::wstring& expected) {
  for (std::size_t at = folder.find(L'\\', 3); at != std::wstring::npos;
       at = folder.find(L'\\', at + 1)) {
    CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
  }
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring exe = folder + (folder.back() == L'\\' ? L"" : L"\\") + uniqueName(L"p");
  ASSERT_TRUE(CopyFileW(probe::widened(probe::besideThisProgram("varobel_runtime_probe.exe")).c_str(),
                        (exe + L".exe").c_str(), FALSE));
  wchar_t windowsFolder[MAX_PATH] = {};
  GetWindowsDirectoryW(windowsFolder, MAX_PATH);
  const probe::ProbeRun run = probe::runProbe(exe + L".exe", "working-folder", windowsFolder);
  DeleteFileW((exe + L".exe").c_str());

  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.value("exeFolder"), probe::utf8Of(expected));
  EXPECT_EQ(run.value("cwd"), probe::utf8Of(expected));
}

TEST(StartupFolder, IsTheExecutablesFolderWhateverItsName) {
  // 猜数 and 表, whose code page 932 form ends in the byte of a backslash.
  const std::wstring folder = tempFolder() + uniqueName(L"varobel_\x731C\x6570\x8868_");
  expectWorkingFolder(folder, folder);
  RemoveDirectoryW(folder.c_str());
}

TEST(StartupFolder, IsTheDriveRootItselfForAProgramAtTheRoot) {
  // "C:" alone would be the drive's current folder, here the Windows folder it starts from.
  expectWorkingFolder(L"C:\\", L"C:\\");
}

// The platform cannot start a program from such a folder, but it loads a library from one.
TEST(StartupFolder, ReadsAModuleFolderLongerThanTheClassicLimitWhole) {
  std::wstring folder = tempFolder() + uniqueName(L"varobel_long_");
  const std::wstring top = folder;
  CreateDirectoryW(folder.c_str(), nullptr);
  while (folder.size() < 300) {
    folder += L"\\a_rather_long_folder_name_for_the_test";
    CreateDirectoryW(folder.c_str(), nullptr);
  }
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring library = folder + L"\\copy.dll";
  ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\version.dll").c_str(), library.c_str(), FALSE));
  HMODULE module = LoadLibraryW(library.c_str());
  ASSERT_NE(module, nullptr);

  static char16_t read[maxPathUnits];
  const std::size_t length = readModuleFolder(module, read);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(read), length), folder);

  FreeLibrary(module);
  DeleteFileW(library.c_str());
  while (folder.size() >= top.size()) {
    RemoveDirectoryW(folder.c_str());
    folder.resize(folder.rfind(L'\\'));
  }
}

}  // namespace
}  // namespace varobel
