// Menu canvas set-up: button spec strings, the rows of a dialog, its message, icons, the
// pad map and localization of texts and pictures.
#include <fmt/format.h>

#include <charconv>

#include "common/routine/my_object.h"
#include "common/system/localize.h"
#include "common/ui/my_canvas.h"
#include "common/ui/my_selecter.h"
#include "engine/core/debug.h"
#include "engine/core/node.h"
#include "engine/core/node_template.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace ember;

namespace common {

namespace {

std::string TwoDigits(int n) { return fmt::format("{:02d}", n); }

// Searches one level down, unlike MyObject::GetChildFromAll, and skips nodes marked for
// destruction. A null parent gives null.
Node* DirectChild(Node* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (auto& c : parent->Children())
    if (c->name == name && !c->IsDestroyRequested()) return c.get();
  return nullptr;
}

// In a row this is the template button that BuildRows copies. The parent must not be null.
Node* FirstLiveChild(Node* parent) {
  for (auto& c : parent->Children())
    if (!c->IsDestroyRequested()) return c.get();
  return nullptr;
}

// "Texture/Menu/Title" gives "Title"; a path without a slash is returned unchanged.
std::string LastSegment(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool TextureExists(const std::string& path) {
  return Resources::Exists(path, Texture2D::Extensions());
}

}  // namespace

// --- button spec strings ----------------------------------------------------------------

MyCanvas::ButtonSpecList MyCanvas::ReadButtonSpecs(const std::vector<std::string>& btn) {
  ButtonSpecList list;
  int line = 0;
  int col = 0;
  bool tooMany = false;
  // Must run before line is advanced, as it stamps the entry with the current line. Entries past
  // MAX_LINES stay in the list but are not counted, since the per-line arrays have no slot for
  // them; the error is logged once per list.
  auto count = [&](ButtonSpec& e) {
    e.line = line;
    if (line < MAX_LINES) {
      ++list.lineEntries[line];
    } else if (!tooMany) {
      tooMany = true;
      Debug::LogError("MyCanvas: the button list has more than {} lines; '{}' and later are not shown",
                      MAX_LINES, e.key.empty() && e.separator ? "-" : e.key);
    }
  };
  for (const std::string& raw : btn) {
    ButtonSpec e;
    if (raw == "-") {
      // A separator takes a whole line, so a line still open is closed first.
      if (col > 0) {
        Debug::LogWarning("MyCanvas: a separator must stand alone in its line; the line before it "
                          "ends there");
        ++line;
        col = 0;
      }
      e.separator = true;
      e.lineEnd = true;
      count(e);
      if (line < MAX_LINES) list.lineHeight[line] = SEPARATOR_HEIGHT;
      list.entries.push_back(std::move(e));
      ++line;
      continue;
    }
    std::string t = raw;
    int height = 0;
    // The marks are peeled off from the outside in: line end, height, icon prefix, label.
    // "OK_(40)|" loses the bar, then "(40)", then the underscore, leaving the key "OK" with height
    // 40. A height is looked for after a bar alone, so "OK(40)" keeps its brackets as part of the
    // key.
    if (!t.empty() && t.back() == '|') {
      e.lineEnd = true;
      t.pop_back();
      size_t close = t.size();
      if (close > 0 && t[close - 1] == ')') {
        size_t open = t.rfind('(', close - 1);
        // Empty brackets are not a height: in "OK()|" the closing bracket directly follows the
        // opening one and the key stays "OK()".
        if (open != std::string::npos && close - 1 > open + 1) {
          const char* first = t.data() + open + 1;
          const char* last = t.data() + close - 1;
          auto [ptr, ec] = std::from_chars(first, last, height);
          // from_chars may stop early or overflow, so the code, the end position and the range are
          // all checked. On failure the height becomes 0, which means none, and the bracketed text
          // is still cut from the key.
          if (ec != std::errc() || ptr != last || height < 0 || height > 4096) {
            Debug::LogError("MyCanvas: button entry '{}': the line height '{}' is not a number "
                            "from 0 to 4096; ignored",
                            raw, std::string(first, last));
            height = 0;
          }
          t.erase(open);
        }
      }
    }
    if (!t.empty()) {
      switch (t.front()) {
        case '#': e.icon = ICON::LEFT_RIGHT; break;
        case '@': e.icon = ICON::CENTER; break;
        case '{': e.icon = ICON::LEFT; break;
        case '}': e.icon = ICON::RIGHT; break;
        default: break;
      }
      // One prefix character is removed; a second one stays in the key.
      if (e.icon != ICON::NON) t.erase(0, 1);
    }
    if (!t.empty() && t.back() == '_') {
      e.label = true;
      t.pop_back();
    }
    if (t.empty()) Debug::LogWarning("MyCanvas: button entry '{}' has no key", raw);
    e.key = t;
    // A centre icon replaces the caption, so no text is looked up for it.
    if (e.icon != ICON::CENTER) {
      e.caption = Localize::GetText(e.key);
      if (e.caption.empty()) e.caption = e.key;
    }
    count(e);
    // Has to come before line is advanced below, or the height would go to the next line.
    if (e.lineEnd && height > 0 && line < MAX_LINES) list.lineHeight[line] = height;
    list.entries.push_back(std::move(e));
    if (list.entries.back().lineEnd) {
      ++line;
      col = 0;
    } else {
      ++col;
    }
  }
  return list;
}

// Several keys share a picture whose name differs from the key, such as "Close" and "Cancel",
// which both give "Back". A key not in the table names its own picture.
std::string MyCanvas::IconPicture(const std::string& key) {
  static const std::pair<const char*, const char*> TABLE[] = {
      {"Cancel", "Back"},          {"Close", "Back"},
      {"HowToPlay", "Help"},       {"Share", "Share(Android)"},
      {"Replay", "Forward"},       {"BrindleReview", "Review"},
      {"BrindleCatalog", "Brindle"}, {"BrindleCatalogApp", "BrindleApp"}};
  for (const auto& [k, picture] : TABLE)
    if (key == k) return picture;
  return key;
}

// --- set-up -------------------------------------------------------------------------------

void MyCanvas::Setup(const std::string& mes, const std::vector<std::string>& btn) {
  // Setup may be called before Awake has run; Create finds the panel, the selecter and the system
  // buttons and does nothing the second time.
  Create();
  // The rows exist after the first call, so a repeated call just restarts the fade-in. Building
  // again would clone buttons and add click listeners a second time.
  if (isReady) {
    mode = MODE::FADE_IN;
    count = 0.0f;
    node()->SetActive(true);
    return;
  }
  if (doLocalize) LocalizeTextComponent(*node(), true);
  ButtonSpecList specs = ReadButtonSpecs(btn);
  SetMessage(mes);
  BuildRows(specs);
  // Reads the button names and the rows that BuildRows leaves behind, so it must follow it.
  BuildPadMap();
  mode = MODE::FADE_IN;
  count = 0.0f;
  isReady = true;
  lastLanguage = Localize::language;
  node()->SetActive(true);
}

// Chooses between text and picture. An empty message hides both nodes if removeNeedless is set,
// "Texture:Title" loads "Texture/Title" into MainImage and hides the text, and other messages go
// to TextMessage and hide the picture.
void MyCanvas::SetMessage(const std::string& mes) {
  Node* text = MyObject::GetChildFromAll(node(), "TextMessage");
  Node* image = MyObject::GetChildFromAll(node(), "MainImage");
  if (mes.empty()) {
    if (removeNeedless) {
      if (text) text->SetActive(false);
      if (image) image->SetActive(false);
    }
    return;
  }
  static constexpr std::string_view TEXTURE = "Texture:";
  if (mes.compare(0, TEXTURE.size(), TEXTURE) == 0) {
    RawImage* raw = image ? image->GetComponent<RawImage>() : nullptr;
    if (!raw) {
      Debug::LogError("MyCanvas '{}': a picture message needs a 'MainImage' raw image",
                      node()->name);
    } else {
      raw->texture = Resources::Load<Texture2D>("Texture/" + mes.substr(TEXTURE.size()));
    }
    if (text) text->SetActive(false);
    return;
  }
  Text* t = text ? text->GetComponent<Text>() : nullptr;
  if (!t)
    Debug::LogError("MyCanvas '{}': a message needs a 'TextMessage' text", node()->name);
  else
    t->text = mes;
  if (image) image->SetActive(false);
}

// Expects the entries of a line to stand together in the list, as ReadButtonSpecs leaves them.
// Each row holds a template button as its first live child; the row's further buttons are cloned
// from it.
void MyCanvas::BuildRows(const ButtonSpecList& specs) {
  std::array<bool, MAX_LINES> used{};
  // Numbers the buttons through all rows, and separators take no number. Two buttons, a separator
  // and one more button become Button_00, Button_01 and Button_02, the names that reach OnCLick.
  int j = 0;
  int col = 0;
  int lastLine = -1;
  bool overLimit = false;
  for (const ButtonSpec& e : specs.entries) {
    if (e.line != lastLine) col = 0;
    lastLine = e.line;
    // An entry whose line has no row is skipped and takes no number; the lines after it
    // still go to their own rows.
    if (e.line >= MAX_LINES) continue;
    Node* row = MyObject::GetChildFromAll(node(), "PanelLine_" + TwoDigits(e.line));
    if (!row) continue;
    Node* first = FirstLiveChild(row);
    if (!first) {
      Debug::LogError("MyCanvas '{}': row '{}' has no template button", node()->name, row->name);
      continue;
    }
    if (col == 0) {
      used[e.line] = true;
      const int height = specs.lineHeight[e.line];
      LayoutElement* layout = row->GetComponent<LayoutElement>();
      if (height > 0 && layout) layout->preferredHeight = static_cast<float>(height);
      // All copies are made at the row's first entry, while the template is still untouched. Made
      // later they could carry its caption, icon or label changes. With j = 2 and three entries
      // the copies become Button_03 and Button_04, and the template becomes Button_02.
      for (int n = 1; n < specs.lineEntries[e.line]; ++n) {
        Node* copy = Clone(*first, row);
        if (!copy) break;
        copy->name = "Button_" + TwoDigits(j + n);
        copy->SetLocalScale(glm::vec3(1.0f));
      }
      first->name = "Button_" + TwoDigits(j);
    }
    ++col;
    // Finds the template for the row's first entry and a clone for the later ones, by the names
    // given above.
    Node* btn = DirectChild(row, "Button_" + TwoDigits(j));
    if (e.separator) {
      first->name = "Button_Line";
      // The row loses its button but stays as a gap of fixed height. It was marked as used, so the
      // clean-up at the end keeps it.
      DestroyImmediate(first);
      if (LayoutElement* layout = row->GetComponent<LayoutElement>())
        layout->preferredHeight = static_cast<float>(SEPARATOR_HEIGHT);
      continue;
    }
    if (!btn) continue;
    // Later buttons are still built and shown, but get no click listener; the warning is logged
    // once.
    if (j < MAX_BUTTONS) {
      if (Button* b = btn->GetComponent<Button>()) {
        // The listener outlives this call, so it keeps a handle to the canvas and its own copy of
        // the name.
        Handle<MyCanvas> self(this);
        std::string name = btn->name;
        b->onClick.AddListener([self, name] {
          if (MyCanvas* c = self.Get()) c->OnCLick(name);
        });
      }
    } else if (!overLimit) {
      overLimit = true;
      Debug::LogWarning("MyCanvas '{}': buttons from '{}' on report nothing (at most {})",
                        node()->name, btn->name, MAX_BUTTONS);
    }
    if (e.label) {
      // A label is a button that cannot be pressed and has no background image. It still takes a
      // number.
      if (Button* b = btn->GetComponent<Button>()) b->SetInteractable(false);
      if (Image* img = btn->GetComponent<Image>()) DestroyImmediate(img);
    }
    Node* text = DirectChild(btn, "Text");
    if (!text) {
      Debug::LogWarning("MyCanvas '{}': button '{}' has no 'Text'; '{}' shows no caption",
                        node()->name, btn->name, e.key);
      // The number advances even without a caption, because the row's copies were already named on
      // the basis of one number per entry.
      ++j;
      continue;
    }
    if (e.icon == ICON::CENTER) {
      // The text node makes room for the centred icon.
      DestroyImmediate(text);
    } else if (Text* t = text->GetComponent<Text>()) {
      t->text = e.caption;
    }
    if (e.icon != ICON::NON) {
      std::string picture = IconPicture(e.key);
      std::shared_ptr<Texture2D> tex;
      // If the picture is missing, tex is null and the icon is still added, with whatever picture
      // its template has.
      if (!picture.empty()) tex = Resources::Load<Texture2D>("Texture/Button/" + picture);
      if (e.icon == ICON::CENTER) AddIconCenter(*btn, tex);
      if (e.icon == ICON::LEFT || e.icon == ICON::LEFT_RIGHT) AddIconLeft(*btn, tex);
      if (e.icon == ICON::RIGHT || e.icon == ICON::LEFT_RIGHT) AddIconRight(*btn, tex);
    }
    ++j;
  }
  if (!removeNeedless) return;
  // Removes the rows that no entry used. The line number is read from the last two characters, so
  // "PanelLine_07" is row 7. A name that does not end in two digits is left alone, and a row
  // numbered 10 or higher is removed, as it cannot be in use.
  for (Node* row : MyObject::GetChildsFromAllContain(node(), "PanelLine_")) {
    const std::string& name = row->name;
    if (name.size() < 2) continue;
    int line = -1;
    auto [ptr, ec] = std::from_chars(name.data() + name.size() - 2, name.data() + name.size(), line);
    if (ec != std::errc() || ptr != name.data() + name.size()) continue;
    if (line >= 0 && line < MAX_LINES && used[line]) continue;
    row->SetActive(false);
    DestroyImmediate(row);
  }
}

// Lays out the live buttons as a table indexed [x][y], column first, for the selecter to move
// through. Label buttons are included, since they keep their Button component.
void MyCanvas::BuildPadMap() {
  MyArray::StringTable map(PAD_MAP_SIZE, std::vector<std::string>(PAD_MAP_SIZE));
  for (int y = 0; y < PAD_MAP_SIZE; ++y) {
    Node* row = MyObject::GetChildFromAll(node(), "PanelLine_" + TwoDigits(y));
    // Stops at the first missing row number, so rows after a gap in the numbering do not reach the
    // map.
    if (!row) break;
    int x = 0;
    for (auto& child : row->Children()) {
      // Hidden buttons take no column, so the visible ones stand next to each other in the map.
      if (child->IsDestroyRequested() || !child->activeInHierarchy()) continue;
      if (!child->GetComponent<Button>()) continue;
      if (x < PAD_MAP_SIZE) map[x][y] = child->name;
      ++x;
    }
  }
  padMap = OrganizePadMap(map);
  MySelecter* sel = selecter.Get();
  // With no button found the selecter keeps its map and its enabled state.
  if (!padMap.empty() && sel) {
    sel->SetMap(padMap);
    sel->SetEnabled(true);
  }
}

// With A and B in the first row and C alone in the second, the second row's right cell is empty
// and gets C as well. A cursor moving down from B then reaches C and not a hole.
MyArray::StringTable MyCanvas::OrganizePadMap(const MyArray::StringTable& map) {
  auto emptyColumn = [](const MyArray::StringTable& m, size_t x) {
    for (const auto& cell : m[x])
      if (!cell.empty()) return false;
    return true;
  };
  auto emptyRow = [](const MyArray::StringTable& m, size_t y) {
    for (const auto& column : m)
      if (y < column.size() && !column[y].empty()) return false;
    return true;
  };
  MyArray::StringTable m = map;
  // Goes from the last column to the first, so a removal does not shift the columns still to be
  // tested. The rows below are handled the same way.
  for (size_t x = m.size(); x-- > 0;)
    if (emptyColumn(m, x)) m = MyArray::RemoveCol(m, static_cast<int>(x));
  size_t height = 0;
  for (const auto& column : m) height = std::max(height, column.size());
  for (size_t y = height; y-- > 0;)
    if (emptyRow(m, y)) m = MyArray::RemoveRow(m, static_cast<int>(y));
  // A rectangle of the cells that are left.
  size_t w = 0, h = 0;
  for (size_t x = 0; x < m.size(); ++x)
    for (size_t y = 0; y < m[x].size(); ++y)
      if (!m[x][y].empty()) {
        w = std::max(w, x + 1);
        h = std::max(h, y + 1);
      }
  // Columns may differ in length after the removals. Copying into a w by h table makes them equal,
  // so the fill below can index every cell.
  MyArray::StringTable out(w, std::vector<std::string>(h));
  for (size_t x = 0; x < w; ++x)
    for (size_t y = 0; y < h && y < m[x].size(); ++y) out[x][y] = m[x][y];
  // Works from left to right, so a filled cell can fill the next one. Column 0 has no left
  // neighbour, and an empty cell there stays empty.
  for (size_t x = 1; x < w; ++x)
    for (size_t y = 0; y < h; ++y)
      if (out[x][y].empty()) out[x][y] = out[x - 1][y];
  return out;
}

// --- icons ----------------------------------------------------------------------------------

Node* MyCanvas::AddIcon(Node& objBtn, const char* tpl, const char* name, float x,
                        const std::shared_ptr<Texture2D>& tex) {
  auto t = Resources::Load<NodeTemplate>(tpl);
  // The icon becomes a child of the button. A missing template gives null, which is logged, and
  // the button is left without an icon.
  Node* icon = t ? Instantiate(t, &objBtn) : nullptr;
  if (!icon) {
    Debug::LogError("MyCanvas '{}': no icon template '{}'", node()->name, tpl);
    return nullptr;
  }
  icon->name = name;
  icon->SetAsFirstSibling();
  icon->SetLocalScale(glm::vec3(1.0f));
  RectTransform(icon).SetAnchoredPosition({x, 0.0f});
  if (tex) {
    RawImage* raw = icon->GetComponent<RawImage>();
    // The raw image may sit on a child of the icon, not on its root.
    if (!raw) raw = icon->GetComponentInChildren<RawImage>(true);
    if (raw) raw->texture = tex;
  }
  return icon;
}

void MyCanvas::AddIconCenter(Node& objBtn, std::shared_ptr<Texture2D> tex) {
  AddIcon(objBtn, "Menu/ButtonIcon/Icon", "Icon", 0.0f, tex);
}
// The left and right icons use mirrored offsets, 27.5 and -27.5; AddIcon sets them as the anchored
// x position.
void MyCanvas::AddIconLeft(Node& objBtn, std::shared_ptr<Texture2D> tex) {
  AddIcon(objBtn, "Menu/ButtonIcon/IconL", "IconL", 27.5f, tex);
}
void MyCanvas::AddIconRight(Node& objBtn, std::shared_ptr<Texture2D> tex) {
  AddIcon(objBtn, "Menu/ButtonIcon/IconR", "IconR", -27.5f, tex);
}

// --- localization ---------------------------------------------------------------------------

void MyCanvas::LocalizeTextComponent(Node& obj, bool flgRe) {
  if (flgRe || !textsRecorded) {
    localizedTexts.clear();
    textsRecorded = true;
    std::vector<Node*> stack;
    // Children are pushed in reverse so that the stack yields them in their own order. The walk
    // starts below obj, so a Text on obj itself is not recorded.
    for (auto it = obj.Children().rbegin(); it != obj.Children().rend(); ++it)
      stack.push_back(it->get());
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      if (Text* t = n->GetComponent<Text>()) {
        // The key must be stored before the next lines overwrite the text.
        localizedTexts.push_back({Handle<Component>(t), t->text});
        std::string s = Localize::GetText(t->text);
        // Text without a translation stays as it is, so fixed captions and numbers are not
        // blanked.
        if (!s.empty()) t->text = s;
      }
      for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it)
        stack.push_back(it->get());
    }
    return;
  }
  for (auto& rec : localizedTexts) {
    auto* t = static_cast<Text*>(rec.text.Get());
    // A text destroyed since the recording is skipped, and its record stays in the list.
    if (!t) continue;
    std::string s = Localize::GetText(rec.key);
    if (!s.empty()) t->text = s;
  }
}

// Builds folder/label plus the language's suffix, and falls back to the "(Eng)" picture if that
// file does not exist. Folder "Menu" and label "Title" give "Menu/Title" plus
// Localize::footerMulti, or else "Menu/Title(Eng)". Without a folder the label alone is the base.
void MyCanvas::LoadLocalizedPicture(size_t i) {
  RawImage* raw = localizeImage[i].Get();
  if (!raw || i >= localizeLabel.size() || localizeLabel[i].empty()) return;
  const std::string folder = i < localizeFolder.size() ? localizeFolder[i] : std::string();
  const std::string base = folder.empty() ? localizeLabel[i] : folder + "/" + localizeLabel[i];
  std::string path = base + Localize::footerMulti;
  if (!TextureExists(path)) path = base + "(Eng)";
  // The right picture is already in place, so the load is saved.
  if (raw->texture && raw->texture->path == path) return;
  // A failed load keeps the picture shown so far.
  if (auto tex = Resources::Load<Texture2D>(path)) raw->texture = tex;
}

void MyCanvas::ReAwake() {
  Localize::LoadLanguageFile(false);
  // The base names are taken from the pictures set in the template, before LoadLocalizedPicture
  // replaces them. Read again later, the path would already carry a language suffix, so this
  // happens just when the sizes differ.
  if (localizeLabel.size() != localizeImage.size()) {
    localizeLabel.assign(localizeImage.size(), std::string());
    for (size_t i = 0; i < localizeImage.size(); ++i)
      if (RawImage* raw = localizeImage[i].Get(); raw && raw->texture)
        localizeLabel[i] = LastSegment(raw->texture->path);
  }
  if (Localize::footerMulti.empty()) return;
  for (size_t i = 0; i < localizeImage.size(); ++i) LoadLocalizedPicture(i);
}

void MyCanvas::ReStart() {
  if (doLocalize) LocalizeTextComponent(*node(), true);
  lastLanguage = Localize::language;
}

// Called from Fade when the language has changed. The language file comes first, since the
// pictures and texts below depend on it; passing false makes the texts use their recorded keys.
void MyCanvas::ReLocalize() {
  Resources::UnloadUnused();
  Localize::LoadLanguageFile(false);
  for (size_t i = 0; i < localizeImage.size(); ++i) LoadLocalizedPicture(i);
  if (doLocalize) LocalizeTextComponent(*node(), false);
  // Marks the canvas as up to date, so the next fade-in does not do this work again.
  lastLanguage = Localize::language;
}

void MyCanvas::TakeFirstFrameState() {
  if (firstFrameDone) return;
  firstFrameDone = true;
  if (Node* fp = DirectChild(node(), "FadePanel")) {
    fadePanel = fp->GetComponent<Image>();
    if (Image* img = fadePanel.Get()) {
      // The colour is kept because SetFadePanelAlpha rewrites all four components and takes red,
      // green and blue from here. The image then starts transparent.
      fadePanelColor = img->color;
      img->color.a = 0.0f;
    }
  }
  if (Node* mi = MyObject::GetChildFromAll(node(), "MainImage")) {
    mainImage = mi;
    mainImageRaw = mi->GetComponent<RawImage>();
    mainImageLayout = mi->GetComponent<LayoutElement>();
    // The texture size is read once, here, and StepMainImage relies on it. Without a texture it
    // stays zero and that step does nothing.
    if (RawImage* raw = mainImageRaw.Get(); raw && raw->texture)
      mainImageTexSize = {static_cast<float>(raw->texture->width()),
                          static_cast<float>(raw->texture->height())};
  }
  ReStart();
}

}  // namespace common
