#include "frontend/platform/pixels/chafa_library.h"

#include <dlfcn.h>

namespace frontend {

namespace {

// The run-time name of the library the build was made against.
constexpr const char* kChafaSoname = "libchafa.so.0";

template <typename Function>
bool look_up(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(::dlsym(handle, name));
  return out != nullptr;
}

const ChafaLibrary* load() {
  void* handle = ::dlopen(kChafaSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  static ChafaLibrary library;
  ChafaLibrary& c = library;
  const bool all = look_up(handle, "chafa_set_n_threads", c.set_n_threads) &&
                   look_up(handle, "chafa_symbol_map_new", c.symbol_map_new) &&
                   look_up(handle, "chafa_symbol_map_add_by_tags", c.symbol_map_add_by_tags) &&
                   look_up(handle, "chafa_symbol_map_remove_by_tags", c.symbol_map_remove_by_tags) &&
                   look_up(handle, "chafa_symbol_map_unref", c.symbol_map_unref) &&
                   look_up(handle, "chafa_canvas_config_new", c.canvas_config_new) &&
                   look_up(handle, "chafa_canvas_config_set_geometry", c.canvas_config_set_geometry) &&
                   look_up(handle, "chafa_canvas_config_set_canvas_mode", c.canvas_config_set_canvas_mode) &&
                   look_up(handle, "chafa_canvas_config_set_symbol_map", c.canvas_config_set_symbol_map) &&
                   look_up(handle, "chafa_canvas_config_set_fg_color", c.canvas_config_set_fg_color) &&
                   look_up(handle, "chafa_canvas_config_set_bg_color", c.canvas_config_set_bg_color) &&
                   look_up(handle, "chafa_canvas_config_set_work_factor", c.canvas_config_set_work_factor) &&
                   look_up(handle, "chafa_canvas_config_set_preprocessing_enabled",
                           c.canvas_config_set_preprocessing_enabled) &&
                   look_up(handle, "chafa_canvas_config_set_dither_mode", c.canvas_config_set_dither_mode) &&
                   look_up(handle, "chafa_canvas_config_unref", c.canvas_config_unref) &&
                   look_up(handle, "chafa_canvas_new", c.canvas_new) &&
                   look_up(handle, "chafa_canvas_unref", c.canvas_unref) &&
                   look_up(handle, "chafa_canvas_draw_all_pixels", c.canvas_draw_all_pixels) &&
                   look_up(handle, "chafa_canvas_get_colors_at", c.canvas_get_colors_at) &&
                   look_up(handle, "chafa_canvas_get_char_at", c.canvas_get_char_at) &&
                   look_up(handle, "chafa_term_db_get_default", c.term_db_get_default) &&
                   look_up(handle, "chafa_term_db_detect", c.term_db_detect) &&
                   look_up(handle, "chafa_term_info_have_seq", c.term_info_have_seq) &&
                   look_up(handle, "chafa_term_info_unref", c.term_info_unref);
  return all ? &library : nullptr;  // the handle stays open for the whole run
}

}  // namespace

const ChafaLibrary* chafa_library() {
  static const ChafaLibrary* const library = load();
  return library;
}

}  // namespace frontend
