// Start-up makes the executable's folder the working directory, whatever it was before.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "programs/probe_run.h"

namespace varobel {
namespace {

TEST(StartupFolder, IsTheExecutablesFolderEvenWhenItsNameHoldsATrailByteBackslash) {
  char temp[MAX_PATH] = {};
  ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
  const std::string folder =
      std::string(temp) + "varobel_folder_" + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  // 0xB1 0x5C is one double-byte character whose second byte is the backslash code.
  const std::string exe = folder +
                          "\\\xB1\x5C"
                          "probe.exe";
  ASSERT_TRUE(
      CopyFileA(probe::besideThisProgram("varobel_runtime_probe.exe").c_str(), exe.c_str(), FALSE));

  char windowsFolder[MAX_PATH] = {};
  GetWindowsDirectoryA(windowsFolder, MAX_PATH);
  const probe::ProbeRun run = probe::runProbe(exe, "working-folder", windowsFolder);
  DeleteFileA(exe.c_str());
  RemoveDirectoryA(folder.c_str());

  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.value("exeFolder"), folder);
  EXPECT_EQ(run.value("cwd"), folder);
}

}  // namespace
}  // namespace varobel
