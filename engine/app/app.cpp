/*
 * Brings up the engine's services and modules, then drives them frame by frame in a fixed order.
 * The constructor makes this app and its scene current and registers the engine modules; Start
 * resets the services, applies the options and initializes the modules; Run repeats Frame until a
 * quit request or the frame limit. Modules are served in the order they were added and shut down
 * in reverse. Init is called from Start alone, so a module has to be added before that.
 */
#include "engine/app/app.h"

#include <SDL.h>

#include <filesystem>

#include "engine/core/debug.h"
#include "engine/core/node_template.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"

#ifndef EMBERFALL_VERSION
#define EMBERFALL_VERSION "0.0.0"
#endif

namespace ember {

namespace {
App* currentApp = nullptr;

void RegisterEngineStatics() {
  Statics::Register("Time", [] { Time::Reset(); });
  Statics::Register("Random", [] { Random::Reset(); });
  Statics::Register("Input", [] { Input::Reset(); });
  Statics::Register("Screen", [] { Screen::Reset(); });
  Statics::Register("Application", [] { Application::Reset(); });
  Statics::Register("Resources", [] { Resources::Reset(); });
  Statics::Register("Prefs", [] { Prefs::Reset(); });
}
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
  currentApp = this;
  Scene::SetCurrent(&scene_);
  RegisterEngineStatics();
  RegisterEngineModules(*this);
}

namespace {
// Why folder cannot serve as the assets folder, or "".
std::string CheckAssetsFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  // The overloads that take an error code do not throw, so an unreadable folder ends up as a
  // message.
  std::error_code ec;
  if (!fs::exists(folder, ec)) return "no such folder";
  if (!fs::is_directory(folder, ec)) return "not a folder";
  // One regular file at any depth is enough; a tree of empty folders is not.
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) return "";
  return ec ? "cannot be read: " + ec.message() : "the folder holds no files";
}
}  // namespace

App::~App() {
  // Modules shut down while the scene still has its nodes, and their objects are freed only after
  // Clear, so components being torn down do not meet freed modules.
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->Shutdown();
  scene_.Clear();
  modules_.clear();
  // An App made later may have taken over as current, so the pointer is cleared only if it is
  // still this one.
  if (currentApp == this) currentApp = nullptr;
  if (Scene::Current() == &scene_) Scene::SetCurrent(nullptr);
}

App* App::Current() { return currentApp; }

void App::AddModule(std::unique_ptr<EngineModule> module) {
  modules_.push_back(std::move(module));
}

bool App::Start() {
  // Has to come first: a later reset would wipe the seed, paths and screen size set below.
  Statics::ResetAll();
  Random::InitState(options_.seed);
  Application::version = EMBERFALL_VERSION;
  Application::isHeadless = options_.headless;
  if (!options_.assetsDir.empty()) Resources::SetRoot(options_.assetsDir);
  if (!options_.dataDir.empty()) Application::SetPersistentDataPath(options_.dataDir);
  Prefs::SetFile(Application::persistentDataPath() + "/prefs.json");
  if (!dataLock_) dataLock_ = std::make_unique<DataFolderLock>();
  if (std::string why; !dataLock_->Acquire(Application::persistentDataPath(), &why)) {
    // Two writers would undo each other's records: the second one plays, and keeps nothing.
    Debug::LogError("Data folder: {}; running without saving", why);
    Prefs::SetReadOnly(why);
  } else {
    // Only the holder of the lock cleans up, since the temporaries could belong to another running
    // program.
    Prefs::RemoveStaleTemporaries();
  }
  if (options_.width < MIN_SCREEN_WIDTH || options_.height < MIN_SCREEN_HEIGHT ||
      options_.width > MAX_SCREEN_WIDTH || options_.height > MAX_SCREEN_HEIGHT) {
    Debug::LogError("Screen size {}x{} is outside {}x{} to {}x{}; using 1280x720", options_.width,
                    options_.height, MIN_SCREEN_WIDTH, MIN_SCREEN_HEIGHT, MAX_SCREEN_WIDTH,
                    MAX_SCREEN_HEIGHT);
    options_.width = 1280;
    options_.height = 720;
  }
  Screen::SetSize(options_.width, options_.height);
  Screen::fullScreen = options_.fullscreen;
  if (options_.headless && !options_.inputScript.empty())
    AddModule(std::make_unique<InputScript>(options_.inputScript));
  // Checked here but acted on after the modules are up. An empty option is not checked.
  std::string assetsProblem = options_.assetsDir.empty() ? "" : CheckAssetsFolder(options_.assetsDir);
  for (auto& m : modules_) m->Init(*this);
  // Set ahead of the failure return and the scene load, so that Frame does not call Start again
  // after a failed one.
  started_ = true;
  // Restarts the clock, which keeps the modules' start-up out of the first frame's time.
  lastCounter_ = SDL_GetPerformanceCounter();
  if (!assetsProblem.empty()) {
    // An empty game that exits 0 would look like success.
    Debug::LogError("--assets '{}': {}", options_.assetsDir, assetsProblem);
    Application::Quit(1);
    return false;
  }
  return options_.scene.empty() ? true : LoadScene(options_.scene);
}

bool App::LoadScene(const std::string& name) {
  std::string path = name.find('/') == std::string::npos ? "Scenes/" + name : name;
  return ember::LoadScene(path);
}

float App::FrameSeconds() {
  // A replaced clock comes before the others. Headless frames have a fixed length, so game time
  // does not depend on the machine's speed.
  if (frameClock_) return frameClock_();
  if (options_.headless) return options_.frameTime;
  uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - lastCounter_) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return static_cast<float>(seconds);
}

void App::Frame() {
  if (!started_) Start();
  // 1. input
  Input::BeginFrame();
  for (auto& m : modules_) m->PollInput();
  Input::ApplyPosted();
  // 2. time
  Time::Advance(FrameSeconds());
  // 3. components made since the last frame join, and start
  scene_.BeginFrame();
  scene_.RunPendingStarts();
  // 4. physics on scaled time; contacts are delivered after the steps
  for (auto& m : modules_) m->Simulate(Time::deltaTime);
  // 5. behaviour
  for (auto& m : modules_) m->ProcessEvents();
  scene_.RunUpdate();
  scene_.RunLateUpdate();
  for (auto& m : modules_) m->PostUpdate();
  // 6. render: 3D, then canvases, then the immediate-mode pass
  for (auto& m : modules_) m->Render3D();
  for (auto& m : modules_) m->RenderUI();
  for (auto& m : modules_) m->BeginGUI();
  scene_.RunOnGUI();
  for (auto& m : modules_) m->EndGUI();
  // 7. end of frame: captures read the finished frame, then the destroy queue, then show
  scene_.RunEndOfFrame();
  scene_.FlushDestroyed();
  for (auto& m : modules_) m->Present();
  ++framesRun_;
}

bool App::SaveScreenshot(const std::string& path) {
  // The first module that manages to save ends the search.
  for (auto& m : modules_)
    if (m->SaveScreenshot(path)) return true;
  Debug::LogError("Screenshot: no renderer could save {}", path);
  return false;
}

int App::Run() {
  if (!started_) Start();
  // A negative limit means none. The limit counts frames since the app was made, including any run
  // by calling Frame directly.
  while (!Application::QuitRequested() && (options_.frames < 0 || framesRun_ < options_.frames)) {
    // With a limit of 60 this is true when 59 frames have run.
    bool last = options_.frames >= 0 && framesRun_ + 1 == options_.frames;
    if (last && !options_.screenshot.empty()) {
      // Has to be added before Frame, which runs it after the render passes and before Present,
      // while the finished picture can still be read.
      scene_.AddEndOfFrameCallback([this] {
        if (!SaveScreenshot(options_.screenshot)) exitCode_ = 1;
      });
    }
    Frame();
  }
  // A failed screenshot overrides the code given to Quit.
  return exitCode_ != 0 ? exitCode_ : Application::ExitCode();
}

}  // namespace ember
