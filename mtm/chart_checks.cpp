#include "mtm/chart_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frontend/tables/csv_reader.h"
#include "frontend/tables/table.h"
#include "mtm/chart_line.h"
#include "mtm/chart_totals.h"
#include "mtm/project_export.h"

namespace mtm {

namespace {

// A stored TMU as close to the card's as this counts as the card's value.
constexpr double kTmuTolerance = 0.05;

struct KnownLetters {
  std::string_view letters;
  MotionKind kind;
};

// The letters motion codes begin with; a code's kind comes from its whole run of leading letters.
constexpr KnownLetters kKnownLetters[] = {
    {"R", MotionKind::kReach},    {"MR", MotionKind::kReach},   {"M", MotionKind::kMove},
    {"G", MotionKind::kGrasp},    {"P", MotionKind::kPosition}, {"RL", MotionKind::kRelease},
    {"AP", MotionKind::kOther},   {"APA", MotionKind::kOther},  {"APB", MotionKind::kOther},
    {"T", MotionKind::kOther},    {"C", MotionKind::kOther},    {"D", MotionKind::kOther},
    {"EF", MotionKind::kOther},   {"ET", MotionKind::kOther},   {"FM", MotionKind::kOther},
    {"FMP", MotionKind::kOther},  {"LM", MotionKind::kOther},   {"SS", MotionKind::kOther},
    {"TB", MotionKind::kOther},   {"TBC", MotionKind::kOther},  {"B", MotionKind::kOther},
    {"AB", MotionKind::kOther},   {"S", MotionKind::kOther},    {"AS", MotionKind::kOther},
    {"KOK", MotionKind::kOther},  {"AKOK", MotionKind::kOther}, {"KBK", MotionKind::kOther},
    {"AKBK", MotionKind::kOther}, {"SIT", MotionKind::kOther},  {"STD", MotionKind::kOther},
    {"W", MotionKind::kOther},    {"WFT", MotionKind::kOther},  {"WP", MotionKind::kOther},
};

std::string shown(float value) {
  return frontend::single_cell(value).text;
}

std::string shown(double value) {
  return frontend::computed_cell(value).text;
}

// One hand's fields of a line, its symbol as UTF-8 with blanks trimmed.
struct HandFields {
  Hand hand;
  std::string symbol;
  float tmu;
  int16_t frequency;

  bool has_tmu() const { return tmu != 0; }
};

HandFields hand_fields(const ChartLine& line, Hand hand) {
  const bool left = hand == Hand::kLeft;
  std::string symbol = stored_text(left ? line.left_motion : line.right_motion);
  symbol.erase(0, symbol.find_first_not_of(' '));
  return {hand, symbol, left ? line.left_tmu : line.right_tmu,
          left ? line.left_frequency : line.right_frequency};
}

// The shortest decimals of the stored single and the card's value, compared as the decimals
// they are, so that 10.55 against 10.6 counts as 0.05 apart.
bool differs_from_card(float stored, double card) {
  if (!std::isfinite(stored)) return true;
  const double stored_decimal = frontend::read_decimal(shown(stored), '.').value_or(stored);
  const double slack = 1e-9 * std::max({1.0, std::fabs(stored_decimal), std::fabs(card)});
  return std::fabs(stored_decimal - card) >= kTmuTolerance - slack;
}

// Findings are collected element by element; the element's letter goes with each.
class Checker {
 public:
  explicit Checker(const MotionCard* card) : card_(card) {}

  void take(const StoredLine& stored) {
    if (totals_.closes_segment(stored.line)) finish_element();
    totals_.add_line(stored.line, 0);  // only the segment boundaries are wanted here
    if (first_record_ == 0) first_record_ = stored.record;
    record_ = stored.record;
    const HandFields hands[] = {hand_fields(stored.line, Hand::kLeft),
                                hand_fields(stored.line, Hand::kRight)};
    for (const HandFields& hand : hands) check_hand_values(stored.line, hand);
    check_frequencies(hands[0], hands[1]);
    if (!is_heading(stored.line)) take_motion_line(hands[0], hands[1]);
  }

  std::vector<Finding> finish() {
    if (first_record_ != 0) finish_element();
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.record < b.record; });
    return std::move(findings_);
  }

 private:
  struct Motion {
    std::string symbol;
    MotionKind kind;
  };

  void add(CheckRule rule, std::optional<Hand> hand, std::string message, long record = 0) {
    findings_.push_back(
        {record == 0 ? record_ : record, element_letter(element_), hand, rule, std::move(message)});
  }

  void check_hand_values(const ChartLine& line, const HandFields& h) {
    if (!h.symbol.empty() && card_ != nullptr) check_against_card(h);
    const CardCode* listed = card_ != nullptr && !h.symbol.empty() ? card_->find(h.symbol) : nullptr;
    if (!h.symbol.empty() && !h.has_tmu() && listed == nullptr) {
      add(CheckRule::kSymbolWithoutTmu, h.hand,
          h.symbol + " has no TMU" + (is_heading(line) ? " (the line counts as an element heading)" : ""));
    }
    if (h.symbol.empty() && h.has_tmu())
      add(CheckRule::kTmuWithoutSymbol, h.hand, "TMU " + shown(h.tmu) + " has no motion symbol");
    if (h.tmu < 0) add(CheckRule::kNegativeValue, h.hand, "negative TMU " + shown(h.tmu));
    if (h.frequency < 0)
      add(CheckRule::kNegativeValue, h.hand, "negative frequency " + std::to_string(h.frequency));
  }

  void check_against_card(const HandFields& h) {
    const CardCode* code = card_->find(h.symbol);
    if (code == nullptr) {
      add(CheckRule::kNotOnCard, h.hand, h.symbol + " is not on the card");
    } else if (differs_from_card(h.tmu, code->tmu)) {
      add(CheckRule::kTmuDiffers, h.hand,
          "TMU " + shown(h.tmu) + " differs from the card's " + shown(code->tmu) + " for " + h.symbol);
    }
  }

  void check_frequencies(const HandFields& left, const HandFields& right) {
    if (left.has_tmu() != right.has_tmu()) {
      const HandFields& alone = left.has_tmu() ? left : right;
      if (alone.frequency != 1) {
        const std::string tmu = shown(alone.tmu);
        add(CheckRule::kOneHandFrequency, alone.hand,
            "only the " + std::string(hand_name(alone.hand)) + " hand has a TMU, with frequency " +
                std::to_string(alone.frequency) + ": the chart review counts " + tmu +
                " once, the summary sheet " + tmu + " x " + std::to_string(alone.frequency));
      }
      return;
    }
    for (const HandFields* h : {&left, &right}) {
      if (h->has_tmu() && h->frequency == 0) {
        add(CheckRule::kZeroFrequency, h->hand,
            "TMU " + shown(h->tmu) + " with frequency 0: the hand counts nothing");
      }
    }
  }

  void take_motion_line(const HandFields& left, const HandFields& right) {
    for (const HandFields* h : {&left, &right}) {
      if (h->symbol.empty()) continue;
      const MotionKind kind = motion_kind(h->symbol);
      std::optional<Motion>& previous = previous_[static_cast<size_t>(h->hand)];
      if (kind == MotionKind::kGrasp)
        check_sequence(*h, previous, MotionKind::kReach, CheckRule::kGraspWithoutReach, "grasp", "a reach");
      if (kind == MotionKind::kPosition)
        check_sequence(*h, previous, MotionKind::kMove, CheckRule::kPositionWithoutMove, "position",
                       "a move");
      previous = Motion{h->symbol, kind};
    }
    last_motion_line_ = record_;
    last_kinds_ = {motion_kind(left.symbol), motion_kind(right.symbol)};
  }

  void check_sequence(const HandFields& h, const std::optional<Motion>& previous, MotionKind wanted,
                      CheckRule rule, const char* what, const char* wanted_name) {
    if (!previous) {
      add(rule, h.hand, std::string(what) + " " + h.symbol + " is the hand's first motion in the element");
    } else if (previous->kind != wanted && previous->kind != MotionKind::kUnknown) {
      add(rule, h.hand,
          std::string(what) + " " + h.symbol + " follows " + previous->symbol + ", not " + wanted_name);
    }
  }

  void finish_element() {
    if (last_motion_line_ == 0) {
      add(CheckRule::kEmptyElement, std::nullopt, "the element heading is followed by no motion line",
          first_record_);
    } else if (!releases(last_kinds_.first) && !releases(last_kinds_.second)) {
      add(CheckRule::kNoReleaseAtEnd, std::nullopt,
          "the element's last motion line has a release (RL) on neither hand", last_motion_line_);
    }
    ++element_;
    totals_.close_segment();
    first_record_ = 0;
    last_motion_line_ = 0;
    previous_[0].reset();
    previous_[1].reset();
  }

  // A hand whose code no rule knows might release: it is left to the card rules.
  static bool releases(MotionKind kind) {
    return kind == MotionKind::kRelease || kind == MotionKind::kUnknown;
  }

  const MotionCard* card_;
  ChartTotals totals_;
  std::vector<Finding> findings_;
  size_t element_ = 0;
  long record_ = 0;
  long first_record_ = 0;
  long last_motion_line_ = 0;
  std::pair<MotionKind, MotionKind> last_kinds_{MotionKind::kNone, MotionKind::kNone};
  std::optional<Motion> previous_[2];
};

}  // namespace

std::string_view rule_id(CheckRule rule) {
  switch (rule) {
    case CheckRule::kNotOnCard: return "not-on-card";
    case CheckRule::kTmuDiffers: return "tmu-differs";
    case CheckRule::kSymbolWithoutTmu: return "symbol-without-tmu";
    case CheckRule::kTmuWithoutSymbol: return "tmu-without-symbol";
    case CheckRule::kNegativeValue: return "negative-value";
    case CheckRule::kOneHandFrequency: return "one-hand-frequency";
    case CheckRule::kZeroFrequency: return "zero-frequency";
    case CheckRule::kGraspWithoutReach: return "grasp-without-reach";
    case CheckRule::kPositionWithoutMove: return "position-without-move";
    case CheckRule::kNoReleaseAtEnd: return "no-release-at-end";
    case CheckRule::kEmptyElement: return "empty-element";
  }
  return "";
}

std::string_view hand_name(Hand hand) {
  return hand == Hand::kLeft ? "left" : "right";
}

MotionKind motion_kind(std::string_view symbol) {
  const std::string key = card_key(symbol);
  if (key.empty()) return MotionKind::kNone;
  const size_t end =
      std::find_if(key.begin(), key.end(), [](char c) { return c < 'A' || c > 'Z'; }) - key.begin();
  const std::string_view letters = std::string_view(key).substr(0, end);
  const std::string_view rest = std::string_view(key).substr(end);
  for (const KnownLetters& known : kKnownLetters) {
    if (letters != known.letters) continue;
    if (known.kind == MotionKind::kGrasp && rest == "2") return MotionKind::kRegrasp;
    if (known.kind == MotionKind::kGrasp && rest == "5") return MotionKind::kContactGrasp;
    return known.kind;
  }
  return MotionKind::kUnknown;
}

std::vector<Finding> check_chart(const std::vector<StoredLine>& lines, const MotionCard* card) {
  Checker checker(card);
  for (const StoredLine& line : lines) checker.take(line);
  return checker.finish();
}

}  // namespace mtm
