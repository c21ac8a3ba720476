#pragma once
// The sheet a PDF is printed on: A4 or US Letter, chosen by --paper or taken from the
// system's setting as libpaper keeps it on Debian: the PAPERSIZE variable when it is set
// and not empty, else the first word of the papersize file (lines from '#' on are
// comments). Names are matched in any letter case. A system size this program does not
// make falls back to the nearer one it does: another ISO A or B size (a3, a5, b5, ...)
// gives A4, any other name (legal, executive, ...) or no setting at all gives Letter.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/command_line/command_line.h"

namespace frontend {

enum class PaperSize { kLetter, kA4 };

/// A sheet's width and height in PDF points (1/72 inch).
struct SheetSize {
  double width;
  double height;
};

/// The sheet of a paper size (defined here, so that the PDF plugin needs nothing else of
/// the paper sizes).
constexpr SheetSize sheet_size(PaperSize paper) {
  constexpr double kPointsPerMillimetre = 72 / 25.4;
  if (paper == PaperSize::kA4) return {210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre};
  return {8.5 * 72, 11 * 72};
}

/// What the system says about its paper, each part as found: the PAPERSIZE variable and
/// the text of the papersize file.
struct SystemPaper {
  std::optional<std::string> variable;
  std::optional<std::string> file_text;
};

/// The paper a name stands for ("a4" or "letter", any case); none for another name.
std::optional<PaperSize> paper_size_named(std::string_view name);

/// The system's paper, by the rules above.
PaperSize system_paper_size(const SystemPaper& system);

/// The option that chooses the paper; a command lists it among its options.
inline constexpr CommandOption kPaperOption = {
    "paper", 0, "a4|letter",
    "the PDF's sheet size (default: the system's, from PAPERSIZE or the papersize file)"};

/// The paper --paper names, or the system's when the option is not given. Throws
/// UsageError for another name.
PaperSize chosen_paper_size(const ParsedArguments& args, const SystemPaper& system);

}  // namespace frontend
