#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "game/stage_grid.h"

namespace game {

// One map of the multi-map file.
struct MapStatus {
  uint16_t sizeX = 0;   // the length of the map's longest line
  uint16_t sizeY = 0;   // the number of its data lines
  uint32_t Offset = 0;  // index in mapData of its first cell
};

// Turns a grid of chip codes into scene nodes: one template per code, laid out on a
// regular grid in the XY plane (a wall seen from the front) or the XZ plane (a floor
// seen from above). Reads grids from a single-map text or a file of several maps.
// State is static so that the game can build boards without holding the component.
class StageConstructer : public ember::Component {
  EMBER_COMPONENT(StageConstructer)

 public:
  static constexpr int PLANE_MODE_XY = 0;
  static constexpr int PLANE_MODE_XZ = 1;
  static constexpr int CHIP_COUNT = 10;
  static constexpr const char* chipTable = " 0123456789";
  // Codes of characters outside the chip table; builds nothing.
  static constexpr int CHIP_INVALID = -2;
  // The largest map: what the board holds (Game::INITIAL_SIZE_X by INITIAL_SIZE_Y).
  // Larger maps are refused, logged: the board cannot show them, and building one of
  // hundreds of cells a side takes minutes.
  static constexpr int MAX_SIZE_X = 10;
  static constexpr int MAX_SIZE_Y = 8;

  // --- fields set in the scene --------------------------------------------------------
  std::vector<std::shared_ptr<ember::NodeTemplate>> ChipTemplate =
      std::vector<std::shared_ptr<ember::NodeTemplate>>(CHIP_COUNT);
  std::shared_ptr<ember::TextAsset> stage1st;
  std::shared_ptr<ember::TextAsset> stageData;
  float GridSizeX = 1.0f;
  float GridSizeY = 1.0f;
  int PlaneMode = PLANE_MODE_XY;

  // --- shared state -----------------------------------------------------------------------
  static inline std::array<std::shared_ptr<ember::NodeTemplate>, CHIP_COUNT> chipTemplate{};
  static inline std::array<std::string, CHIP_COUNT> chipName{};
  static inline float gridSizeX = 1.0f;
  static inline float gridSizeY = 1.0f;
  static inline int planeMode = PLANE_MODE_XY;
  static inline glm::vec3 origin{0.0f};
  static inline StageGrid stage;
  static inline std::vector<MapStatus> mapStatus;
  static inline std::vector<int8_t> mapData;

  void Start() override;

  // The code of one map character: its index in chipTable minus 1, else CHIP_INVALID.
  static int ChipCode(char c);
  // Loads a template into chip idx (none when res holds no template) named nam.
  static void SetChip(int idx, const std::string& res, const std::string& nam);
  // Reads a multi-map text into mapStatus and mapData (replacing what was read before).
  // A map larger than MAX_SIZE_X by MAX_SIZE_Y keeps its number but holds no cells.
  static void ReadData(const ember::TextAsset& stageData);
  static void ReadData(const std::string& resName);
  // The grid of one single-map text: the first line is the bottom row.
  static StageGrid ParseSingleMap(const std::string& text);
  // A fresh grid of map stageNumber; an empty grid (logged) when there is no such map.
  static StageGrid GetStage(int stageNumber);
  static int MapCount() { return static_cast<int>(mapStatus.size()); }

  static void Build(int stageNumber);
  static void Build(StageGrid stageData);
  // A single-map text; nothing (logged) when larger than MAX_SIZE_X by MAX_SIZE_Y.
  static void Build(const ember::TextAsset& stageData);
  // Creates the nodes of stage; nothing (logged) for a grid larger than the board.
  static void Build();

  static void ResetStatics();
};

void RegisterStageConstructer();

}  // namespace game
