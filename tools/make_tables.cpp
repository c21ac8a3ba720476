// Writes the distribution tables Z.HLP, T.HLP and CHIS.HLP into the directory given as the
// only argument (normally share/ of the source tree):
//   ninja -C build make_tables && build/bin/make_tables share
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/distribution_table_text.h"

namespace {

bool write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_tables DIRECTORY\n";
    return 2;
  }
  const std::string dir = argv[1];
  try {
    if (!write(dir + "/Z.HLP", tables::z_table_text()) || !write(dir + "/T.HLP", tables::t_table_text()) ||
        !write(dir + "/CHIS.HLP", tables::chi_square_table_text())) {
      std::cerr << "make_tables: cannot write into " << dir << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "make_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
