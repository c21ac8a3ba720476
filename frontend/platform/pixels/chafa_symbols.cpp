#include "frontend/platform/pixels/chafa_symbols.h"

#include <chafa.h>

#include "frontend/platform/pixels/chafa_library.h"

namespace frontend {

namespace {

// The symbols tried outside the Linux console; wide and ambiguous-width ones are left out,
// and so are the sextants: Debian's usual monospace font (DejaVu Sans Mono) has no glyphs
// for them, so a drawing made of them falls apart into replacement boxes.
constexpr int kWideSymbolTags = CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_HALF |
                                CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_BORDER | CHAFA_SYMBOL_TAG_DIAGONAL;
constexpr int kAsciiSymbolTags = CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_ASCII;
constexpr uint32_t kMaskOn = 0xFFFFFF;

}  // namespace

struct SymbolPicker::Chafa {
  ChafaSymbolMap* map = nullptr;
  ChafaCanvasConfig* config = nullptr;
  ChafaCanvas* canvas = nullptr;
};

SymbolPicker::SymbolPicker(const ChafaLibrary& library, bool ascii_only)
    : library_(library), chafa_(std::make_unique<Chafa>()) {
  library_.set_n_threads(1);  // one cell at a time: threads cost more than they give
  chafa_->map = library_.symbol_map_new();
  library_.symbol_map_add_by_tags(
      chafa_->map, static_cast<ChafaSymbolTags>(ascii_only ? kAsciiSymbolTags : kWideSymbolTags));
  library_.symbol_map_remove_by_tags(chafa_->map, CHAFA_SYMBOL_TAG_BAD);
  chafa_->config = library_.canvas_config_new();
  library_.canvas_config_set_geometry(chafa_->config, 1, 1);
  library_.canvas_config_set_canvas_mode(chafa_->config, CHAFA_CANVAS_MODE_FGBG_BGFG);
  library_.canvas_config_set_symbol_map(chafa_->config, chafa_->map);
  library_.canvas_config_set_fg_color(chafa_->config, kMaskOn);
  library_.canvas_config_set_bg_color(chafa_->config, 0x000000);
  // The full search: a lower work factor takes quadrant corners for full-width strips, so
  // thin edges come out as combs (▖▖▖) instead of half blocks.
  library_.canvas_config_set_work_factor(chafa_->config, 1.0f);
  library_.canvas_config_set_preprocessing_enabled(chafa_->config, FALSE);
  library_.canvas_config_set_dither_mode(chafa_->config, CHAFA_DITHER_MODE_NONE);
  chafa_->canvas = library_.canvas_new(chafa_->config);
}

SymbolPicker::~SymbolPicker() {
  library_.canvas_unref(chafa_->canvas);
  library_.canvas_config_unref(chafa_->config);
  library_.symbol_map_unref(chafa_->map);
}

Symbol SymbolPicker::pick(const TileMask& mask, int cell_height) {
  const auto known = known_.find(mask);
  if (known != known_.end()) return known->second;
  auto on = [&](int x, int y) {
    return x >= 0 && y >= 0 && mask.test(static_cast<size_t>(y * kCellWidth + x));
  };
  uint8_t rgba[kTallestCell][kCellWidth][4];
  for (int y = 0; y < cell_height; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const bool lit = on(x, y) || on(x - 1, y) || on(x, y - 1) || on(x - 1, y - 1);
      const uint8_t v = lit ? 255 : 0;
      rgba[y][x][0] = rgba[y][x][1] = rgba[y][x][2] = v;
      rgba[y][x][3] = 255;
    }
  }
  library_.canvas_draw_all_pixels(chafa_->canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, &rgba[0][0][0], kCellWidth,
                                  cell_height, kCellWidth * 4);
  gint fg = 0;
  gint bg = 0;
  library_.canvas_get_colors_at(chafa_->canvas, 0, 0, &fg, &bg);
  const Symbol symbol{static_cast<char32_t>(library_.canvas_get_char_at(chafa_->canvas, 0, 0)),
                      static_cast<uint32_t>(bg) == kMaskOn};
  known_.emplace(mask, symbol);
  return symbol;
}

}  // namespace frontend
