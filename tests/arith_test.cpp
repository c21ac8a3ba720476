/*
 * Checks the console arithmetic: error codes, rounding to 16 bits and storing as single precision.
 * In these tests error_code_of yields 0 when nothing is thrown.
 */
#include "frontend/console/arith.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

#include "error_code.h"
#include "frontend/console/errors.h"

namespace frontend {
namespace {

using testing_support::error_code_of;

TEST(Arith, ErrorsCarryCodeAndLocation) {
  // Set before the failing call, because the error carries the location current at that moment.
  set_error_location(4711);
  try {
    divide(1, 0);
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), 11);
    EXPECT_EQ(e.location(), 4711);
  }
  EXPECT_EQ(error_code_of([] { square_root(-1); }), 5);
  EXPECT_EQ(error_code_of([] { store_single(1e39L); }), 6);
  EXPECT_EQ(error_code_of([] { store_single(-1e39L); }), 6);
  // The largest single itself still fits.
  EXPECT_EQ(error_code_of([] { store_single(static_cast<Extended>(FLT_MAX)); }), 0);
}

TEST(Arith, Int16RoundsHalfToEvenAndChecksRange) {
  EXPECT_EQ(to_int16(2.5), 2);
  EXPECT_EQ(to_int16(3.5), 4);
  EXPECT_EQ(to_int16(-2.5), -2);
  EXPECT_EQ(to_int16(12.5), 12);
  EXPECT_EQ(to_int16(13.5), 14);
  EXPECT_EQ(to_int16(-32768), -32768);
  EXPECT_EQ(to_int16(32767.4), 32767);
  // The range applies after rounding: 32767.4 becomes 32767, but this tie goes to the even 32768.
  EXPECT_EQ(error_code_of([] { to_int16(32767.5); }), 6);
  EXPECT_EQ(error_code_of([] { to_int16(40000); }), 6);
  EXPECT_EQ(error_code_of([] { to_int16(-32768.6); }), 6);
}

TEST(Arith, StoresOnceFromExtended) {
  // (sum of squares - mean) / K for samples 10, 20, 30, each step stored.
  const float m = store_single(divide(60.0f, 3.0f));
  // m is 20, so (1400 - 20) / 4 = 345.
  const float v = store_single(divide(1400.0f - static_cast<Extended>(m), 4.0f));
  EXPECT_EQ(v, 345.0f);
  EXPECT_EQ(store_single(square_root(v)), 18.574175f);
}

}  // namespace
}  // namespace frontend
