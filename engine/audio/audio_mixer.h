#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace ember {

class AudioMixer;

// One bus of a mixer. Sources routed to it are scaled by its volume and every parent's.
// Handed out as shared pointers that keep the whole mixer alive.
struct AudioMixerGroup {
  std::string name;     // "SE"
  std::string path;     // "Master/SE"
  float volume = 1.0f;  // linear, 0 to 1
  bool mute = false;
  AudioMixerGroup* parent = nullptr;  // none for the root
  AudioMixer* mixer = nullptr;

  // This group's volume times its parents', 0 when any of them is muted.
  float EffectiveVolume() const;
};

// A tree of groups under "Master". The engine's default mixer (Main) has the groups
// "SE" (effects) and "BGM" (music). A mixer file ("Audio/Main.mixer", JSON) lists groups:
//   {"groups": [{"name": "SE", "parent": "Master", "volume": 1.0}, ...]}
class AudioMixer : public Resource, public std::enable_shared_from_this<AudioMixer> {
 public:
  AudioMixer();
  std::string name = "Mixer";

  // Adds a group under parent ("" or "Master" = the root); returns the existing one
  // when the name is taken.
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& groupName,
                                            const std::string& parentName = "Master");
  // Groups whose name equals subPath or whose path ends with "/" + subPath or starts
  // with subPath ("SE", "Master/SE"), in creation order. Empty when none match.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath);
  // The group with this exact name, or none.
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& groupName);
  std::shared_ptr<AudioMixerGroup> master() { return FindGroup("Master"); }
  int GroupCount() const { return static_cast<int>(groups_.size()); }

  // The shared default mixer with "Master", "SE" and "BGM"; made fresh at every reset.
  static std::shared_ptr<AudioMixer> Main();
  static void ResetMain();

  static std::vector<std::string> Extensions();  // ".mixer"
  static std::shared_ptr<AudioMixer> LoadFromFile(const std::string& file,
                                                  const std::string& resourcePath);
  // Builds from the JSON text of a mixer file; none (logged) when malformed.
  static std::shared_ptr<AudioMixer> Parse(const std::string& text, const std::string& where);
  static std::shared_ptr<AudioMixer> CreateDefault();

 private:
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace ember
