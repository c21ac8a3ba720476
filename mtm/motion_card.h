#pragma once
// A motion-code data card the analyst keeps: a CSV file whose header row is
// code,tmu,description (further columns ignored), one row per motion code with its TMU for
// a frequency of 1; lines beginning with '#' are comments, blank rows are skipped. Commas
// with decimal points, or semicolons with decimal commas, as the header row shows. Codes
// are matched after trimming blanks and without regard to case. A card with any fault is
// not used at all; every fault is named with its file, line and column.
//
// The card used is the one named on the command line, else the file the variable
// MTMSTAT_CARD names, else $XDG_CONFIG_HOME/mtmstat/card.csv (~/.config/mtmstat/card.csv
// when XDG_CONFIG_HOME is unset, empty or not absolute) when that file exists, else none.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mtm {

inline constexpr const char* kCardVariable = "MTMSTAT_CARD";

struct CardCode {
  std::string code;  ///< as written on the card, blanks trimmed
  double tmu = 0;
  /// The TMU as a typed answer stores it: the card's decimal text rounded once to single.
  float single_tmu = 0;
  std::string description;
  long line = 0;  ///< where the row begins in the card file
};

class MotionCard {
 public:
  /// The row of `code`, or nullptr when the card does not list it.
  const CardCode* find(std::string_view code) const;
  size_t size() const { return codes_.size(); }
  /// Adds a row; false (and nothing added) when its code is listed already.
  bool add(CardCode code);

 private:
  std::map<std::string, CardCode, std::less<>> codes_;  // by card_key
};

/// A motion code as cards and charts are matched by: blanks trimmed, ASCII letters in capitals.
std::string card_key(std::string_view code);

/// A card that cannot be used. what(): every fault, one a line ("FILE:LINE:COLUMN: message"),
/// or the file and why it could not be read.
class CardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The card in `text`, read from the file `file` (the name its messages give). Throws
/// CardError naming every fault found.
MotionCard read_card(std::string_view text, const std::string& file);

/// What finding a card needs of the system.
class CardSystem {
 public:
  virtual ~CardSystem() = default;
  /// An environment variable's value; nullopt when it is not set.
  virtual std::optional<std::string> variable(const std::string& name) const = 0;
  /// The whole file at `path`; nullopt when nothing is there. Throws CardError (naming the
  /// file and the reason) for anything else that cannot be read: a directory, a device,
  /// a file without read permission.
  virtual std::optional<std::string> read_file(const std::string& path) const = 0;
};

/// Where the card comes from: the path and whether it was asked for (by the command line or
/// the variable: then a missing file is an error) or is only the usual place.
struct CardPlace {
  std::string path;
  bool asked_for = false;
};

/// The place to look for the card; `option` is the command line's card file, if any.
/// nullopt when neither the variables nor HOME give one.
std::optional<CardPlace> card_place(const std::optional<std::string>& option, const CardSystem& system);

/// The card to use, or nullopt when there is none. Throws CardError when a card asked for
/// is missing, when the card cannot be read, or when it has any fault.
std::optional<MotionCard> find_card(const std::optional<std::string>& option, const CardSystem& system);

}  // namespace mtm
