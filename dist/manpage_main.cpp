// Writes the man page made from the command-line table (game/options.h) to argv[1].
#include <cstdio>
#include <fstream>

#include "game/options.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << game::ManPage();
  return out.good() ? 0 : 1;
}
