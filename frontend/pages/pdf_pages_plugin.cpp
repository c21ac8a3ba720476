#include "frontend/pages/pdf_pages_plugin.h"

namespace frontend {

const PdfPagesPlugin& pdf_pages_plugin() {
  static const PdfPagesPlugin& plugin = []() -> const PdfPagesPlugin& {
    try {
      return load_plugin_table<PdfPagesPlugin>("pdf-pages", "mtmstat_pdf_pages_plugin");
    } catch (const PluginError& error) {
      throw PdfError(error.what());
    }
  }();
  return plugin;
}

}  // namespace frontend
