// The fatal start-up and service errors, each in a child process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "programs/probe_run.h"

namespace varobel {
namespace {

#define HEADING "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!"       // 运行时出错!
#define MESSAGE_LABEL "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA"  // 错误信息：

struct FatalCase {
  const char* scenario;
  const char* message;
  bool windowExists;  // whether the main window is alive while the box is open
};

void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.scenario; }

class FatalPath : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalPath, ShowsTheErrorBoxAndEndsWithMinusOneWithoutTheReleaseHook) {
  const FatalCase& c = GetParam();
  const probe::ProbeRun run =
      probe::runProbe(probe::besideThisProgram("varobel_runtime_probe.exe"), c.scenario);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0xFFFFFFFFu);
  ASSERT_EQ(run.count("caption"), 1u);
  EXPECT_EQ(run.value("caption"), "\xB4\xED\xCE\xF3");  // 错误
  EXPECT_EQ(run.value("text"), std::string(HEADING "\r\n\r\n" MESSAGE_LABEL) + c.message + "\r\n");
  EXPECT_EQ(run.value("buttons"), "1");  // IDOK alone
  EXPECT_EQ(run.value("icon"), "yes");
  EXPECT_EQ(run.value("owner"), "none");
  // Where the test is run on another system code page, the box must have been shown there.
  if (const char* codePage = std::getenv("VAROBEL_EXPECTED_CODE_PAGE"); codePage != nullptr) {
    EXPECT_EQ(run.value("codePage"), codePage);
  }
  // Not task-modal: the box disables nothing.
  if (c.windowExists) {
    EXPECT_EQ(run.value("mainEnabled"), "yes");
  }
  EXPECT_EQ(run.count("releaseHook"), 0u);
  EXPECT_EQ(run.count("returned"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, FatalPath,
    ::testing::Values(
        // 载入窗口模板数据段出错!
        FatalCase{"broken-description",
                  "\xD4\xD8\xC8\xEB\xB4\xB0\xBF\xDA\xC4\xA3\xB0\xE5\xCA\xFD\xBE\xDD\xB6\xCE\xB3\xF6"
                  "\xB4\xED!",
                  false},
        // 载入启动窗口失败
        FatalCase{"unknown-startup-window",
                  "\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC", false},
        FatalCase{"control-cannot-be-created",
                  "\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC", false},
        // 未载入欲访问窗口组件所在的窗口
        FatalCase{"window-not-loaded",
                  "\xCE\xB4\xD4\xD8\xC8\xEB\xD3\xFB\xB7\xC3\xCE\xCA\xB4\xB0\xBF\xDA\xD7\xE9\xBC\xFE"
                  "\xCB\xF9\xD4\xDA\xB5\xC4\xB4\xB0\xBF\xDA",
                  false},
        // 指定窗口尚未载入
        FatalCase{"edit-box-gone",
                  "\xD6\xB8\xB6\xA8\xB4\xB0\xBF\xDA\xC9\xD0\xCE\xB4\xD4\xD8\xC8\xEB", true},
        // 分配 20001 字节内存失败!
        FatalCase{"heap-exhausted",
                  "\xB7\xD6\xC5\xE4 20001 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!",
                  true}),
    [](const ::testing::TestParamInfo<FatalCase>& param) {
      std::string name = param.param.scenario;
      for (char& ch : name) ch = ch == '-' ? '_' : ch;
      return name;
    });

TEST(FatalPath, IsNotTakenByAGoodStart) {
  const probe::ProbeRun run =
      probe::runProbe(probe::besideThisProgram("varobel_runtime_probe.exe"), "read-loaded");
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.count("caption"), 0u);
  EXPECT_EQ(run.value("read"), "42");
}

}  // namespace
}  // namespace varobel
