#include <filesystem>

#include "common/system/mio.h"
#include "common/system/share_sheet.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

using namespace ember;

namespace common {

void MIO::ShareReady(const std::string& txt, const std::string& url) {
  shareText = txt;
  shareUrl = url;
}

void MIO::Share() { Share(shareText, shareUrl); }

void MIO::Share(const std::string& txt, const std::string& url) {
  GetShareSheet().Share(txt, url, "");
  EnableShareButton();
}

void MIO::ShareImage() { ShareImage(shareText, shareUrl); }

void MIO::ShareImage(const std::string& txt, const std::string& url) {
  SaveCaptureImage();
  std::error_code ec;
  if (!captureFileName.empty() && std::filesystem::exists(captureFileName, ec))
    GetShareSheet().Share(txt, url, captureFileName);
  else
    Share(txt, url);
  EnableShareButton();
}

void MIO::EnableShareButton() {
  Node* n = ember::Find("Share");
  if (!n) return;
  if (auto* b = n->GetComponent<Button>()) b->SetInteractable(true);
}

}  // namespace common
