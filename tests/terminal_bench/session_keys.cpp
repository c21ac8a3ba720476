#include "terminal_bench/session_keys.h"

namespace terminal_bench {

namespace {

constexpr char kPause = '\t';

bool is_heading(int line) {
  return line % 10 == 0;
}

// One chart line: its eight answers and the confirmation; then whether more input follows.
std::string chart_line(int line, bool more) {
  std::string keys;
  if (is_heading(line)) {
    keys = std::string(1, static_cast<char>('A' + line / 10 % 26)) + ". ELEMENT\r\r\r\r\r\r\r\r\r";
  } else {
    keys = "REACH " + std::to_string(line) + "\r2\rR10C\r11.3\r5.6\rG1A\r1\rGRASP\r\r";
  }
  return keys + (more ? "\r" : "N\r");
}

}  // namespace

int session_headings(int lines) {
  return (lines + 9) / 10;
}

std::string session_keys(int lines) {
  std::string keys = "  N\r";  // logo and welcome pauses, no introduction
  keys += std::string(kSessionProject) + "\r";
  keys += "3\rN\rN\r\r";  // chart entry: a new chart, review option off, continue
  keys += "GEAR HOUSING\r4711-A\rD12\rASSEMBLE COVER\rJ. SMITH\r03/15/91\r\r";
  for (int i = 0; i < lines; ++i) keys += chart_line(i, i + 1 < lines);
  // The review with a printout: a pause before it and one for every screen page (the spare
  // ones are ignored by the line editor of the see-again question), then no.
  keys += "4\rY\r" + std::string(static_cast<size_t>(lines / 4 + 20), kPause) + "N\r";
  // Summarization: the chart was analysed, 10 % allowance, one occurrence in one cycle for
  // every element, the closing pause.
  keys += "5\r2\r\r10\r";
  for (int e = 0; e < session_headings(lines); ++e) keys += "1\r1\r";
  keys += kPause;
  keys += "8\r";
  return keys;
}

}  // namespace terminal_bench
