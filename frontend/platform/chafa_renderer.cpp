#include "frontend/platform/chafa_renderer.h"

#include <chafa.h>

namespace frontend {

namespace {

// The symbols tried outside the Linux console; wide and ambiguous-width ones are left out.
constexpr int kWideSymbolTags = CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_BLOCK |
                                CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_SEXTANT |
                                CHAFA_SYMBOL_TAG_WEDGE | CHAFA_SYMBOL_TAG_BORDER | CHAFA_SYMBOL_TAG_DIAGONAL;
constexpr int kAsciiSymbolTags = CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_ASCII;
constexpr uint32_t kMaskOn = 0xFFFFFF;

}  // namespace

struct SymbolPicker::Chafa {
  ChafaSymbolMap* map = nullptr;
  ChafaCanvasConfig* config = nullptr;
  ChafaCanvas* canvas = nullptr;
};

SymbolPicker::SymbolPicker(bool ascii_only) : chafa_(std::make_unique<Chafa>()) {
  chafa_set_n_threads(1);  // one cell at a time: threads cost more than they give
  chafa_->map = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(chafa_->map, static_cast<ChafaSymbolTags>(ascii_only ? kAsciiSymbolTags : kWideSymbolTags));
  chafa_symbol_map_remove_by_tags(chafa_->map, CHAFA_SYMBOL_TAG_BAD);
  chafa_->config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(chafa_->config, 1, 1);
  chafa_canvas_config_set_canvas_mode(chafa_->config, CHAFA_CANVAS_MODE_FGBG_BGFG);
  chafa_canvas_config_set_symbol_map(chafa_->config, chafa_->map);
  chafa_canvas_config_set_fg_color(chafa_->config, kMaskOn);
  chafa_canvas_config_set_bg_color(chafa_->config, 0x000000);
  chafa_canvas_config_set_work_factor(chafa_->config, 0.5f);
  chafa_canvas_config_set_preprocessing_enabled(chafa_->config, FALSE);
  chafa_canvas_config_set_dither_mode(chafa_->config, CHAFA_DITHER_MODE_NONE);
  chafa_->canvas = chafa_canvas_new(chafa_->config);
}

SymbolPicker::~SymbolPicker() {
  chafa_canvas_unref(chafa_->canvas);
  chafa_canvas_config_unref(chafa_->config);
  chafa_symbol_map_unref(chafa_->map);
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
  chafa_canvas_draw_all_pixels(chafa_->canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, &rgba[0][0][0], kCellWidth,
                               cell_height, kCellWidth * 4);
  gint fg = 0;
  gint bg = 0;
  chafa_canvas_get_colors_at(chafa_->canvas, 0, 0, &fg, &bg);
  const Symbol symbol{static_cast<char32_t>(chafa_canvas_get_char_at(chafa_->canvas, 0, 0)),
                      static_cast<uint32_t>(bg) == kMaskOn};
  known_.emplace(mask, symbol);
  return symbol;
}

uint32_t pc_colour_rgb(int colour) {
  static constexpr uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kPalette[colour & 15];
}

std::vector<uint8_t> run_rgb(const Screen& screen, int row, ColumnRun run, int cell_width, int cell_height_px) {
  const int cells = run.last - run.first + 1;
  const int h = screen.cell_height();
  std::vector<uint8_t> rgb(static_cast<size_t>(cells * cell_width * cell_height_px * 3));
  size_t i = 0;
  for (int y = 0; y < cell_height_px; ++y) {
    const int source_y = (row - 1) * h + y * h / cell_height_px;
    for (int x = 0; x < cells * cell_width; ++x) {
      const int source_x = (run.first - 1) * kCellWidth + x * kCellWidth / cell_width;
      const uint32_t c = pc_colour_rgb(screen.shown_colour(screen.pixel(source_x, source_y)));
      rgb[i++] = static_cast<uint8_t>(c >> 16);
      rgb[i++] = static_cast<uint8_t>(c >> 8);
      rgb[i++] = static_cast<uint8_t>(c);
    }
  }
  return rgb;
}

std::string sixel_tiles(const Screen& screen, int row, ColumnRun run, int cell_width, int cell_height_px) {
  const int cells = run.last - run.first + 1;
  const std::vector<uint8_t> rgb = run_rgb(screen, row, run, cell_width, cell_height_px);
  ChafaTermInfo* info = chafa_term_info_new();
  chafa_term_info_set_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS, "\033P%1;%2;%3q", nullptr);
  chafa_term_info_set_seq(info, CHAFA_TERM_SEQ_END_SIXELS, "\033\\", nullptr);
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height_px);
  chafa_canvas_config_set_geometry(config, cells, 1);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), cells * cell_width, cell_height_px,
                               cells * cell_width * 3);
  GString* printed = chafa_canvas_print(canvas, info);
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_term_info_unref(info);
  return out;
}

std::string kitty_tile(const Screen& screen, int row, int column, int id) {
  const std::vector<uint8_t> rgb = run_rgb(screen, row, {column, column}, kCellWidth, screen.cell_height());
  gchar* encoded = g_base64_encode(rgb.data(), rgb.size());
  const std::string data(encoded);
  g_free(encoded);
  std::string out = "\033_Ga=T,f=24,s=" + std::to_string(kCellWidth) + ",v=" + std::to_string(screen.cell_height()) +
                    ",c=1,r=1,C=1,q=2,i=" + std::to_string(id);
  constexpr size_t kChunk = 4096;  // the protocol's largest chunk of payload
  for (size_t at = 0; at < data.size(); at += kChunk) {
    if (at > 0) out += "\033_G";
    out += at > 0 ? "" : ",";
    out += at + kChunk < data.size() ? "m=1;" : "m=0;";
    out += data.substr(at, kChunk);
    out += "\033\\";
  }
  return out;
}

std::string kitty_delete(int id) {
  return "\033_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\033\\";
}

std::string kitty_delete_all() {
  return "\033_Ga=d,d=A,q=2\033\\";
}

}  // namespace frontend
