// The entry of the plugin pdf-pages.so: the table of the PDF functions it carries.
#include "frontend/pages/pdf_pages_plugin.h"

extern "C" const frontend::PluginStamp* mtmstat_pdf_pages_plugin() {
  static const frontend::PdfPagesPlugin table{{frontend::kPluginBuild, sizeof(frontend::PdfPagesPlugin)},
                                              &frontend::pdf_of_pages,
                                              &frontend::drawn_sheets,
                                              &frontend::form_sheet,
                                              &frontend::pdf_sheet_document};
  return &table;
}
