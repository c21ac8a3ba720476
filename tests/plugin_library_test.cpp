// The plugin loader: a plugin is found beside the program, and a missing one, one without
// its entry, or one of another build or table size is refused with the file and the reason.
#include "frontend/plugins/plugin_library.h"

#include <gtest/gtest.h>

#include "frontend/pages/pdf_pages_plugin.h"
#include "frontend/tables/xlsx_workbook_plugin.h"

namespace {

using frontend::load_plugin;
using frontend::plugin_path;

TEST(PluginLibrary, PluginsAreBesideTheProgramsPrivateFiles) {
  const std::string path = plugin_path("pdf-pages");
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(path.find(".."), std::string::npos) << path;
  EXPECT_TRUE(path.ends_with("/libexec/mtmstat/pdf-pages.so")) << path;
}

TEST(PluginLibrary, RefusesWhatItCannotUse) {
  struct Case {
    const char* plugin;
    const char* entry;
    size_t table_size;
    std::string message;
  };
  const std::string build(frontend::kPluginBuild);
  const Case cases[] = {
      {"no-such-plugin", "mtmstat_no_such_plugin", sizeof(frontend::PluginStamp),
       "cannot load " + plugin_path("no-such-plugin") + ": cannot open shared object file"},
      {"pdf-pages", "mtmstat_no_such_plugin", sizeof(frontend::PdfPagesPlugin),
       plugin_path("pdf-pages") + ": no entry mtmstat_no_such_plugin: "},
      {"test-stale-plugin", "mtmstat_test_stale_plugin", sizeof(frontend::PluginStamp),
       plugin_path("test-stale-plugin") + ": of build 0.0-stale, not of this program's " + build},
      {"pdf-pages", "mtmstat_pdf_pages_plugin", sizeof(frontend::PluginStamp),
       plugin_path("pdf-pages") + ": of build " + build + ", not of this program's " + build},
  };
  for (const Case& c : cases) {
    try {
      load_plugin(c.plugin, c.entry, c.table_size);
      ADD_FAILURE() << c.plugin << " " << c.entry << " was loaded";
    } catch (const frontend::PluginError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

TEST(PluginLibrary, EachPluginIsLoadedOnceAndWorks) {
  const frontend::PdfPagesPlugin& pdf = frontend::pdf_pages_plugin();
  EXPECT_EQ(&pdf, &frontend::pdf_pages_plugin());
  EXPECT_EQ(pdf.pdf_of_pages({}, {"title", "creator"}, frontend::PaperSize::kLetter).rfind("%PDF-", 0), 0u);
  const frontend::XlsxWorkbookPlugin& xlsx = frontend::xlsx_workbook_plugin();
  EXPECT_EQ(&xlsx, &frontend::xlsx_workbook_plugin());
  EXPECT_NE(xlsx.write_xlsx, nullptr);
}

}  // namespace
