#pragma once
// The PDF pages and drawn sheets as a plugin (pdf-pages.so): cairo, fontconfig and the
// libraries under them are loaded when a command first makes a PDF, SVG or PNG, never by
// the text output or other commands. The drawers of the sheets run on the program's side,
// on the plugin's canvas.

#include "frontend/pages/drawn_sheets.h"
#include "frontend/pages/pdf_pages.h"
#include "frontend/plugins/plugin_library.h"

namespace frontend {

/// The functions of pdf_pages and drawn_sheets the plugin carries.
struct PdfPagesPlugin : PluginStamp {
  decltype(&frontend::pdf_of_pages) pdf_of_pages;
  decltype(&frontend::drawn_sheets) drawn_sheets;
  decltype(&frontend::form_sheet) form_sheet;
  decltype(&frontend::pdf_sheet_document) pdf_sheet_document;
};

/// The plugin, loaded on the first call. Throws PdfError when it cannot be loaded.
const PdfPagesPlugin& pdf_pages_plugin();

}  // namespace frontend

/// The plugin's entry (defined in the plugin only).
extern "C" const frontend::PluginStamp* mtmstat_pdf_pages_plugin();
