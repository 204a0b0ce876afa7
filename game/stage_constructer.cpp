/*
 * Parses text maps into grids of chip codes and creates a node for each cell whose code has a
 * template. Start copies the component's fields into static state, which is what the building code
 * reads, then loads the multi-map file and builds the first map if they are set. ReadData stores
 * the cells of all maps in one flat array, and GetStage copies one map out of it. The Build
 * overloads replace the shared stage and, unless the map is refused, end in the Build without
 * arguments, which only adds nodes and keeps no list of them.
 */
#include "game/stage_constructer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/core/fields.h"
#include "engine/core/node.h"

using namespace ember;

namespace game {

namespace {

// Splits at every LF; a piece after a final LF counts too (it is empty).
template <typename Fn>
void ForEachLine(const std::string& text, Fn&& fn) {
  // Empty text still gives one empty piece. The views point into text, so a callback must copy
  // whatever it keeps, and a CR before the LF stays in the piece.
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      fn(std::string_view(text).substr(start));
      return;
    }
    fn(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
}

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && line.substr(0, prefix.size()) == prefix;
}

}  // namespace

int StageConstructer::ChipCode(char c) {
  // strchr also finds the terminator, so a NUL would otherwise get index 11 and code 10, one past
  // the last chip.
  if (c == '\0') return CHIP_INVALID;
  const char* p = std::strchr(chipTable, c);
  // A space is at index 0 and gives -1, '0' gives 0 and '9' gives 9.
  return p ? static_cast<int>(p - chipTable) - 1 : CHIP_INVALID;
}

void StageConstructer::Start() {
  for (int i = 0; i < CHIP_COUNT; ++i) {
    // A short list leaves the remaining chips without a template, and entries past CHIP_COUNT are
    // ignored.
    chipTemplate[i] = i < static_cast<int>(ChipTemplate.size()) ? ChipTemplate[i] : nullptr;
    if (chipTemplate[i]) {
      const auto& json = chipTemplate[i]->Json();
      auto it = json.find("name");
      chipName[i] = (it != json.end() && it->is_string()) ? it->get<std::string>() : "";
    }
  }
  planeMode = PlaneMode;
  gridSizeX = GridSizeX;
  gridSizeY = GridSizeY;
  // Taken once here: moving the node later does not shift boards built afterwards. These copies
  // must come before the Build below, which reads only the static values.
  origin = node()->position();
  if (stageData) ReadData(*stageData);
  if (stage1st) Build(*stage1st);
}

void StageConstructer::SetChip(int idx, const std::string& res, const std::string& nam) {
  if (idx < 0 || idx >= CHIP_COUNT) {
    Debug::LogError("StageConstructer::SetChip: chip {} is outside 0..{}", idx, CHIP_COUNT - 1);
    return;
  }
  chipTemplate[idx] = Resources::Load<NodeTemplate>(res);
  chipName[idx] = nam;
}

void StageConstructer::ReadData(const std::string& resName) {
  auto text = Resources::Load<TextAsset>(resName);
  if (!text) {
    Debug::LogError("StageConstructer::ReadData: no map file '{}'", resName);
    // Drops the maps of an earlier file, so MapCount is 0 after a failed load.
    mapStatus.clear();
    mapData.clear();
    return;
  }
  ReadData(*text);
}

void StageConstructer::ReadData(const TextAsset& stageData) {
  mapStatus.clear();
  mapData.clear();
  MapStatus current;
  // The true size of the current map, which may be far beyond what MapStatus holds.
  size_t width = 0, height = 0;
  bool ended = false;
  // Closes the current map. Its number is mapStatus.size() before the push, and an oversized map
  // is pushed too, as 0x0, so the maps after it keep their numbers.
  auto finish = [&] {
    if (width > static_cast<size_t>(MAX_SIZE_X) || height > static_cast<size_t>(MAX_SIZE_Y)) {
      Debug::LogError("StageConstructer: map {} of '{}' is {}x{}; the board holds {}x{}, so it "
                      "is left empty",
                      mapStatus.size(), stageData.path, width, height, MAX_SIZE_X, MAX_SIZE_Y);
      // Removes the rows stored before the limit was passed, so the next map's Offset starts right
      // after the last map that was kept.
      mapData.resize(current.Offset);
      current.sizeX = current.sizeY = 0;
    }
    mapStatus.push_back(current);
  };
  ForEachLine(stageData.text, [&](std::string_view line) {
    if (ended) return;
    if (StartsWith(line, ".Map")) {
      // The first .Map line normally closes nothing, as current has no cells yet.
      if (current.sizeX > 0 && current.sizeY > 0) finish();
      current = MapStatus{};
      current.Offset = static_cast<uint32_t>(mapData.size());
      width = height = 0;
      return;
    }
    if (StartsWith(line, ".End")) {
      finish();
      ended = true;
      return;
    }
    if (line.empty()) return;
    ++height;
    width = std::max(width, line.size());
    if (width > static_cast<size_t>(MAX_SIZE_X) || height > static_cast<size_t>(MAX_SIZE_Y)) {
      // Too large: its cells are never kept, only its size counted for the message.
      current.sizeX = current.sizeY = 1;
      return;
    }
    for (char c : line) mapData.push_back(static_cast<int8_t>(ChipCode(c)));
    current.sizeY = static_cast<uint16_t>(height);
    current.sizeX = static_cast<uint16_t>(width);
  });
  // Cells of a map that was never closed have no MapStatus, so they are cut off.
  if (!ended) mapData.resize(current.Offset);
  if (!ended && (current.sizeX > 0 || current.sizeY > 0))
    Debug::LogWarning("StageConstructer::ReadData: '{}' has no .End line; its last map is dropped",
                      stageData.path);
}

StageGrid StageConstructer::ParseSingleMap(const std::string& text) {
  std::vector<std::string> rows;
  size_t width = 0;
  ForEachLine(text, [&](std::string_view piece) {
    std::string row;
    row.reserve(piece.size());
    for (char c : piece)
      if (c != '\r') row.push_back(c);
    width = std::max(width, row.size());
    rows.push_back(std::move(row));
  });
  // Short rows are padded with 0, which is the code of the character '0', while a typed space
  // gives -1. CRs were removed first so that they do not widen the grid.
  StageGrid grid(static_cast<int>(width), static_cast<int>(rows.size()), 0);
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) grid(x, y) = ChipCode(rows[y][x]);
  return grid;
}

StageGrid StageConstructer::GetStage(int stageNumber) {
  if (stageNumber < 0 || stageNumber >= MapCount()) {
    Debug::LogError("StageConstructer: no map {} (the map file holds {})", stageNumber, MapCount());
    return {};
  }
  const MapStatus& st = mapStatus[stageNumber];
  StageGrid grid(st.sizeX, st.sizeY, CHIP_INVALID);
  bool ragged = false;
  for (int y = 0; y < st.sizeY; ++y)
    for (int x = 0; x < st.sizeX; ++x) {
      // Rows lie one after another, sizeX cells each: with Offset 20 and sizeX 10, cell (3, 2) is
      // at 20 + 2 * 10 + 3 = 43.
      size_t index = st.Offset + static_cast<size_t>(y) * st.sizeX + x;
      // A map with lines of unequal length reads past its own cells; never past the data.
      if (index < mapData.size())
        grid(x, y) = mapData[index];
      else
        ragged = true;
    }
  if (ragged)
    Debug::LogError("StageConstructer: map {} has lines of unequal length; missing cells are empty",
                    stageNumber);
  return grid;
}

void StageConstructer::Build(int stageNumber) {
  // A bad number gives an empty grid, so stage is cleared and no node is created.
  stage = GetStage(stageNumber);
  Build();
}

void StageConstructer::Build(StageGrid stageData) {
  stage = std::move(stageData);
  Build();
}

void StageConstructer::Build(const TextAsset& stageData) {
  // Measured before parsing: a huge text never becomes a huge grid.
  size_t width = 0, height = 0, rows = 0;
  ForEachLine(stageData.text, [&](std::string_view line) {
    ++rows;
    // Subtracts 1 when the line ends in a CR, so "12" followed by CR LF measures 2.
    size_t w = line.size() - (!line.empty() && line.back() == '\r');
    width = std::max(width, w);
    // Number of the last row with content: blank rows in between count, trailing ones do not. Rows
    // "1", "", "2", "" give height 3.
    if (w > 0) height = rows;
  });
  if (width > static_cast<size_t>(MAX_SIZE_X) || height > static_cast<size_t>(MAX_SIZE_Y)) {
    Debug::LogError("StageConstructer: map '{}' is {}x{}; the board holds {}x{}, so nothing is "
                    "built",
                    stageData.path, width, height, MAX_SIZE_X, MAX_SIZE_Y);
    stage = StageGrid();
    return;
  }
  stage = ParseSingleMap(stageData.text);
  // Empty rows after the last one (a final LF) are not cells of the board.
  if (stage.SizeY() > MAX_SIZE_Y) {
    // Eight full rows and a final LF parse to 9 rows, which Build() would refuse; copying only
    // height rows brings the grid back to 8.
    StageGrid trimmed(stage.SizeX(), static_cast<int>(height), 0);
    for (int y = 0; y < static_cast<int>(height); ++y)
      for (int x = 0; x < stage.SizeX(); ++x) trimmed(x, y) = stage(x, y);
    stage = std::move(trimmed);
  }
  Build();
}

void StageConstructer::Build() {
  const int w = stage.SizeX();
  const int h = stage.SizeY();
  if (w > MAX_SIZE_X || h > MAX_SIZE_Y) {
    Debug::LogError("StageConstructer: a {}x{} grid is larger than the board ({}x{}); nothing built",
                    w, h, MAX_SIZE_X, MAX_SIZE_Y);
    stage = StageGrid();
    return;
  }
  // One message per chip in each build, however many cells use it.
  std::array<bool, CHIP_COUNT> reported{};
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      int c = stage(i, j);
      // Covers both the space (-1) and CHIP_INVALID (-2).
      if (c < 0) continue;
      if (c >= CHIP_COUNT || !chipTemplate[c]) {
        if (c < CHIP_COUNT && !reported[c])
          Debug::LogError("StageConstructer: chip {} has no template; its cells stay empty", c);
        if (c < CHIP_COUNT) reported[c] = true;
        continue;
      }
      Node* n = Instantiate(*chipTemplate[c]);
      if (!n) continue;
      // The identity rotation, w first; it replaces any rotation the template gave the root node.
      n->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      // Centres the columns on origin.x, with positions at cell middles. For w 10 and size 1,
      // column 0 is at -4.5 and column 9 at 4.5. The integer division puts an odd width half a
      // cell to the right: w 3 gives -0.5, 0.5 and 1.5.
      float x = origin.x + static_cast<float>(i - w / 2) * gridSizeX + gridSizeX / 2;
      if (planeMode == PLANE_MODE_XZ) {
        float z = origin.z + static_cast<float>(j - h / 2) * gridSizeY + gridSizeY / 2;
        n->SetPosition({x, origin.y, z});
      } else {
        n->name = chipName[c];
        // Unlike X and Z, rows are not centred here: row 0 lies half a cell above origin.y and
        // later rows go up, so the board stands on the origin.
        float y = origin.y + static_cast<float>(j) * gridSizeY + gridSizeY / 2;
        n->SetPosition({x, y, origin.z});
      }
    }
  }
}

void StageConstructer::ResetStatics() {
  // Also gives up the shared references to the templates. Until Start or SetChip fills them again,
  // Build creates nothing.
  chipTemplate = {};
  chipName = {};
  gridSizeX = gridSizeY = 1.0f;
  planeMode = PLANE_MODE_XY;
  origin = glm::vec3(0.0f);
  stage = StageGrid();
  mapStatus.clear();
  mapData.clear();
}

void RegisterStageConstructer() {
  ComponentRegistry::Register<StageConstructer>([](Component& c, const nlohmann::json& j,
                                                   ReadContext& ctx) {
    auto& s = static_cast<StageConstructer&>(c);
    std::vector<std::string> chips;
    if (fields::Get(j, "ChipTemplate", chips, ctx)) {
      // At least CHIP_COUNT long, and longer if the list is, so the indexing below stays in range.
      s.ChipTemplate.assign(std::max<size_t>(chips.size(), StageConstructer::CHIP_COUNT), nullptr);
      for (size_t i = 0; i < chips.size(); ++i) {
        // An empty name skips its chip but keeps its place, so the chips after it keep their
        // codes.
        if (chips[i].empty()) continue;
        s.ChipTemplate[i] = Resources::Load<NodeTemplate>(chips[i]);
        // Missing content leaves the chip empty rather than failing the whole scene.
        if (!s.ChipTemplate[i])
          Debug::LogError("{}: StageConstructer chip {}: no template '{}'", ctx.file, i, chips[i]);
      }
    }
    fields::GetResource(j, "stage1st", s.stage1st, ctx);
    fields::GetResource(j, "stageData", s.stageData, ctx);
    fields::Get(j, "GridSizeX", s.GridSizeX, ctx);
    fields::Get(j, "GridSizeY", s.GridSizeY, ctx);
    fields::Get(j, "PlaneMode", s.PlaneMode, ctx);
  });
}

}  // namespace game
