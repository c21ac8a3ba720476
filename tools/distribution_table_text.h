#pragma once
// The texts of the three distribution tables statanal shows (Z.HLP, T.HLP, CHIS.HLP),
// computed with Boost.Math in extended precision. tools/make_tables.cpp writes them into
// share/; a unit test computes them again and compares them with the files.
//
// The tables are shown through the MORE page filter right after the screen is cleared, so
// each page of 23 lines starts with its own heading, and each text ends with an empty line
// for the pause prompt that follows to stand on.

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace tables {

using Real = long double;

inline constexpr size_t kPageLines = 23;

/// `value` rounded to `decimals` places, "0." written as "." when `bare_point`. Refuses a
/// value so near a rounding tie that its last printed digit could be in doubt.
inline std::string fixed(Real value, int decimals, bool bare_point = false) {
  const Real scaled = value * std::pow(10.0L, decimals);
  const Real fraction = scaled - std::floor(scaled);
  if (std::fabs(fraction - 0.5L) < 1e-9L) throw std::runtime_error("value too near a rounding tie");
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lf", decimals, value);
  std::string out = text;
  if (bare_point && out.starts_with("0.")) out.erase(0, 1);
  return out;
}

/// Three decimals from 1 up, three significant digits below 1 (0.0000393, 0.103).
inline std::string chi_value(Real value) {
  if (value >= 0.9995L) return fixed(value, 3);
  return fixed(value, 2 - static_cast<int>(std::floor(std::log10(value))));
}

inline std::string pad_left(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

/// Joins pages, each filled up to a full screenful so that every page starts at the top of
/// the screen with its heading; the last line of the last page stays empty for the pause.
inline std::string join_pages(const std::vector<std::vector<std::string>>& pages) {
  std::string out;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> lines = pages[p];
    const size_t room = p + 1 < pages.size() ? kPageLines : kPageLines - 1;
    if (lines.size() > room) throw std::runtime_error("page longer than a screenful");
    lines.resize(kPageLines);
    for (const std::string& line : lines) {
      if (line.size() > 79) throw std::runtime_error("line wider than 79 columns");
      out += line;
      out += '\n';
    }
  }
  return out;
}

// --- areas under the standard normal curve ----------------------------------------------

/// Area under the standard normal curve between 0 and z.
inline Real normal_area(Real z) {
  return boost::math::erf(z / std::sqrt(2.0L)) / 2;
}

inline std::string z_row(int tenths) {
  char label[16];
  std::snprintf(label, sizeof label, "%d.%d", tenths / 10, tenths % 10);
  std::string line = pad_left(label, 5);
  for (int hundredth = 0; hundredth < 10; ++hundredth) {
    line += pad_left(fixed(normal_area((tenths * 10 + hundredth) / 100.0L), 4, true), 7);
  }
  return line;
}

inline std::vector<std::string> z_heading(bool first) {
  std::vector<std::string> lines;
  if (first) {
    lines = {"AREAS UNDER THE STANDARD NORMAL CURVE FROM 0 TO z",
             "The share of all values lying between the mean and z standard deviations",
             "above it (or below it). The row gives z to one decimal, the column its",
             "second decimal: z = 1.96 is row 1.9, column .06, and the area is .4750."};
  } else {
    lines = {"AREAS UNDER THE STANDARD NORMAL CURVE FROM 0 TO z (continued)"};
  }
  lines.emplace_back();
  std::string head = pad_left("z", 5);
  for (int c = 0; c < 10; ++c) head += pad_left(".0" + std::to_string(c), 7);
  lines.push_back(head);
  lines.push_back("  ---" + std::string(70, '-'));
  return lines;
}

inline std::string z_table_text() {
  std::vector<std::vector<std::string>> pages;
  int tenths = 0;
  const int last = 39;
  while (tenths <= last) {
    std::vector<std::string> page = z_heading(pages.empty());
    while (tenths <= last && page.size() < kPageLines) page.push_back(z_row(tenths++));
    pages.push_back(page);
  }
  pages.back().insert(pages.back().end(),
                      {"", "Twice the area is the share within z deviations on both sides of the mean:",
                       "z = 1.96 holds 2 x .4750 = 95.0 % of all values, z = 2.58 holds 99.0 %.",
                       "One side beyond z is .5000 less the area: beyond z = 1.645 lies 5 %."});
  return join_pages(pages);
}

// --- critical values of t ---------------------------------------------------------------

inline constexpr Real kTTails[] = {0.25L, 0.10L, 0.05L, 0.025L, 0.01L, 0.005L, 0.001L};
inline constexpr const char* kTHeads[] = {"[.250]", "[.100]", "[.050]", "[.025]",
                                          "[.010]", "[.005]", "[.001]"};
inline constexpr const char* kTConfidence[] = {"50%", "80%", "90%", "95%", "98%", "99%", "99.8%"};

/// The t value with upper-tail probability `tail` for `df` degrees of freedom (0: infinite).
inline Real t_value(int df, Real tail) {
  if (df == 0)
    return boost::math::quantile(boost::math::complement(boost::math::normal_distribution<Real>(), tail));
  return boost::math::quantile(boost::math::complement(boost::math::students_t_distribution<Real>(df), tail));
}

inline std::string t_row(int df) {
  std::string line = pad_left(df == 0 ? "inf" : std::to_string(df), 5);
  for (Real tail : kTTails) line += pad_left(fixed(t_value(df, tail), 3), 10);
  return line;
}

inline std::vector<std::string> t_heading(bool first) {
  std::vector<std::string> lines;
  if (first) {
    lines = {"CRITICAL VALUES OF t", "Row: degrees of freedom (the number of samples less one). Column: the",
             "probability [.XXX] that t lies above the value, in one tail of the curve."};
  } else {
    lines = {"CRITICAL VALUES OF t (continued)"};
  }
  lines.emplace_back();
  std::string head = pad_left("df", 5);
  std::string confidence = pad_left("", 5);
  for (int c = 0; c < 7; ++c) {
    head += pad_left(kTHeads[c], 10);
    confidence += pad_left(kTConfidence[c], 10);
  }
  lines.push_back(head);
  lines.push_back(confidence);
  lines.push_back("  ---" + std::string(70, '-'));
  return lines;
}

inline std::string t_table_text() {
  std::vector<int> rows;
  for (int df = 1; df <= 30; ++df) rows.push_back(df);
  for (int df : {40, 60, 120, 0}) rows.push_back(df);
  std::vector<std::vector<std::string>> pages;
  size_t next = 0;
  while (next < rows.size()) {
    std::vector<std::string> page = t_heading(pages.empty());
    const size_t count = 15;
    for (size_t i = 0; i < count && next < rows.size(); ++i) page.push_back(t_row(rows[next++]));
    pages.push_back(page);
  }
  pages.back().insert(pages.back().end(),
                      {"", "The second heading line is the confidence of limits on both sides of the",
                       "mean, 100 x (1 - 2 x [.XXX]) %: for 95 % confidence use the column [.025]",
                       "and enter .025 as the accuracy in the confidence limits. Example: 10",
                       "degrees of freedom, [.025]: t = 2.228. Row inf is the normal curve."});
  return join_pages(pages);
}

// --- critical values of chi-square ------------------------------------------------------

inline constexpr Real kChiLowTails[] = {0.995L, 0.990L, 0.975L, 0.950L, 0.900L};
inline constexpr Real kChiHighTails[] = {0.100L, 0.050L, 0.025L, 0.010L, 0.005L};

/// The chi-square value with upper-tail probability `tail` for `df` degrees of freedom.
inline Real chi_square_value(int df, Real tail) {
  return boost::math::quantile(
      boost::math::complement(boost::math::chi_squared_distribution<Real>(df), tail));
}

inline std::vector<int> chi_square_rows() {
  std::vector<int> rows;
  for (int df = 1; df <= 30; ++df) rows.push_back(df);
  for (int df = 40; df <= 100; df += 10) rows.push_back(df);
  return rows;
}

inline std::vector<std::string> chi_heading(bool first_page, bool high, const Real (&tails)[5]) {
  std::vector<std::string> lines;
  const std::string which = high ? "probabilities .100 to .005" : "probabilities .995 to .900";
  if (first_page) {
    lines = {"CRITICAL VALUES OF CHI-SQUARE, " + which,
             "Row: degrees of freedom. Column: the probability that chi-square lies above."};
  } else {
    lines = {"CRITICAL VALUES OF CHI-SQUARE, " + which + " (continued)"};
  }
  lines.emplace_back();
  std::string head = pad_left("df", 5);
  for (Real tail : tails) head += pad_left("[" + fixed(tail, 3, true) + "]", 12);
  lines.push_back(head);
  lines.push_back("  ---" + std::string(60, '-'));
  return lines;
}

inline void chi_pages(std::vector<std::vector<std::string>>& pages, bool high, const Real (&tails)[5]) {
  const std::vector<int> rows = chi_square_rows();
  size_t next = 0;
  bool first = true;
  while (next < rows.size()) {
    std::vector<std::string> page = chi_heading(first, high, tails);
    first = false;
    while (next < rows.size() && page.size() < kPageLines) {
      std::string line = pad_left(std::to_string(rows[next]), 5);
      for (Real tail : tails) line += pad_left(chi_value(chi_square_value(rows[next], tail)), 12);
      page.push_back(line);
      ++next;
    }
    pages.push_back(page);
  }
}

inline std::string chi_square_table_text() {
  std::vector<std::vector<std::string>> pages;
  chi_pages(pages, false, kChiLowTails);
  chi_pages(pages, true, kChiHighTails);
  pages.push_back({"CRITICAL VALUES OF CHI-SQUARE: how to read them", "",
                   "The first two pages give the values that chi-square exceeds with a high",
                   "probability (the left tail of the curve), the next two those it exceeds",
                   "only rarely (the right tail). Example: with 10 degrees of freedom",
                   "chi-square lies above 18.307 with probability .050 and above 3.940 with",
                   "probability .950, so 90 % of all values lie between the two.",
                   "Values below 1 are given to three significant digits."});
  return join_pages(pages);
}

}  // namespace tables
