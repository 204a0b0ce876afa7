/*
 * Plays a table of timed actions against a clock that RunScript moves forward. AddAction claims a
 * slot; the slot fires once its time is reached and is then flagged, so it stays quiet until a
 * loop rewinds over it. Here only ClearScript lowers IsPeriod and IsBattiEnd again.
 */
#include "common/system/signboard_script.h"

namespace common {

SignboardScript::SignboardScript() {
  // Constructed empty: a script added before the first reset must not be dropped.
  for (int i = 0; i < MAX_BATTI; ++i) ClearSlot(i);
}

void SignboardScript::ClearSlot(int i) {
  batAct[i] = ACTION::NOP;
  batFlag[i] = false;
  batPos[i] = glm::vec3(0.0f);
  batCol[i] = glm::vec4(0.0f);
  batCol2[i] = glm::vec4(0.0f);
  batTime[i] = 0.0f;
  batTerm[i] = 0.0f;
  batName[i].clear();
  batPara[i] = 0;
  batParf[i] = 0.0f;
  batLast[i] = 0;
}

int SignboardScript::GetEmptyIndex() const {
  for (int i = 0; i < MAX_BATTI; ++i)
    if (batAct[i] == ACTION::NOP) return i;
  return -1;
}

int SignboardScript::AddAction(ACTION act, float time) {
  int i = GetEmptyIndex();
  if (i < 0) return -1;
  ClearSlot(i);
  batAct[i] = act;
  batTime[i] = time;
  return i;
}

int SignboardScript::FindLabel(const std::string& label) const {
  for (int i = 0; i < MAX_BATTI; ++i)
    if (batAct[i] != ACTION::NOP && batName[i] == label) return i;
  return 0;
}

void SignboardScript::ClearScript() {
  for (int i = 0; i < MAX_BATTI; ++i) ClearSlot(i);
  battiCount = 0.0f;
  IsPeriod = false;
  IsBattiEnd = false;
}

void SignboardScript::RunScript(float dt) {
  battiCount += dt;
  for (int i = 0; i < MAX_BATTI; ++i) {
    if (batAct[i] == ACTION::NOP || batFlag[i] || battiCount < batTime[i]) continue;
    switch (batAct[i]) {
      case ACTION::PERIOD:
        IsPeriod = true;
        break;
      case ACTION::END:
        IsBattiEnd = true;
        OnEnd();
        break;
      case ACTION::LABEL:
        break;
      case ACTION::LOOP:
        BattiLoop(i);
        continue;  // its flag is set only once it is spent
      default:
        FireSlot(i);
        break;
    }
    batFlag[i] = true;
  }
}

void SignboardScript::BattiLoop(int slot) {
  int label = batPara[slot] >= 0 && batPara[slot] < MAX_BATTI ? batPara[slot] : 0;
  float to = batTime[label];
  // The clock jumps back in the middle of RunScript's scan, so later slots are tested against the
  // rewound time in the same pass, while earlier ones wait for the next call.
  battiCount = to;
  // This can clear the loop's own flag too, so the spent mark below has to come after it.
  for (int i = 0; i < MAX_BATTI; ++i)
    if (batAct[i] != ACTION::NOP && batAct[i] != ACTION::LABEL && batTime[i] >= to)
      batFlag[i] = false;
  // −1 loops for ever. Otherwise the old count decides: batLast 2 gives three rewinds, seen as 2,
  // 1 and 0, and the third flags the slot.
  if (batLast[slot] == -1) return;
  int before = batLast[slot]--;
  if (before <= 0) batFlag[slot] = true;
}

}  // namespace common
