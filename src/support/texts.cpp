#include "support/texts.h"

#include <array>
#include <cstddef>
#include <functional>

namespace varobel {
namespace {

// Every built-in text in TextId order, each ending in its own zero byte. Literals are split
// where a hex escape would otherwise swallow a following digit.
constexpr char textBlock[] =
    // (empty)
    "" "\0"
    // 提示
    "\xCC\xE1\xCA\xBE" "\0"
    // 请输入0到100之间的数
    "\xC7\xEB\xCA\xE4\xC8\xEB" "0\xB5\xBD" "100\xD6\xAE\xBC\xE4\xB5\xC4\xCA\xFD" "\0"
    // 哇塞，你太厉害了！
    "\xCD\xDB\xC8\xFB\xA3\xAC\xC4\xE3\xCC\xAB\xC0\xF7\xBA\xA6\xC1\xCB\xA3\xA1" "\0"
    // 你输入的数小了，加油哦！
    "\xC4\xE3\xCA\xE4\xC8\xEB\xB5\xC4\xCA\xFD\xD0\xA1\xC1\xCB"
    "\xA3\xAC\xBC\xD3\xD3\xCD\xC5\xB6\xA3\xA1" "\0"
    // 你输入的数大了，加油哦！
    "\xC4\xE3\xCA\xE4\xC8\xEB\xB5\xC4\xCA\xFD\xB4\xF3\xC1\xCB"
    "\xA3\xAC\xBC\xD3\xD3\xCD\xC5\xB6\xA3\xA1" "\0"
    // 信息：
    "\xD0\xC5\xCF\xA2\xA3\xBA" "\0"
    // 错误
    "\xB4\xED\xCE\xF3" "\0"
    // 运行时出错!
    "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!" "\0"
    // 错误代码：
    "\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA3\xBA" "\0"
    // 错误信息：
    "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA" "\0"
    // 载入窗口模板数据段出错!
    "\xD4\xD8\xC8\xEB\xB4\xB0\xBF\xDA\xC4\xA3\xB0\xE5"
    "\xCA\xFD\xBE\xDD\xB6\xCE\xB3\xF6\xB4\xED!" "\0"
    // 载入启动窗口失败
    "\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC" "\0"
    // 未载入欲访问窗口组件所在的窗口
    "\xCE\xB4\xD4\xD8\xC8\xEB\xD3\xFB\xB7\xC3\xCE\xCA\xB4\xB0\xBF\xDA"
    "\xD7\xE9\xBC\xFE\xCB\xF9\xD4\xDA\xB5\xC4\xB4\xB0\xBF\xDA" "\0"
    // 指定窗口尚未载入
    "\xD6\xB8\xB6\xA8\xB4\xB0\xBF\xDA\xC9\xD0\xCE\xB4\xD4\xD8\xC8\xEB" "\0"
    // 分配 %d 字节内存失败!
    "\xB7\xD6\xC5\xE4 %d \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!";

constexpr std::size_t textCount = static_cast<std::size_t>(TextId::count);

// Where each text starts, found by walking the block's zero bytes.
constexpr std::array<std::size_t, textCount> textOffsets = [] {
  std::array<std::size_t, textCount> offsets{};
  std::size_t next = 0;
  for (std::size_t i = 0; i + 1 < sizeof textBlock && next < textCount; ++i) {
    if (i == 0 || textBlock[i - 1] == '\0') offsets[next++] = i;
  }
  return offsets;
}();

constexpr std::size_t zeroBytes = [] {
  std::size_t zeros = 0;
  for (char c : textBlock) zeros += c == '\0' ? 1u : 0u;
  return zeros;
}();
static_assert(zeroBytes == textCount, "one text per TextId");

}  // namespace

const char* constantText(TextId id) {
  const auto index = static_cast<std::size_t>(id);
  return index < textCount ? textBlock + textOffsets[index] : textBlock;
}

bool isConstantText(const char* text) {
  // std::less gives a total order even for pointers into different objects.
  const std::less<const char*> before;
  return text != nullptr && !before(text, textBlock) && before(text, textBlock + sizeof textBlock);
}

}  // namespace varobel
