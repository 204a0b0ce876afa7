/*
 * Builds trees of volume groups, from code or JSON, and finds groups in them by name or path. A
 * mixer owns its groups in one flat list with the root first; parent links are raw pointers, which
 * stay valid as the list grows because each group is allocated separately. Handles come from
 * lookups that share the mixer's ownership, so a mixer must be held by a shared_ptr before groups
 * are added or searched.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/core/json_text.h"

namespace ember {

namespace {
std::shared_ptr<AudioMixer>& MainMixer() {
  static std::shared_ptr<AudioMixer> mixer;
  return mixer;
}
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

// Walks up to the root, clamping at each step because volume is a public field: 0.5 under a root
// at 0.8 gives 0.4.
float AudioMixerGroup::EffectiveVolume() const {
  float v = 1.0f;
  for (const AudioMixerGroup* g = this; g; g = g->parent) {
    if (g->mute) return 0.0f;
    v *= std::clamp(g->volume, 0.0f, 1.0f);
  }
  return v;
}

// The root is pushed directly because AddGroup needs an existing front entry, and no shared_ptr
// owns the mixer yet during construction.
AudioMixer::AudioMixer() {
  auto master = std::make_unique<AudioMixerGroup>();
  master->name = "Master";
  master->path = "Master";
  master->mixer = this;
  groups_.push_back(std::move(master));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& groupName,
                                                      const std::string& parentName) {
  if (auto existing = FindGroup(groupName)) return existing;
  // The root is the fallback, so an unknown parent name is accepted silently here; Parse checks
  // for it beforehand.
  AudioMixerGroup* parent = groups_.front().get();
  for (auto& g : groups_)
    if (g->name == parentName) parent = g.get();
  auto group = std::make_unique<AudioMixerGroup>();
  group->name = groupName;
  group->path = parent->path + "/" + groupName;
  group->parent = parent;
  group->mixer = this;
  groups_.push_back(std::move(group));
  return FindGroup(groupName);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& groupName) {
  for (auto& g : groups_)
    if (g->name == groupName) {
      // Shares the mixer's ownership, so a source's group never outlives its mixer.
      auto self = weak_from_this().lock();
      // The returned pointer counts references on the mixer but points at the group.
      if (!self) return nullptr;
      return std::shared_ptr<AudioMixerGroup>(self, g.get());
    }
  return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    const std::string& subPath) {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  auto self = weak_from_this().lock();
  if (!self || subPath.empty()) return out;
  for (auto& g : groups_) {
    // "Master/SE" matches that group and "Master/SE/Steps" but not "Master/SE2", thanks to the
    // added slash. Plain "SE" does not bring in its children, since paths start at "Master".
    bool match = g->name == subPath || g->path == subPath || EndsWith(g->path, "/" + subPath) ||
                 g->path.rfind(subPath + "/", 0) == 0;
    if (match) out.emplace_back(self, g.get());
  }
  return out;
}

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
  auto mixer = std::make_shared<AudioMixer>();
  mixer->name = "Main";
  mixer->AddGroup("SE");
  mixer->AddGroup("BGM");
  return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Main() {
  auto& m = MainMixer();
  if (!m) m = CreateDefault();
  return m;
}

void AudioMixer::ResetMain() {
  // Drops only this reference: a source still holding a group keeps the old mixer alive, while the
  // next Main() call builds a separate one.
  MainMixer().reset();
}

std::vector<std::string> AudioMixer::Extensions() {
  return {".mixer"};
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFromFile(const std::string& file,
                                                     const std::string& resourcePath) {
  std::string text, why;
  if (!ReadFile(file, text, file_limit::TEMPLATE, &why)) {
    Debug::LogError("AudioMixer: cannot read {}: {}", file, why);
    return nullptr;
  }
  auto mixer = Parse(text, file);
  if (mixer) {
    auto slash = resourcePath.rfind('/');
    mixer->name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
  }
  return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(const std::string& text, const std::string& where) {
  auto j = ParseJsonBounded(text);
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogError("AudioMixer: {} is not a JSON object", where);
    return nullptr;
  }
  auto mixer = std::make_shared<AudioMixer>();
  // A file without "groups" is valid and yields just the root.
  if (j.contains("groups")) {
    if (!j["groups"].is_array()) {
      Debug::LogError("AudioMixer: {}: \"groups\" must be an array", where);
      return nullptr;
    }
    for (const auto& g : j["groups"]) {
      if (!g.is_object() || !g.contains("name") || !g["name"].is_string() ||
          g["name"].get<std::string>().empty()) {
        Debug::LogError("AudioMixer: {}: every group needs a \"name\"", where);
        return nullptr;
      }
      // Checked first because value() below throws when the key holds another type.
      if (g.contains("parent") && !g["parent"].is_string()) {
        Debug::LogError("AudioMixer: {}: group {} names its parent with something not a name",
                        where, g["name"].get<std::string>());
        return nullptr;
      }
      std::string parent = g.value("parent", std::string("Master"));
      // Entries are resolved in file order, so a parent must be listed before its children.
      if (!mixer->FindGroup(parent)) {
        Debug::LogError("AudioMixer: {}: group {} names an unknown parent {}", where,
                        g["name"].get<std::string>(), parent);
        return nullptr;
      }
      // A repeated name returns the existing group, which keeps its first parent but takes the new
      // volume and mute. An entry named "Master" therefore adjusts the root.
      auto group = mixer->AddGroup(g["name"].get<std::string>(), parent);
      if (g.contains("volume") && g["volume"].is_number())
        group->volume = std::clamp(g["volume"].get<float>(), 0.0f, 1.0f);
      if (g.contains("mute") && g["mute"].is_boolean()) group->mute = g["mute"].get<bool>();
    }
  }
  return mixer;
}

}  // namespace ember
