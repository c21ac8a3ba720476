#include "mtm/motion_card.h"

#include <algorithm>

#include "frontend/console/answers.h"
#include "frontend/tables/csv_reader.h"

namespace mtm {

namespace {

using frontend::CsvField;
using frontend::CsvPosition;
using frontend::CsvRecord;

constexpr const char* kHeader[] = {"code", "tmu", "description"};

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// The faults of one card, each as "FILE:LINE:COLUMN: message".
class Faults {
 public:
  explicit Faults(const std::string& file) : file_(file) {}
  void add(CsvPosition at, const std::string& message) {
    if (!text_.empty()) text_ += '\n';
    text_ += file_ + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + message;
  }
  void throw_any() const {
    if (!text_.empty()) throw CardError(text_);
  }

 private:
  const std::string& file_;
  std::string text_;
};

bool is_card_header(const CsvRecord& header) {
  if (header.fields.size() < std::size(kHeader)) return false;
  for (size_t k = 0; k < std::size(kHeader); ++k) {
    if (card_key(header.fields[k].text) != card_key(kHeader[k])) return false;
  }
  return true;
}

std::string decimal_hint(char decimal_mark) {
  return decimal_mark == ',' ? " (with semicolons between fields, a decimal comma: 10,5)"
                             : " (a decimal point: 10.5)";
}

// The TMU of a row, or nullopt after adding its fault.
std::optional<double> row_tmu(const CsvRecord& row, const std::string& code, char decimal_mark,
                              Faults& faults) {
  if (row.fields.size() < 2) {
    faults.add(row.fields.back().position, "the row of " + code + " ends before its TMU");
    return std::nullopt;
  }
  const CsvField& field = row.fields[1];
  if (trimmed(field.text).empty()) {
    faults.add(field.position, "no TMU for " + code);
    return std::nullopt;
  }
  const std::optional<double> tmu = frontend::read_decimal(field.text, decimal_mark);
  if (!tmu) {
    faults.add(field.position,
               "the TMU of " + code + " is not a number: '" + field.text + "'" + decimal_hint(decimal_mark));
  } else if (*tmu < 0) {
    faults.add(field.position, "the TMU of " + code + " is negative: " + std::string(trimmed(field.text)));
    return std::nullopt;
  }
  return tmu;
}

// A TMU field's text (a number read_decimal accepts) rounded once to single, as the same
// number typed at a TMU prompt is: the decimal mark made a point, then read as an answer.
float single_of(std::string_view text, char decimal_mark) {
  std::string answer(trimmed(text));
  std::replace(answer.begin(), answer.end(), decimal_mark, '.');
  return frontend::numeric_answer(answer);
}

void add_row(MotionCard& card, const CsvRecord& row, char decimal_mark, Faults& faults) {
  const CsvField& code_field = row.fields[0];
  const std::string code(trimmed(code_field.text));
  if (code.empty()) {
    faults.add(code_field.position, "a row without a code");
    return;
  }
  const std::optional<double> tmu = row_tmu(row, code, decimal_mark, faults);
  if (const CardCode* earlier = card.find(code)) {
    faults.add(code_field.position,
               "the code " + code + " is listed already, on line " + std::to_string(earlier->line));
    return;
  }
  if (!tmu) return;
  const std::string description = row.fields.size() > 2 ? std::string(trimmed(row.fields[2].text)) : "";
  card.add({code, *tmu, single_of(row.fields[1].text, decimal_mark), description, row.line});
}

}  // namespace

const CardCode* MotionCard::find(std::string_view code) const {
  const auto found = codes_.find(card_key(code));
  return found == codes_.end() ? nullptr : &found->second;
}

bool MotionCard::add(CardCode code) {
  std::string key = card_key(code.code);
  return codes_.emplace(std::move(key), std::move(code)).second;
}

std::string card_key(std::string_view code) {
  std::string key(trimmed(code));
  std::transform(key.begin(), key.end(), key.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return key;
}

MotionCard read_card(std::string_view text, const std::string& file) {
  Faults faults(file);
  frontend::CsvDocument document;
  try {
    document = frontend::read_csv(text, {.comment_lines = true});
  } catch (const frontend::CsvSyntaxError& error) {
    faults.add(error.position(), error.reason());
    faults.throw_any();
  }
  if (document.records.empty()) {
    faults.add({}, "no header row (code,tmu,description)");
    faults.throw_any();
  }
  const CsvRecord& header = document.records.front();
  if (!is_card_header(header)) {
    faults.add(header.fields.front().position, "the header row is not code,tmu,description");
    faults.throw_any();
  }
  MotionCard card;
  for (size_t r = 1; r < document.records.size(); ++r) {
    if (!document.records[r].is_blank()) add_row(card, document.records[r], document.decimal_mark, faults);
  }
  faults.throw_any();
  return card;
}

std::optional<CardPlace> card_place(const std::optional<std::string>& option, const CardSystem& system) {
  if (option) return CardPlace{*option, true};
  const std::optional<std::string> named = system.variable(kCardVariable);
  if (named && !named->empty()) return CardPlace{*named, true};
  const std::optional<std::string> config = system.variable("XDG_CONFIG_HOME");
  if (config && config->starts_with('/')) return CardPlace{*config + "/mtmstat/card.csv", false};
  const std::optional<std::string> home = system.variable("HOME");
  if (home && !home->empty()) return CardPlace{*home + "/.config/mtmstat/card.csv", false};
  return std::nullopt;
}

std::optional<MotionCard> find_card(const std::optional<std::string>& option, const CardSystem& system) {
  const std::optional<CardPlace> place = card_place(option, system);
  if (!place) return std::nullopt;
  const std::optional<std::string> text = system.read_file(place->path);
  if (!text) {
    if (place->asked_for) throw CardError(place->path + ": no such card file");
    return std::nullopt;
  }
  return read_card(*text, place->path);
}

}  // namespace mtm
