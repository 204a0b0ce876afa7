#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

namespace common {

// The timed action table of a sign: MAX_BATTI parallel slots run against a private
// clock. Slots fire in slot order; LOOP rewinds the clock to its label. What a slot
// does when it fires is the owner's business (FireSlot).
class SignboardScript {
 public:
  static constexpr int MAX_BATTI = 40;

  enum class ACTION {
    NOP = -1,
    MOVE = 0,
    ZOOM = 1,
    ROTATE = 2,
    COLOR = 3,
    FADE_IN = 4,
    FADE_OUT = 5,
    SCREEN_FADE_IN = 6,
    SCREEN_FADE_OUT = 7,
    SCREEN_FLASH = 8,
    SCREEN_FLASH_STOP = 9,
    TAIL_MOVE = 10,
    TAIL_BACK = 11,
    STACK = 12,
    TEXTURE = 13,
    SOUND = 14,
    SYSTEM_SOUND = 15,
    MUSIC = 16,
    MUSIC_PITCH = 17,
    PERIOD = 18,
    END = 19,
    LABEL = 20,
    LOOP = 21,
  };

  SignboardScript();
  virtual ~SignboardScript() = default;

  // The lowest free slot; −1 when all are taken.
  int GetEmptyIndex() const;
  // Takes the first free slot for an action at time; −1 (nothing written) when full.
  int AddAction(ACTION act, float time);
  // The first slot whose name is label (a texture name counts too); 0 when none.
  int FindLabel(const std::string& label) const;
  // Empties every slot and clears the clock and both flags.
  void ClearScript();
  void Rewind(float count) { battiCount = count; }

  // Advances the clock by dt and fires every due slot, in slot order.
  void RunScript(float dt);

  std::array<ACTION, MAX_BATTI> batAct;
  std::array<bool, MAX_BATTI> batFlag;
  std::array<glm::vec3, MAX_BATTI> batPos;
  std::array<glm::vec4, MAX_BATTI> batCol;
  std::array<glm::vec4, MAX_BATTI> batCol2;
  std::array<float, MAX_BATTI> batTime;
  std::array<float, MAX_BATTI> batTerm;
  std::array<std::string, MAX_BATTI> batName;
  std::array<int, MAX_BATTI> batPara;
  std::array<float, MAX_BATTI> batParf;
  std::array<int, MAX_BATTI> batLast;

  float battiCount = 0.0f;
  bool IsPeriod = false;
  bool IsBattiEnd = false;

 protected:
  // Carries out slot i. PERIOD, END's flag, LABEL and LOOP are handled here first.
  virtual void FireSlot(int i) = 0;
  // END: the owner hides itself; the scan goes on.
  virtual void OnEnd() {}

 private:
  void BattiLoop(int slot);
  void ClearSlot(int i);
};

}  // namespace common
