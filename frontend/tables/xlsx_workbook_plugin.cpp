#include "frontend/tables/xlsx_workbook_plugin.h"

namespace frontend {

const XlsxWorkbookPlugin& xlsx_workbook_plugin() {
  static const XlsxWorkbookPlugin& plugin =
      load_plugin_table<XlsxWorkbookPlugin>("xlsx-workbook", "mtmstat_xlsx_workbook_plugin");
  return plugin;
}

}  // namespace frontend
