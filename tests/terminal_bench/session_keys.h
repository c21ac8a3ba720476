#pragma once
// The keys of a whole mtmanal session typed ahead, as a terminal sends them: the title
// screens, chart entry of a number of lines, the review with a printout, summarization
// of the chart's elements, quit. Enter is CR; every pause gets a Tab.

#include <string>

namespace terminal_bench {

inline constexpr int kLargestChart = 998;  ///< lines below the header of the largest chart
inline constexpr const char* kSessionProject = "PRESS1";

/// The session for a chart of `lines` lines (1 to kLargestChart), every tenth a heading.
std::string session_keys(int lines);

/// How many headings (elements) the chart of session_keys(lines) has.
int session_headings(int lines);

}  // namespace terminal_bench
