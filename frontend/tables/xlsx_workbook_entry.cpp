// The entry of the plugin xlsx-workbook.so: the table of the workbook functions it carries.
#include "frontend/tables/xlsx_workbook_plugin.h"

extern "C" const frontend::PluginStamp* mtmstat_xlsx_workbook_plugin() {
  static const frontend::XlsxWorkbookPlugin table{
      {frontend::kPluginBuild, sizeof(frontend::XlsxWorkbookPlugin)},
      &frontend::write_xlsx,
      &frontend::read_xlsx_sheets};
  return &table;
}
