// A plugin of another build, for the tests of the plugin loader: its stamp names a version
// this program is not.
#include "frontend/plugins/plugin_library.h"

extern "C" const frontend::PluginStamp* mtmstat_test_stale_plugin() {
  static const frontend::PluginStamp stamp{"0.0-stale", sizeof(frontend::PluginStamp)};
  return &stamp;
}
