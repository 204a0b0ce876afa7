// Fuzz target: the suspended board's text. Whatever the text, a full 10 x 8 board of
// known kinds or empty cells, which encodes to 80 characters and decodes back the same.
#include "game/block_kind.h"
#include "game/game_records.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzSuspendBoard(const uint8_t* data, size_t size) {
  namespace r = game::records;
  int bad = 0;
  game::StageGrid g = r::DecodeBoard(ember::fuzz::Text(data, size), &bad);
  if (g.SizeX() != r::BOARD_X || g.SizeY() != r::BOARD_Y) ember::fuzz::Fail("not a full board");
  for (int y = 0; y < g.SizeY(); ++y)
    for (int x = 0; x < g.SizeX(); ++x)
      if (g(x, y) < game::TYPE_NONE || g(x, y) >= game::TYPE_MAX) ember::fuzz::Fail("an unknown kind");
  if (bad < 0 || bad > g.Count()) ember::fuzz::Fail("a count of bad cells beyond the board");
  std::string text = r::EncodeBoard(g);
  if (text.size() != static_cast<size_t>(g.Count())) ember::fuzz::Fail("not one character a cell");
  int again = 0;
  if (!(r::DecodeBoard(text, &again) == g) || again != 0) ember::fuzz::Fail("no round trip");
  return 0;
}

EMBERFALL_FUZZ_TARGET(suspend_board, FuzzSuspendBoard)
