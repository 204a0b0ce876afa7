/*
 * While playing, elapsed real time picks a cell whose offset moves the UV window; a negative cell
 * leaves the last picture in place.
 */
#include "common/system/my_raw_anime.h"

#include "common/system/smoothing.h"
#include "engine/ui/raw_image.h"

using namespace ember;

namespace common {

void MyRawAnime::Awake() {
  raw_ = GetComponent<RawImage>();
}

void MyRawAnime::Update() {
  if (!IsPlay) return;
  int cell = AdvanceSheet(RealDeltaTime());
  RawImage* raw = raw_.Get();
  if (cell < 0 || !raw) return;
  glm::vec2 o = OffsetOf(cell);
  raw->uvRect = {o.x, o.y, 0.25f, 1.0f};
}

}  // namespace common
