// Fuzz target: both map formats. First byte even: a multi-map file (".Map" ... ".End"),
// every map of it fetched; odd: a single map built on the board.
#include "engine/core/resources.h"
#include "game/stage_constructer.h"
#include "tests/fuzz/fuzz_support.h"

using game::StageConstructer;

static int FuzzStageMap(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ember::fuzz::EnsureApp();
  StageConstructer::ResetStatics();
  ember::TextAsset asset;
  asset.path = "fuzz";
  asset.text = ember::fuzz::Text(data + 1, size - 1);
  auto fits = [](const game::StageGrid& g) {
    return g.SizeX() <= StageConstructer::MAX_SIZE_X && g.SizeY() <= StageConstructer::MAX_SIZE_Y;
  };
  if (data[0] % 2 == 0) {
    StageConstructer::ReadData(asset);
    if (StageConstructer::mapData.size() >
        static_cast<size_t>(StageConstructer::MapCount()) * StageConstructer::MAX_SIZE_X *
            StageConstructer::MAX_SIZE_Y)
      ember::fuzz::Fail("map data beyond what its maps may hold");
    for (int i = -1; i <= StageConstructer::MapCount(); ++i)
      if (!fits(StageConstructer::GetStage(i))) ember::fuzz::Fail("a map larger than the board");
  } else {
    StageConstructer::Build(asset);
    if (!fits(StageConstructer::stage)) ember::fuzz::Fail("built a map larger than the board");
  }
  return 0;
}

EMBERFALL_FUZZ_TARGET(stage_map, FuzzStageMap)
