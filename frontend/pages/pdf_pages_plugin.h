#pragma once
// The PDF pages as a plugin (pdf-pages.so): cairo, fontconfig and the libraries under them
// are loaded when a command first makes a PDF, never by the text output or other commands.

#include "frontend/pages/pdf_pages.h"
#include "frontend/plugins/plugin_library.h"

namespace frontend {

/// The functions of pdf_pages the plugin carries.
struct PdfPagesPlugin : PluginStamp {
  decltype(&frontend::pdf_of_pages) pdf_of_pages;
};

/// The plugin, loaded on the first call. Throws PdfError when it cannot be loaded.
const PdfPagesPlugin& pdf_pages_plugin();

}  // namespace frontend

/// The plugin's entry (defined in the plugin only).
extern "C" const frontend::PluginStamp* mtmstat_pdf_pages_plugin();
