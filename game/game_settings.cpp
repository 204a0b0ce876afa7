/*
 * Keeps the player's settings in the preferences store, applies them to the mixers, the screen and
 * the texts, and runs the dialog that changes them. The store is the link between the steps:
 * Answer loads the values, changes one, stores and applies them, and Open builds the dialog again
 * from what was stored. Button numbers tie the parts together, so the order of Entries and of the
 * Entry enum has to stay the same.
 */
#include "game/game_settings.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/audio/music.h"
#include "common/audio/sound.h"
#include "common/routine/my_object.h"
#include "common/system/localize.h"
#include "common/system/mui.h"
#include "common/ui/my_canvas.h"
#include "engine/app/app.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/game_view.h"

using namespace ember;

namespace game::settings {

namespace {

// The language names the dialog shows, by setting spelling.
const char* LanguageKey(const std::string& setting) {
  // Uses the spellings of LanguageChoices. A language added there but not here would be shown with
  // the caption of the system language.
  static const std::pair<const char*, const char*> KEYS[] = {
      {"Default", "LanguageSystem"},       {"Japanese", "LanguageJapanese"},
      {"English", "LanguageEnglish"},      {"Spanish", "LanguageSpanish"},
      {"Indonesian", "LanguageIndonesian"}, {"Chinese_CN", "LanguageChineseSimplified"},
      {"Chinese_TW", "LanguageChineseTraditional"}, {"Korean", "LanguageKorean"},
      {"French", "LanguageFrench"}};
  for (const auto& [s, k] : KEYS)
    if (setting == s) return k;
  return "LanguageSystem";
}

// Falls back to the key itself when the text comes back empty, so a caption is not left blank.
std::string Text(const std::string& key) {
  std::string t = common::Localize::GetText(key);
  return t.empty() ? key : t;
}

// An empty mixer is skipped, so Apply can pass all of its mixers without testing them.
void SetGroupVolume(const std::shared_ptr<AudioMixer>& mixer, const char* group, float volume) {
  if (!mixer) return;
  for (auto& g : mixer->FindMatchingGroups(group)) g->volume = volume;
}

// Entry indices of the dialog's buttons ("Button_NN"), in Entries' order.
enum Entry {
  // Captions take a number too, so SOUND_UP is 2 and CLOSE_BUTTON is 11. An entry inserted in the
  // middle shifts those after it and has to be inserted in Entries at the same place.
  SOUND_LABEL, SOUND_DOWN, SOUND_UP, MUSIC_LABEL, MUSIC_DOWN, MUSIC_UP, LANGUAGE_LABEL,
  LANGUAGE_PREV, LANGUAGE_NEXT, FULL_SCREEN_BUTTON, REDUCE_MOTION_BUTTON, CLOSE_BUTTON
};

// Reads the two digits after "Button_": "Button_07" gives 7. A result of another form or length
// gives -1, which Answer treats as closing the dialog.
int Index(const std::string& result) {
  if (result.rfind("Button_", 0) != 0 || result.size() != 9) return -1;
  return (result[7] - '0') * 10 + (result[8] - '0');
}

}  // namespace

// The order is also the one in which the previous and next buttons step through the languages.
const std::vector<std::string>& LanguageChoices() {
  static const std::vector<std::string> choices = {"Default",    "Japanese",   "English",
                                                   "Spanish",    "Indonesian", "Chinese_CN",
                                                   "Chinese_TW", "Korean",     "French"};
  return choices;
}

Values Load() {
  Values v;
  auto volume = [](const char* key) {
    const int n = Prefs::GetInt(key, 100);
    // A value out of range is replaced, not clamped: both -5 and 250 read as 100.
    return n >= 0 && n <= 100 ? n : 100;
  };
  v.soundVolume = volume(SOUND_VOLUME);
  v.musicVolume = volume(MUSIC_VOLUME);
  v.fullScreen = Prefs::GetInt(FULL_SCREEN, 0) == 1;
  v.reduceMotion = Prefs::GetInt(REDUCE_MOTION, 0) == 1;
  const std::string lang = Prefs::GetString(LANGUAGE, "Default");
  const auto& choices = LanguageChoices();
  // The result is always one of LanguageChoices, and Answer relies on that when it uses the
  // position as an index.
  v.language = std::find(choices.begin(), choices.end(), lang) != choices.end() ? lang : "Default";
  return v;
}

void Store(const Values& v) {
  Prefs::SetInt(SOUND_VOLUME, v.soundVolume);
  Prefs::SetInt(MUSIC_VOLUME, v.musicVolume);
  Prefs::SetInt(FULL_SCREEN, v.fullScreen ? 1 : 0);
  Prefs::SetInt(REDUCE_MOTION, v.reduceMotion ? 1 : 0);
  Prefs::SetString(LANGUAGE, v.language);
  Prefs::Save();
}

void Apply(const Values& v, bool reloadTexts) {
  for (const auto& mixer : {AudioMixer::Main(), common::Sound::am, common::Music::am}) {
    // Stored percentages become factors: 70 gives 0.7.
    SetGroupVolume(mixer, "SE", v.soundVolume / 100.0f);
    SetGroupVolume(mixer, "BGM", v.musicVolume / 100.0f);
  }
  Screen::fullScreen = v.fullScreen;
  common::MUI::motionScale = v.reduceMotion ? REDUCED_MOTION_SCALE : 1.0f;
  // The language is chosen from the stored setting, so it is stored before the reload.
  const SystemLanguage before = common::Localize::language;
  Prefs::SetString(LANGUAGE, v.language);
  if (common::Localize::initialized && reloadTexts) {
    common::Localize::LoadLanguageFile(true);
    // The texts are read again on every call that asks for it, but the menus are rebuilt only if
    // the language really changed, so a volume step leaves them alone.
    if (common::Localize::language != before)
      if (Scene* scene = Scene::Current())
        scene->ForEachNode([](Node& n) {
          if (auto* c = n.GetComponent<common::MyCanvas>()) c->ReAwake();
        });
  }
}

void ApplyStored() {
  Values v = Load();
  const App* app = App::Current();
  // Changes only this copy: the stored window setting stays as the player left it.
  if (app && app->options().fullscreen) v.fullScreen = true;
  Apply(v, false);
}

// Twelve strings in the order of Entry. With a volume of 70 and the text "Sound", the first is
// "Sound  70%_".
std::vector<std::string> Entries(const Values& v) {
  auto onOff = [](bool on) { return Text(on ? "On" : "Off"); };
  // Captions that are not keys show as written; none may start with a mark of the list.
  return {
      Text("SoundVolume") + "  " + std::to_string(v.soundVolume) + "%_", "−", "+|",
      Text("MusicVolume") + "  " + std::to_string(v.musicVolume) + "%_", "−", "+|",
      Text("Language") + "  " + Text(LanguageKey(v.language)) + "_", "◀", "▶|",
      Text("FullScreen") + "  " + onOff(v.fullScreen) + "|",
      Text("ReduceMotion") + "  " + onOff(v.reduceMotion) + "|",
      "Close|",
  };
}

namespace {
// Kept between calls so that Open can replace the dialog and Answer can close it; both test Get()
// first, as the node may be gone.
Handle<Node> dialog;
}

// Shows what is stored, not what a caller holds, so a change has to be stored before this is
// called.
void Open() {
  // A kept dialog: it is built afresh with the new captions after every change.
  if (Node* old = dialog.Get()) ember::DestroyImmediate(old);
  dialog = nullptr;
  game_view::OpenDialog(dialog, "Settings", Text("Settings"), "MyDialog", Entries(Load()));
  // A row shares its width by its buttons' pictures, and a caption has none: give the three
  // captions beside their step buttons the room, and the step buttons a square.
  Node* root = dialog.Get();
  if (!root) return;
  auto size = [&](int number, float preferred, float min) {
    Node* b = common::MyObject::GetChildFromAll(root, fmt::format("Button_{:02d}", number));
    if (!b) return;
    auto* e = b->GetComponent<LayoutElement>();
    if (!e) e = b->AddComponent<LayoutElement>();
    e->preferredWidth = preferred;
    e->minWidth = min;
    // Only the wide captions take up spare width: 332 gets a share of it, 52 gets none.
    e->flexibleWidth = preferred > 100.0f ? 1.0f : 0.0f;
  };
  for (int label : {SOUND_LABEL, MUSIC_LABEL, LANGUAGE_LABEL}) {
    size(label, 332.0f, 300.0f);
    // A setting's name and its value ("Language  System default") on one line.
    if (Node* b = common::MyObject::GetChildFromAll(root, fmt::format("Button_{:02d}", label)))
      if (Node* t = common::MyObject::GetChildFromAll(b, "Text"))
        if (auto* text = t->GetComponent<ember::Text>()) text->fontSize = 20;
  }
  for (int step : {SOUND_DOWN, SOUND_UP, MUSIC_DOWN, MUSIC_UP, LANGUAGE_PREV, LANGUAGE_NEXT})
    size(step, 52.0f, 48.0f);
}

void Answer(const std::string& result) {
  // An empty result means that nothing was answered, which must not reach the default case and
  // close the dialog.
  if (result.empty()) return;
  Values v = Load();
  const auto& choices = LanguageChoices();
  const int at = static_cast<int>(std::find(choices.begin(), choices.end(), v.language) - choices.begin());
  const int n = static_cast<int>(choices.size());
  const int i = Index(result);
  switch (i) {
    case SOUND_DOWN: v.soundVolume = std::max(0, v.soundVolume - VOLUME_STEP); break;
    case SOUND_UP: v.soundVolume = std::min(100, v.soundVolume + VOLUME_STEP); break;
    case MUSIC_DOWN: v.musicVolume = std::max(0, v.musicVolume - VOLUME_STEP); break;
    case MUSIC_UP: v.musicVolume = std::min(100, v.musicVolume + VOLUME_STEP); break;
    // Adding n before the subtraction keeps the index from going negative: with nine choices,
    // going back from 0 gives 8, and going on from 8 gives 0.
    case LANGUAGE_PREV: v.language = choices[(at + n - 1) % n]; break;
    case LANGUAGE_NEXT: v.language = choices[(at + 1) % n]; break;
    case FULL_SCREEN_BUTTON: v.fullScreen = !v.fullScreen; break;
    case REDUCE_MOTION_BUTTON: v.reduceMotion = !v.reduceMotion; break;
    default:
      // Close, the back key or a tap beside the panel.
      common::Sound::Play(common::Sound::SE::CANCEL);
      if (Node* old = dialog.Get()) ember::DestroyImmediate(old);
      dialog = nullptr;
      return;
  }
  common::Sound::Play(common::Sound::SE::DECIDE);
  // Store comes before Open, which reads the store, and Apply comes before it too, so that the new
  // captions are already in the new language.
  Store(v);
  Apply(v);
  Open();
  // The cursor stays on the button pressed.
  if (common::MyCanvas* c = common::MUI::scrDialog.Get()) {
    // The rebuilt dialog numbers its buttons as before, so the name in result still finds the same
    // button in the new map.
    const auto& pad = c->PadMap();
    for (size_t x = 0; x < pad.size(); ++x)
      for (size_t y = 0; y < pad[x].size(); ++y)
        if (pad[x][y] == result) c->SetupCursor(static_cast<int>(x), static_cast<int>(y));
  }
}

}  // namespace game::settings
