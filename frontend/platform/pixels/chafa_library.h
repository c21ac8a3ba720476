#pragma once
// libchafa, loaded the first time a drawing needs it: a program that never draws (display
// codes 0 and 2) never loads it, nor the GLib under it, and starts as fast as without it.
// Only the functions this program uses are looked up.

#include <chafa.h>

namespace frontend {

struct ChafaLibrary {
  decltype(&chafa_set_n_threads) set_n_threads;
  decltype(&chafa_symbol_map_new) symbol_map_new;
  decltype(&chafa_symbol_map_add_by_tags) symbol_map_add_by_tags;
  decltype(&chafa_symbol_map_remove_by_tags) symbol_map_remove_by_tags;
  decltype(&chafa_symbol_map_unref) symbol_map_unref;
  decltype(&chafa_canvas_config_new) canvas_config_new;
  decltype(&chafa_canvas_config_set_geometry) canvas_config_set_geometry;
  decltype(&chafa_canvas_config_set_canvas_mode) canvas_config_set_canvas_mode;
  decltype(&chafa_canvas_config_set_symbol_map) canvas_config_set_symbol_map;
  decltype(&chafa_canvas_config_set_fg_color) canvas_config_set_fg_color;
  decltype(&chafa_canvas_config_set_bg_color) canvas_config_set_bg_color;
  decltype(&chafa_canvas_config_set_work_factor) canvas_config_set_work_factor;
  decltype(&chafa_canvas_config_set_preprocessing_enabled) canvas_config_set_preprocessing_enabled;
  decltype(&chafa_canvas_config_set_dither_mode) canvas_config_set_dither_mode;
  decltype(&chafa_canvas_config_unref) canvas_config_unref;
  decltype(&chafa_canvas_new) canvas_new;
  decltype(&chafa_canvas_unref) canvas_unref;
  decltype(&chafa_canvas_draw_all_pixels) canvas_draw_all_pixels;
  decltype(&chafa_canvas_get_colors_at) canvas_get_colors_at;
  decltype(&chafa_canvas_get_char_at) canvas_get_char_at;
  decltype(&chafa_term_db_get_default) term_db_get_default;
  decltype(&chafa_term_db_detect) term_db_detect;
  decltype(&chafa_term_info_have_seq) term_info_have_seq;
  decltype(&chafa_term_info_unref) term_info_unref;
};

/// The library, loaded on the first call; nullptr when it cannot be loaded (then drawings
/// go out as quadrant blocks and the terminal database is not consulted).
const ChafaLibrary* chafa_library();

}  // namespace frontend
