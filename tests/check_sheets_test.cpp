// The findings where the work goes: the sheet Checks and the report's page (long messages
// broken at blanks under the printer's width, symbols in the PC character set).
#include "mtm/check_sheets.h"

#include <gtest/gtest.h>

#include "frontend/testing/memory_printer_port.h"

namespace mtm {
namespace {

const std::vector<Finding> kFindings = {
    {3, "A", Hand::kLeft, CheckRule::kNotOnCard, "\xC3\x84P is not on the card"},
    {12, "AB", std::nullopt, CheckRule::kNoReleaseAtEnd,
     "the element's last motion line has a release (RL) on neither hand, and this message goes on well "
     "past the width of one printed line"},
};

TEST(CheckSheets, TableHasCheckFieldsAndAnEmptyHandForNone) {
  const frontend::Table table = checks_table(kFindings);
  EXPECT_EQ(table.name, "Checks");
  EXPECT_EQ(table.header, (std::vector<std::string>{"record", "element", "hand", "rule", "message"}));
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0][0].text, "3");
  EXPECT_EQ(table.rows[0][0].kind, frontend::TableCell::Kind::kNumber);
  EXPECT_EQ(table.rows[0][2].text, "left");
  EXPECT_EQ(table.rows[0][4].text, "\xC3\x84P is not on the card");
  EXPECT_EQ(table.rows[1][2].kind, frontend::TableCell::Kind::kEmpty);
  EXPECT_EQ(table.rows[1][3].text, "no-release-at-end");
}

TEST(CheckSheets, PageOfFindingsAndOfNone) {
  frontend::MemoryPrinterPort port;
  frontend::Printer printer(port);
  print_checks_page(printer, "P1", kFindings, std::string("card.csv"));
  EXPECT_EQ(port.bytes(),
            "\r\n"
            "             CHECKS OF THE MTM ELEMENT ANALYSIS FOR PROJECT: P1\r\n"
            "             DATA CARD: card.csv\r\n"
            "\r\n"
            "RECORD  ELEMENT HAND   RULE\r\n"
            "     3  A       left   not-on-card\r\n"
            "        \x8EP is not on the card\r\n"
            "    12  AB      -      no-release-at-end\r\n"
            "        the element's last motion line has a release (RL) on neither hand, and\r\n"
            "        this message goes on well past the width of one printed line\r\n");
  frontend::MemoryPrinterPort empty;
  frontend::Printer none(empty);
  print_checks_page(none, "P1", {}, std::nullopt);
  EXPECT_NE(empty.bytes().find("NO DATA CARD: THE CARD RULES ARE NOT RUN\r\n\r\nNO FINDINGS\r\n"),
            std::string::npos)
      << empty.bytes();
}

}  // namespace
}  // namespace mtm
