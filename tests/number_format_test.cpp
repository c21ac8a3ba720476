#include "frontend/console/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace frontend {
namespace {

struct PlainCase {
  Extended value;
  const char* expected;
};

TEST(PlainNumber, Forms) {
  const PlainCase cases[] = {
      {5, " 5 "},
      {-12, "-12 "},
      {0, " 0 "},
      {-0.0L, " 0 "},  // negative zero has no sign
      {2.5, " 2.5 "},
      {0.5, " .5 "},
      {-0.5, "-.5 "},
      {0.1f, " .1000000014901161 "},  // the stored single, 16 digits
      {99.96f, " 99.95999908447266 "},
      {30000.0f * Extended{0.036}, " 1080 "},  // 1079.99999999999991..., zeros after the point dropped
      {1234567890123456.0L, " 1234567890123456 "},
      {1e20L, " 1E+20 "},
      {12.9f, " 12.89999961853027 "},
      {9.9999999999999999L, " 10 "},  // the 16-digit expansion rounds up to a power of ten
      {0.99999999999999999L, " 1 "},
      {1000000000000000.5L, " 1000000000000000 "},  // ties to even at the 16th digit
      {1000000000000001.5L, " 1000000000000002 "},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(plain_number(c.value), c.expected) << (double)c.value;
}

TEST(PlainNumber, NumberLines) {
  EXPECT_EQ(number_line_text(2), "2");
  EXPECT_EQ(number_line_text(13), "13");
  EXPECT_EQ(number_line_text(-4), "-4");
  EXPECT_EQ(number_line_text(0.5), ".5");
}

struct PictureCase {
  const char* picture;
  Extended value;
  const char* expected;
};

TEST(Picture, Formats) {
  const PictureCase cases[] = {
      {"####.#", 3, "   3.0"},
      {"####.#", 0.5, "   0.5"},
      {"####.#", 1234.56f, "1234.6"},
      {"####.#", 12345, "%12345 "},
      {"####.#", -2.25, "  -2.3"},                // half away from zero
      {"####.#", 0, "   0.0"},                    // zero shows a single 0 before the point
      {"####.#", 9999.96f, "%9999.9599609375 "},  // rounding carries out of the field
      {" .######|", 0.5, " .500000|"},
      {" .######|", 0, " .000000|"},  // zero has no integer digit
      {" .######|", 1.5, " %1.5 |"},
      {" .######|", -0.5, " %-.5 |"},  // no room left for the sign
      {"#.#####|", 0.5, "0.50000|"},
      {"####", 7.5, "   8"},
      {"####", 0.4, "   0"},
      {"##.#", 99.96f, "%99.95999908447266 "},
      {"##.#", -0.04, "-0.0"},
      {"###.##", 30000.0f * Extended{0.036}, "%1080 "},
      {"##.###", 1000.0f * Extended{0.00001}, " 0.010"},
      {"###.##", 1000.0f * Extended{0.0006}, "  0.60"},
      {"SUB TOTAL |####.#|", 33.1f, "SUB TOTAL |  33.1|"},
      {"    ####", 57, "      57"},
      {" @ ###.###% FOR t", 100, " @ 100.000% FOR t"},
      {"###.#####", 0.97683084f, "  0.97683"},
      {"#######.##", -0.125, "     -0.13"},
      {"####.#", 2.25f, "   2.3"},
      {"####.#", 1.05f, "   1.0"},  // the stored 1.05 lies just below
      {"##.##", 0.125, " 0.13"},
      {".##", 0.125, ".13"},
      {"####.#", -0.0L, "   0.0"},  // negative zero formats like zero
      {" .######|", -0.0L, " .000000|"},
      {"#.#", 9.9999999999999999L, "%10 "},  // n = 2 from the expansion
      {"##.#", 9.9999999999999999L, "10.0"},
      {" .######|", 0.9999994f, " .999999|"},
      {" .######|", 0.9999999f, " %.9999998807907104 |"},  // the carry makes n = 1
      {" .######|", -0.0000004L, " %-.0000004 |"},         // rounds to zero, still negative
      {"####", -0.4L, "  -0"},
      {"####", 0.5, "   1"},
      {"#.##", 0.005L, "0.01"},  // the expansion of the nearest extended is 5.000...E-3
      {"#.##", 0.005f, "0.00"},  // the stored single lies below
      {"####.", 3, "    3"},     // a point without decimals is a field position, not shown
      {"################", 1000000000000000.5L, "1000000000000000"},  // rounded once, to even
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(format_picture(c.picture, c.value), c.expected) << c.picture << " with " << (double)c.value;
  }
}

TEST(Picture, NonFiniteValuesFromDamagedFilesKeepTheirSign) {
  // Found by fuzzing: a single read from foreign bytes may be infinite or NaN.
  EXPECT_EQ(format_picture("|####.#|", -std::numeric_limits<float>::infinity()), "|%-INF |");
  EXPECT_EQ(format_picture("####", std::numeric_limits<float>::quiet_NaN()), "%NaN ");
}

TEST(Picture, ParsesLiteralsAndField) {
  const Picture p = parse_picture("TOTAL HOURS |##.###|");
  EXPECT_EQ(p.before, "TOTAL HOURS |");
  EXPECT_EQ(p.integer_digits, 2);
  EXPECT_EQ(p.decimals, 3);
  EXPECT_TRUE(p.has_point);
  EXPECT_EQ(p.after, "|");
  const Picture q = parse_picture("Y CROSSING POINT OF LINE: ###.####");
  EXPECT_EQ(q.before, "Y CROSSING POINT OF LINE: ");
  EXPECT_EQ(q.field_width(), 8);
  const Picture r = parse_picture(" WITH ##.# % CONFIDENCE ");
  EXPECT_EQ(r.after, " % CONFIDENCE ");
}

}  // namespace
}  // namespace frontend
