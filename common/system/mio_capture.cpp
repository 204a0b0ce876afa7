#include <filesystem>

#include "common/audio/sound.h"
#include "common/system/mio.h"
#include "common/system/my_capture.h"
#include "common/system/signboard.h"
#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/texture2d.h"

using namespace ember;

namespace common {

namespace {

Node* SystemNode() {
  if (!MIO::objSys) MIO::objSys = ember::Find("System");
  return MIO::objSys.Get();
}

}  // namespace

MyCapture* MIO::TakeScreenShot() {
  DestroyCaptureImage();
  Node* sys = SystemNode();
  if (!sys) {
    Debug::LogError("MIO: no node \"System\" to capture the screen on");
    return nullptr;
  }
  return sys->AddComponent<MyCapture>();
}

MyCapture* MIO::TakeScreenShotWithShare(const std::string& txt, const std::string& url) {
  const std::string t = txt.empty() ? shareText : txt;
  const std::string u = url.empty() ? shareUrl : url;
  DestroyCaptureImage();
  Node* sys = SystemNode();
  if (!sys) {
    Debug::LogError("MIO: no node \"System\" to capture the screen on");
    return nullptr;
  }
  // withShare is read at the read-back, at the end of the next frame: in time here.
  MyCapture* cap = sys->AddComponent<MyCapture>();
  cap->withShare = true;
  ShareReady(t, u);
  return cap;
}

MyCapture* MIO::TakeScreenShotWithShare(const char* txt) {
  return TakeScreenShotWithShare(std::string(txt ? txt : ""), GetShortUrl());
}

bool MIO::EndOfTakeScreenShot() {
  Node* sys = objSys.Get();
  return !sys || sys->GetComponent<MyCapture>() == nullptr;
}

void MIO::SaveCaptureImage() {
  if (!captureTexture || captureFileName.empty()) return;
  // Encoded first and written through a temporary file: a failure never leaves half a
  // picture under the name the share reads.
  std::vector<uint8_t> png = captureTexture->EncodeToPNG();
  if (png.empty()) {
    Debug::LogError("MIO: the capture could not be encoded as PNG");
    return;
  }
  if (!FileSaveBinary(captureFileName, png))
    Debug::LogError("MIO: the capture could not be written to {}", captureFileName);
}

void MIO::DestroyCaptureImage() {
  captureTexture.reset();
  pictureTexture.reset();
  if (captureFileName.empty()) return;
  std::error_code ec;
  std::filesystem::remove(captureFileName, ec);  // a missing file is fine
}

void MIO::DispScreenShot(const glm::vec3& posA, const glm::vec3& posB, float sx, float sy,
                         bool flgAnm) {
  DestroyScreenShot();
  // A screen too small for a picture shows nothing: an empty sign would fly in instead.
  if (!pictureTexture) {
    Debug::Log("MIO: no picture to show (no capture, or a screen of 64 pixels or less)");
    return;
  }
  Node* n = Instantiate("PreFab/Signboard/Signboard");
  Signboard* scr = n ? n->GetComponent<Signboard>() : nullptr;
  if (!scr) {
    Debug::LogError("MIO: no sign in \"PreFab/Signboard/Signboard\"");
    if (n) ember::Destroy(n);
    return;
  }
  scrSignboard = scr;
  n->name = "DispCapture";
  scr->SetTexture(pictureTexture);
  scr->Init(posA);
  if (sx > 0.0f) scr->SetScaleFitX(sx);
  if (sy > 0.0f) scr->SetScaleFitY(sy);

  const float r1 = static_cast<float>(Random::Range(-180, 180) + 360);
  const float r2 = static_cast<float>(Random::Range(-10, 10) + 360);
  scr->AddFadeIn(0.0f, 0.5f);
  scr->AddMove(0.0f, 1.0f, posB, Signboard::SMOOTH_STEP);
  scr->AddRotate(0.0f, 0.0f, glm::vec3(0.0f, 0.0f, r1));
  scr->AddRotate(0.1f, 0.9f, glm::vec3(0.0f, 0.0f, r2));
  scr->AddSound(0.5f, Sound::SE::DISP_CAPTURE);
  scr->AddPeriod(0.99f);
  if (flgAnm) {
    scr->AddLabel(1.0f, "Loop");
    scr->AddZoom(1.0f, 1.0f, 1.025f);
    scr->AddZoom(2.0f, 1.0f, 1.0f);
    scr->AddLoop(3.0f, "Loop");
  }
}

void MIO::DestroyScreenShot() {
  if (Signboard* s = scrSignboard.Get()) ember::Destroy(s->node());
  scrSignboard = nullptr;
}

}  // namespace common
