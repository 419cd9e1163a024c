// Adds one color to a Favourites file and saves it the way the program does, trying again
// while another copy holds the lock: the copy the tests kill in the middle of its save.
//   favourite_saver <Favourites file> <RRGGBB>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "library/Favourites.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: favourite_saver FILE RRGGBB\n", stderr);
    return 2;
  }
  hueglass::TFavourites favourites(argv[1]);
  std::vector<hueglass::TLoadError> errors;
  const auto palette = favourites.Load(errors);
  const unsigned long rgb = std::stoul(argv[2], nullptr, 16);
  favourites.Add(static_cast<hueglass::TColor>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16)),
                 "");
  for (;;) {
    const hueglass::TSaveResult result = favourites.Save();
    if (result.Kind != hueglass::TSaveKind::skWaiting)
      return result.Kind == hueglass::TSaveKind::skSaved ? 0 : 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
