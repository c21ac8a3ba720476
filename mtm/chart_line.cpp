#include "mtm/chart_line.h"

#include "frontend/console/arith.h"

namespace mtm {

using frontend::Extended;
using frontend::store_single;

namespace {

// TMU x frequency of one hand, stored as a single.
float hand_product(float tmu, int16_t frequency) {
  return store_single(static_cast<Extended>(tmu) * frequency);
}

}  // namespace

bool is_heading(const ChartLine& line) {
  return line.left_tmu == 0 && line.right_tmu == 0;
}

LineTime line_time(const ChartLine& line) {
  if (is_heading(line)) return {0, LimitingHand::kNone};
  if (line.left_tmu == 0) return {line.right_tmu, LimitingHand::kNone};
  if (line.right_tmu == 0) return {line.left_tmu, LimitingHand::kNone};
  const float left = hand_product(line.left_tmu, line.left_frequency);
  const float right = hand_product(line.right_tmu, line.right_frequency);
  if (left < right) return {right, LimitingHand::kRight};
  return {left, LimitingHand::kLeft};
}

float governing_tmu(const ChartLine& line) {
  const float left = hand_product(line.left_tmu, line.left_frequency);
  const float right = hand_product(line.right_tmu, line.right_frequency);
  return left >= right ? left : right;
}

std::string motion_cell(const std::string& motion, bool limiting) {
  return limiting ? "*" + motion + "|" : motion + " |";
}

ChartLine as_stored(const TypedChartLine& typed) {
  ChartLine line;
  line.left_frequency = frontend::to_int16(typed.left_frequency);
  line.right_frequency = frontend::to_int16(typed.right_frequency);
  line.left_description = typed.left_description;
  line.left_motion = typed.left_motion;
  line.left_tmu = typed.left_tmu;
  line.right_tmu = typed.right_tmu;
  line.right_motion = typed.right_motion;
  line.right_description = typed.right_description;
  return line;
}

TypedChartLine as_shown(const ChartLine& stored) {
  return {stored.left_description,
          static_cast<float>(stored.left_frequency),
          stored.left_motion,
          stored.left_tmu,
          stored.right_tmu,
          stored.right_motion,
          static_cast<float>(stored.right_frequency),
          stored.right_description};
}

}  // namespace mtm
