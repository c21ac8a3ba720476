#include "frontend/platform/pixels/image_tiles.h"

#include <algorithm>

namespace frontend {

Palette standard_palette() {
  return {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
          0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
}

ColourImage run_image(const Screen& screen, int row, ColumnRun run, int cell_width, int cell_height,
                      Letters letters) {
  const int cells = run.last - run.first + 1;
  const int h = screen.cell_height();
  std::vector<TilePixels> tiles;
  for (int column = run.first; column <= run.last; ++column)
    tiles.push_back(tile_pixels(screen, row, column, letters));
  ColourImage image{cells * cell_width, cell_height, {}};
  image.pixels.reserve(static_cast<size_t>(image.width * image.height));
  for (int y = 0; y < cell_height; ++y) {
    const int source_y = y * h / cell_height;
    for (int x = 0; x < image.width; ++x) {
      const TilePixels& tile = tiles[static_cast<size_t>(x / cell_width)];
      const int source_x = (x % cell_width) * kCellWidth / cell_width;
      image.pixels.push_back(tile[static_cast<size_t>(source_y * kCellWidth + source_x)]);
    }
  }
  return image;
}

namespace {

int percent(uint32_t rgb, int shift) {
  return static_cast<int>(((rgb >> shift) & 0xFF) * 100 + 127) / 255;
}

// One sixel character repeated `count` times.
void put_run(std::string& out, char sixel, int count) {
  if (count >= 4) {
    out += '!' + std::to_string(count) + sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

}  // namespace

std::string sixel_image(const ColourImage& image, const Palette& palette) {
  std::string out = "\033P0;1;0q\"1;1;" + std::to_string(image.width) + ";" + std::to_string(image.height);
  bool used[16] = {};
  for (uint8_t p : image.pixels) used[p & 15] = true;
  for (int c = 0; c < 16; ++c) {
    if (!used[c]) continue;
    out += "#" + std::to_string(c) + ";2;" + std::to_string(percent(palette[static_cast<size_t>(c)], 16)) +
           ";" + std::to_string(percent(palette[static_cast<size_t>(c)], 8)) + ";" +
           std::to_string(percent(palette[static_cast<size_t>(c)], 0));
  }
  for (int top = 0; top < image.height; top += 6) {
    bool first_colour = true;
    for (int c = 0; c < 16; ++c) {
      if (!used[c]) continue;
      std::string band;
      bool any = false;
      char previous = 0;
      int count = 0;
      for (int x = 0; x < image.width; ++x) {
        int bits = 0;
        for (int dy = 0; dy < 6 && top + dy < image.height; ++dy) {
          if (image.pixels[static_cast<size_t>((top + dy) * image.width + x)] == c) bits |= 1 << dy;
        }
        any = any || bits != 0;
        const char sixel = static_cast<char>('?' + bits);
        if (sixel == previous) {
          ++count;
        } else {
          if (count > 0) put_run(band, previous, count);
          previous = sixel;
          count = 1;
        }
      }
      if (!any) continue;
      if (previous != '?') put_run(band, previous, count);  // trailing empty sixels are not needed
      if (!first_colour) out += '$';
      out += "#" + std::to_string(c) + band;
      first_colour = false;
    }
    if (top + 6 < image.height) out += '-';
  }
  return out + "\033\\";
}

namespace {

// Standard base64 with padding, as the kitty protocol carries its payload.
std::string base64(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) v |= bytes[i + 2];
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += n > 1 ? kDigits[(v >> 6) & 63] : '=';
    out += n > 2 ? kDigits[v & 63] : '=';
  }
  return out;
}

}  // namespace

std::string kitty_image(const ColourImage& image, const Palette& palette, int id) {
  std::vector<uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (uint8_t p : image.pixels) {
    const uint32_t c = palette[p & 15];
    rgb.push_back(static_cast<uint8_t>(c >> 16));
    rgb.push_back(static_cast<uint8_t>(c >> 8));
    rgb.push_back(static_cast<uint8_t>(c));
  }
  const std::string data = base64(rgb);
  std::string out = "\033_Ga=T,f=24,s=" + std::to_string(image.width) + ",v=" + std::to_string(image.height) +
                    ",c=1,r=1,C=1,q=2,i=" + std::to_string(id) + ",";
  constexpr size_t kChunk = 4096;  // the protocol's largest chunk of payload
  for (size_t at = 0; at < data.size(); at += kChunk) {
    if (at > 0) out += "\033_G";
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
