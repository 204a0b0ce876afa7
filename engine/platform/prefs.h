#pragma once

#include <string>

namespace ember {

// The settings store: integers and strings by key in one JSON file in the data
// folder. Changes are kept in memory until Save, which replaces the file atomically.
class Prefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes a temporary file, syncs it and renames it over the old one. False (logged)
  // when the file could not be written; the old file is then untouched.
  static bool Save();

  // The file in use; set before the first access (App does it from the data folder).
  static void SetFile(const std::string& path);
  static const std::string& File();
  // Forgets the in-memory state; the next access reads the file again.
  static void Reset();
};

}  // namespace ember
