#pragma once
// The xlsx workbook as a plugin (xlsx-workbook.so): libxlsxwriter (for writing), libzip and
// expat (for reading) and the libraries under them are loaded when a command first writes or
// reads a workbook, never for CSV files or other commands.

#include "frontend/plugins/plugin_library.h"
#include "frontend/tables/xlsx_reader.h"
#include "frontend/tables/xlsx_workbook.h"

namespace frontend {

/// The functions of xlsx_workbook and xlsx_reader the plugin carries.
struct XlsxWorkbookPlugin : PluginStamp {
  decltype(&frontend::write_xlsx) write_xlsx;
  decltype(&frontend::read_xlsx_sheets) read_xlsx_sheets;
};

/// The plugin, loaded on the first call. Throws PluginError (a std::runtime_error) when it
/// cannot be loaded.
const XlsxWorkbookPlugin& xlsx_workbook_plugin();

}  // namespace frontend

/// The plugin's entry (defined in the plugin only).
extern "C" const frontend::PluginStamp* mtmstat_xlsx_workbook_plugin();
