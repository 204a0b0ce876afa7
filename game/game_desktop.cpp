#include "game/game_desktop.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/ui/key_navigator.h"
#include "engine/app/app.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "game/game_keyboard.h"

using namespace ember;
namespace fs = std::filesystem;

namespace game::desktop {

namespace {

std::string Home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "";
}

bool IsFolder(const std::string& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs, expanded; "" when absent or of a form
// the file's rules do not allow (only "$HOME/..." and absolute paths, quoted).
std::string UserDirsPictures() {
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::string config = cfg && cfg[0] == '/' ? cfg : Home().empty() ? "" : Home() + "/.config";
  if (config.empty()) return "";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  std::string found;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string v = line.substr(start + key.size());
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') {
      found.clear();
      continue;
    }
    std::string raw = v.substr(1, v.size() - 2), value;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size()) value += raw[++i];
      else value += raw[i];
    }
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      // "$HOME" alone is how the file switches a folder off.
      found = value.size() == 5 || Home().empty() ? "" : Home() + value.substr(5);
    } else if (!value.empty() && value.front() == '/') {
      found = value;
    } else {
      found.clear();
    }
  }
  return found;
}

}  // namespace

void SetWindowIcon() {
  const std::string file = Resources::FindFile("Texture/Icon/Emberfall", {".png"});
  if (file.empty()) {
    Debug::LogWarning("Game: no window icon 'Texture/Icon/Emberfall'");
    return;
  }
  Window::SetIcon(file);
}

void AddControls(Node& gameNode) {
  if (!gameNode.GetComponent<ScreenshotKey>()) gameNode.AddComponent<ScreenshotKey>();
  if (!gameNode.GetComponent<BoardKeyboard>()) gameNode.AddComponent<BoardKeyboard>();
  // In play the arrows are the board's; everywhere else the menus'.
  common::KeyNavigator::SetYieldWhile([] { return BoardKeyboard::BoardHasTheKeys(); });
  if (!gameNode.GetComponent<common::KeyNavigator>()) gameNode.AddComponent<common::KeyNavigator>();
}

std::string PicturesFolder(const std::string& dataFolder) {
  if (std::string xdg = UserDirsPictures(); IsFolder(xdg)) return xdg;
  if (!Home().empty() && IsFolder(Home() + "/Pictures")) return Home() + "/Pictures";
  return dataFolder;
}

std::string NewScreenshotPath(const std::string& folder, std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = folder + "/emberfall-" + stamp;
  std::string path = base + ".png";
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(path, ec)); ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

void ScreenshotKey::Update() {
  if (state_ >= 2) {
    // A frame later, so the toast is not in the picture.
    if (state_ == 2) {
      lastSaved = pending_;
      common::MUI::ShowToast(common::Localize::GetText("ToastScreenshotSaved"));
    }
    state_ = 0;
  }
  if (state_ != 0 || !Input::GetKeyDown(KeyCode::F12)) return;
  Scene* scene = Scene::Current();
  App* app = App::Current();
  if (!scene || !app) return;
  pending_ = NewScreenshotPath(PicturesFolder(Application::persistentDataPath()), std::time(nullptr));
  state_ = 1;
  Handle<ScreenshotKey> self(this);
  scene->AddEndOfFrameCallback([self, app] {
    ScreenshotKey* me = self.Get();
    if (!me) return;
    const bool ok = app->SaveScreenshot(me->pending_);
    me->state_ = ok ? 2 : 3;
    if (ok) Debug::Log("Screenshot: {}", me->pending_);
  });
}

}  // namespace game::desktop
