// Conversion speed of textToNumber, std::from_chars and strtod on three sets of texts.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/number.h"

namespace {

constexpr int textCount = 20000;

// The fixed seed makes the generator yield the same sequence on each run, so timings from separate
// runs compare like with like.
std::vector<std::string> uniform17Digits() {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<std::string> texts;
  char buffer[40];
  for (int i = 0; i < textCount; ++i) {
    // Seventeen significant digits are enough to identify any double exactly; %g switches to
    // exponent form below 0.0001, and even that fits easily in the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", unit(random));
    texts.emplace_back(buffer);
  }
  return texts;
}

std::vector<std::string> digits24WideExponents() {
  std::mt19937_64 random(24);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-300, 299);
  std::vector<std::string> texts;
  for (int i = 0; i < textCount; ++i) {
    // The remainder keeps the leading digit within 1 to 9 (a drawn 9 wraps to '1'), so all 24
    // digits are significant.
    std::string text(1, static_cast<char>('1' + digit(random) % 9));
    text += '.';
    // Starts at 1 because the leading digit is already there: 23 more make 24, too many for a
    // 64-bit integer to hold exactly.
    for (int d = 1; d < 24; ++d) text += static_cast<char>('0' + digit(random));
    text += 'e' + std::to_string(exponent(random));
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> gameGuesses() {
  std::vector<std::string> texts;
  for (int i = 0; i < textCount; ++i) texts.push_back(std::to_string(i % 101));
  return texts;
}

const std::vector<std::string>& textSet(int which) {
  // Built once, on the first call, which convertAll makes before its timed loop. The order here
  // gives the benchmark argument its meaning, so `which` must be 0, 1 or 2.
  static const std::vector<std::string> sets[] = {uniform17Digits(), digits24WideExponents(),
                                                  gameGuesses()};
  return sets[which];
}

double convertWithTextToNumber(const std::string& text) {
  return varobel::textToNumber(text.c_str());
}

double convertWithFromChars(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double convertWithStrtod(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The converter is a template argument rather than a run-time pointer, so the compiler can call it
// directly or inline it.
template <double (*convert)(const std::string&)>
void convertAll(benchmark::State& state) {
  const auto& texts = textSet(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (const auto& text : texts) bytes += text.size();
  for (auto _ : state) {
    double sum = 0;
    for (const auto& text : texts) sum += convert(text);
    // Using the sum keeps the optimizer from dropping the conversions as dead work.
    benchmark::DoNotOptimize(sum);
  }
  // One iteration converts the whole set, so it counts as 20000 items, not one.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(texts.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// Argument: 0 uniform 17-digit numbers in [0, 1), 1 24-digit numbers with
// exponents -300 to 299, 2 the game's own "0" to "100".
void textSets(benchmark::internal::Benchmark* b) { b->ArgName("set")->Arg(0)->Arg(1)->Arg(2); }

BENCHMARK(convertAll<convertWithTextToNumber>)->Name("textToNumber")->Apply(textSets);
BENCHMARK(convertAll<convertWithFromChars>)->Name("from_chars")->Apply(textSets);
BENCHMARK(convertAll<convertWithStrtod>)->Name("strtod")->Apply(textSets);

}  // namespace

BENCHMARK_MAIN();
