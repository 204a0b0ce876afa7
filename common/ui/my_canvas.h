#pragma once

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/routine/my_array.h"
#include "common/ui/click_receiver.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"

namespace ember {
class CanvasGroup;
class Image;
class LayoutElement;
class Node;
class RawImage;
class Texture2D;
}  // namespace ember

namespace common {

class MyButton;
class MySelecter;

// The root of every menu and dialog: fades its "Panel" in and out, localizes the texts
// and pictures under it, builds a dialog's rows of buttons from button spec strings, and
// keeps the name of the last pressed button for its owner to poll once a frame
// (MenuUpdate). Every timer runs in real time (frame time ÷ time scale).
class MyCanvas : public ember::Component, public ClickReceiver {
  EMBER_COMPONENT(MyCanvas)
 public:
  enum class MODE { STANDBY = 0, FADE_IN = 1, INPUT = 2, FADE_OUT = 3 };
  enum class ICON { NON = 0, LEFT = 1, RIGHT = 2, LEFT_RIGHT = 3, CENTER = 4 };
  enum class FADE_EFFECT { NOP = 0, ZOOM = 1, POPUP = 2 };
  enum EFFECT : int { NOP = 0, SWING = 1, BUBBLE = 2, SWING_BUBBLE = 3, SWELL = 4, SWING_SWELL = 5 };
  enum TRANS : int { TRANS_NOP = 0, TRANS_MOVE = 1, TRANS_ROTATE = 2, TRANS_ZOOM = 4 };
  static constexpr float SCREEN_CANCEL_DELAY = 1.5f;
  static constexpr int MAX_LINES = 10;
  static constexpr int MAX_BUTTONS = 20;  // "Button_00".."Button_19" report clicks
  static constexpr int PAD_MAP_SIZE = 20;
  static constexpr int SEPARATOR_HEIGHT = 10;
  // The buttons the canvas shows, hides, folds and pulls up together.
  static const std::array<const char*, 30> SYSTEM_BUTTONS;

  // --- settings (template fields of the same names) ---------------------------------
  bool dialogMode = false, doLocalize = true, removeNeedless = true;
  float termFadeIn = 0.5f, termFadeOut = 0.5f;
  int effect = NOP;  // EFFECT bits
  FADE_EFFECT fadeEffect = FADE_EFFECT::ZOOM;
  int buttonEffect = 0;  // a MyButton::EFFECT value
  std::vector<ember::Handle<ember::RawImage>> localizeImage;
  std::vector<std::string> localizeFolder;
  float ScaleFadeIn = 1.0f, ScaleFadeOut = 1.2f;
  bool withDestroy = false;
  MODE mode = MODE::STANDBY;
  std::string lastPushButton;
  float lastValue = 0.0f;

  // --- button spec strings ------------------------------------------------------------
  // One entry read: icon prefix, key, label mark "_", height "(n)" and line end "|".
  struct ButtonSpec {
    std::string key;
    std::string caption;  // localized key (the key itself without a translation)
    ICON icon = ICON::NON;
    bool label = false;
    bool lineEnd = false;
    bool separator = false;
    int line = 0;  // the line the entry lands in
  };
  struct ButtonSpecList {
    std::vector<ButtonSpec> entries;
    std::array<int, MAX_LINES> lineEntries{};  // entries per line
    std::array<int, MAX_LINES> lineHeight{};   // preferred height, 0 = none
  };
  // Reads the entries; a malformed entry is logged and read as well as it can be.
  static ButtonSpecList ReadButtonSpecs(const std::vector<std::string>& btn);
  // The picture under "Texture/Button/" of an icon entry's key.
  static std::string IconPicture(const std::string& key);

  // --- set-up and the result protocol ---------------------------------------------------
  // Builds the message and rows (first call only) and starts the fade-in.
  void Setup(const std::string& mes, const std::vector<std::string>& btn);
  std::string MenuUpdate();
  std::string MenuUpdate(MyButton* cenBtn, bool flgSelCan);
  std::string MenuUpdate(const std::string& pushButton, MyButton* crnBtn, bool flgSelCan);
  std::string MenuUpdate(int& pul);
  std::string MenuUpdate(MyButton* cenBtn, bool flgSelCan, int& pul);
  std::string MenuUpdate(const std::string& pushButton, MyButton* crnBtn, bool flgSelCan, int& idx);
  // Reads and clears the pending result; "#Escape" for a back key with nothing pending.
  std::string GetPushButton();
  void OnCLick(const std::string& mes) override;
  void OnValueChanged(float val);
  void OnValueChanged(bool flg);

  // --- modes ---------------------------------------------------------------------------
  void FadeIn();
  void FadeOut();
  void Display();  // a fade-in that ends on the next frame
  void Disable();  // a fade-out that ends on the next frame
  void Fade(MODE fadeMode, float trm);
  void ButtonShowAll();
  void ButtonHideAll();
  void ButtonFadeOutAll();
  void ButtonPullupAll();
  void SetupCursor(int sx, int sy);
  void SetupPosition(const glm::vec2& pos);
  // Timed panel transforms; they share one clock with each other and the fades.
  void Move(const glm::vec3& pos, float trm);
  void Rotate(const glm::vec3& ang, float trm);
  void Zoom(const glm::vec3& scl, float trm);

  // Drops empty columns and rows, then fills each row's gaps from the cell on its left.
  static MyArray::StringTable OrganizePadMap(const MyArray::StringTable& map);  // [x][y]
  void AddIconCenter(ember::Node& objBtn, std::shared_ptr<ember::Texture2D> tex);
  void AddIconLeft(ember::Node& objBtn, std::shared_ptr<ember::Texture2D> tex);
  void AddIconRight(ember::Node& objBtn, std::shared_ptr<ember::Texture2D> tex);
  void LocalizeTextComponent(ember::Node& obj, bool flgRe);
  void ReAwake();  // re-localize the pictures and texts for the current language
  void ReStart();
  bool IsReady() const { return isReady; }

  // --- for owners, navigators and tests -----------------------------------------------
  ember::Node* Panel() const;
  MySelecter* Selecter() const;
  // The organized pad map of the last Setup ([x][y], empty before).
  const MyArray::StringTable& PadMap() const { return padMap; }
  MyButton* SystemButton(int index) const;
  float Count() const { return count; }
  float CancelCount() const { return cancelCount; }
  const glm::vec3& DefaultScale() const { return defaultScale; }
  int TransMode() const { return transMode; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Create();
  void TakeFirstFrameState();
  void BuildRows(const ButtonSpecList& specs);
  void BuildPadMap();
  void SetMessage(const std::string& mes);
  void ReLocalize();
  void LoadLocalizedPicture(size_t i);
  void SetFadePanelAlpha(float a);
  void SetPanelAlpha(float a);
  void EndFadeOut();
  void StepFadeIn(float dt);
  void StepFadeOut(float dt);
  void StepTransform(float dt);
  void StepIdleEffects();
  void StepMainImage();
  ember::Node* AddIcon(ember::Node& objBtn, const char* tpl, const char* name, float x,
                       const std::shared_ptr<ember::Texture2D>& tex);

  bool created = false;
  bool firstFrameDone = false;
  bool isReady = false;
  float count = 0.0f;
  float cancelCount = 0.0f;
  glm::vec3 defaultScale{0.0f};
  float cntEff = 0.0f;
  int transMode = TRANS_NOP;
  glm::vec3 posFr{0.0f}, posTo{0.0f}, angFr{0.0f}, angTo{0.0f}, sclFr{1.0f}, sclTo{1.0f};
  float termTtans = 0.0f;

  ember::Handle<ember::Node> panel;
  ember::Handle<ember::CanvasGroup> panelGroup;
  ember::Handle<ember::Image> fadePanel;
  glm::vec4 fadePanelColor{0.0f, 0.0f, 0.0f, 0.5f};
  ember::Handle<ember::Node> mainImage;
  ember::Handle<ember::RawImage> mainImageRaw;
  ember::Handle<ember::LayoutElement> mainImageLayout;
  glm::vec2 mainImageTexSize{0.0f};
  ember::Handle<MySelecter> selecter;
  std::array<ember::Handle<MyButton>, 30> systemButtons;
  MyArray::StringTable padMap;

  struct LocalizedText {
    ember::Handle<ember::Component> text;  // a Text or RichText
    std::string key;
  };
  std::vector<LocalizedText> localizedTexts;
  bool textsRecorded = false;
  std::vector<std::string> localizeLabel;
  ember::SystemLanguage lastLanguage = ember::SystemLanguage::Unknown;
};

}  // namespace common
