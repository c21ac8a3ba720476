// How fast the picture formatter and the numeric-answer parser are.
#include <benchmark/benchmark.h>

#include "frontend/console/answers.h"
#include "frontend/console/number_format.h"

namespace {

void BM_FormatPicture(benchmark::State& state) {
  // Parsing happens once outside the loop, so the timing covers formatting alone.
  const frontend::Picture picture = frontend::parse_picture("SUB TOTAL |####.#|");
  float value = 33.1f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frontend::format_picture(picture, value));
    value += 0.7f;
  }
}
BENCHMARK(BM_FormatPicture);

void BM_PlainNumber(benchmark::State& state) {
  // The single nearest 0.1 prints with 16 digits, a long case for this function.
  for (auto _ : state) benchmark::DoNotOptimize(frontend::plain_number(0.1f));
}
BENCHMARK(BM_PlainNumber);

void BM_NumericAnswer(benchmark::State& state) {
  // The text combines leading blanks, a sign, a fraction, an exponent and trailing words.
  for (auto _ : state) benchmark::DoNotOptimize(frontend::numeric_answer("  -12.375E+2 PER DAY"));
}
BENCHMARK(BM_NumericAnswer);

}  // namespace
