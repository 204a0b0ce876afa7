#include "common/system/mio.h"

#include <algorithm>

#include "common/audio/sound.h"
#include "common/system/desktop_share_sheet.h"
#include "common/system/desktop_url_opener.h"
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/system/signboard.h"
#include "engine/core/debug.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/render/texture2d.h"

#if __has_include("common/system/mui_dialog.h")
#include "common/ui/my_button.h"
#define EMBERFALL_HAS_DIALOGS 1
#endif

using namespace ember;

namespace common {

namespace {

std::unique_ptr<UrlOpener>& Opener() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<DesktopUrlOpener>();
  return opener;
}

std::unique_ptr<ShareSheet>& Sheet() {
  static std::unique_ptr<ShareSheet> sheet = std::make_unique<DesktopShareSheet>();
  return sheet;
}

#if EMBERFALL_HAS_DIALOGS
// Shows the first of these corner buttons that exists as pressed.
void PushFirstButton(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    Node* n = ember::Find(name);
    if (!n) continue;
    if (auto* b = n->GetComponent<MyButton>()) {
      b->Push();
      return;
    }
  }
}

MyButton* ButtonNamed(const char* name) {
  Node* n = ember::Find(name);
  return n ? n->GetComponent<MyButton>() : nullptr;
}
#endif

}  // namespace

void MIO::Awake() {
  objSys = ember::Find("System");
  if (!objSys) objSys = node();
  captureFileName = Application::persistentDataPath() + "/" + CAPTURE_FILE;
  // A copy: the capture blends it pixel by pixel and must not touch the shared resource.
  if (auto wm = Resources::Load<Texture2D>(WATER_MARK))
    waterMark = std::make_shared<Texture2D>(*wm);
  else
    Debug::LogWarning("MIO: no watermark ({}); captures go out without it", WATER_MARK);
  LoadCountForReview();
}

MIO* MIO::Find() {
  Node* system = ember::Find("System");
  return system ? system->GetComponent<MIO>() : nullptr;
}

// --- review prompt -------------------------------------------------------------------

void MIO::LoadCountForReview() { countForReview = Prefs::GetInt(REVIEW_KEY, MAX_COUNT_TO_REVIEW); }

void MIO::SaveCountForReview(int cnt) {
  countForReview = cnt;
  Prefs::SetInt(REVIEW_KEY, cnt);
  Prefs::Save();
}

void MIO::DispReviewDialog(bool flgFrc) {
  if (!flgFrc) {
    if (countForReview >= 0) SaveCountForReview(countForReview - 1);
    if (countForReview != 0) return;
  }
#if EMBERFALL_HAS_DIALOGS
  MUI::DialogSetupReview(true);
#else
  Debug::Log("MIO: review prompt due (the dialog service is not in this build)");
#endif
  SaveCountForReview(MAX_COUNT_TO_REVIEW);
}

void MIO::ReviewInSwitch() {
#if EMBERFALL_HAS_DIALOGS
  const std::string res = MUI::DialogUpdate();
  if (res == "Button_00" || res == "ScreenCancel") {
    SaveCountForReview(MAX_COUNT_TO_REVIEW);
    Sound::Play(Sound::SE::CANCEL);
  } else if (res == "Button_01") {
    SaveCountForReview(-1);
    Review();
  } else if (res == "Button_02") {
    SaveCountForReview(-1);
    Sound::Play(Sound::SE::CANCEL);
  }
#endif
}

// --- menus ----------------------------------------------------------------------------

void MIO::ToSystemMenu() {
#if EMBERFALL_HAS_DIALOGS
  PushFirstButton({"QuitUL", "QuitUR", "QuitDL"});
  Sound::Play(Sound::SE::PAUSE);
  MUI::DialogSetup("SystemMenu", Localize::GetText("QuitMenu"), "MyDialog", {"{Yes", "{No(120)|"});
#else
  Sound::Play(Sound::SE::PAUSE);
#endif
}

std::string MIO::BrindleMessage() {
  return Localize::GetText("AppTitle") + " ver " + Application::version;
}

std::vector<std::string> MIO::BrindleButtons(bool flgHlp) {
  const auto& siblings = mio_config::SIBLING_PRODUCTS;
  const bool sibling = std::find(siblings.begin(), siblings.end(), Application::productName) !=
                       siblings.end();
  const std::string catalog = sibling ? "BrindleCatalogApp" : "BrindleCatalog";
  std::vector<std::string> btn;
  if (flgHlp) btn = {"{Back", "{Help(120)|", "-"};
  for (const char* b : {"@BrindleReview", "@PrivacyPolicy(120)|", "-"}) btn.emplace_back(b);
  btn.push_back("{" + catalog + "(120)|");
  return btn;
}

void MIO::ToBrindleMenu(bool flgHlp) {
#if EMBERFALL_HAS_DIALOGS
  if (MyButton* b = ButtonNamed("BrindleUL")) b->Push();
  Sound::Play(Sound::SE::PAUSE);
  MUI::DialogSetup("BrindleMenu", BrindleMessage(), "MyDialog", BrindleButtons(flgHlp));
#else
  (void)flgHlp;
  Sound::Play(Sound::SE::PAUSE);
#endif
}

void MIO::BrindleMenuAnswer(const std::string& result) {
  if (result == "Button_00")
    Review();
  else if (result == "Button_01")
    PrivacyPolicy();
  else if (result == "Button_02")
    GameCatalog();
  else if (result == "Button_03" || result == "ScreenCancel" || result == "Cancel")
    Sound::Play(Sound::SE::CANCEL);
}

void MIO::BrindleMenuInSwitch() {
#if EMBERFALL_HAS_DIALOGS
  BrindleMenuAnswer(MUI::DialogUpdate("", ButtonNamed("BrindleUL")));
#endif
}

// --- services ---------------------------------------------------------------------------

void MIO::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
  Opener() = opener ? std::move(opener) : std::make_unique<DesktopUrlOpener>();
}

void MIO::SetShareSheet(std::unique_ptr<ShareSheet> sheet) {
  Sheet() = sheet ? std::move(sheet) : std::make_unique<DesktopShareSheet>();
}

UrlOpener& MIO::GetUrlOpener() { return *Opener(); }
ShareSheet& MIO::GetShareSheet() { return *Sheet(); }

void MIO::ResetStatics() {
  objSys = nullptr;
  countForReview = MAX_COUNT_TO_REVIEW;
  shareText.clear();
  shareUrl.clear();
  tweetText.clear();
  captureFileName.clear();
  pictureTexture.reset();
  captureTexture.reset();
  waterMark.reset();
  scrSignboard = nullptr;
  SetUrlOpener(nullptr);
  SetShareSheet(nullptr);
}

}  // namespace common
