#pragma once
// Element analysis chart editing, reached from the opening screen of chart entry: retype
// any field of the header or of a chart line (chosen by record number or by browsing), and
// append chart lines after the last one.

#include "mtm/session.h"

namespace mtm {

/// Opens the existing chart below the opening screen and runs the header menu, the
/// record-number screen, the line menu and the adding of lines. Returns to the main menu.
Next run_chart_editing(MtmSession& session);

}  // namespace mtm
