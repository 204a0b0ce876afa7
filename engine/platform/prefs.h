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
  // Writes a temporary file of its own, syncs it and renames it over the old one. False
  // (logged) when the file could not be written, or when saving is off this run; the old
  // file is then untouched.
  static bool Save();
  // Saving is off this run: the file exists but cannot be read (it may hold records), a
  // broken file could not be moved aside, or another instance owns the data folder.
  static bool IsReadOnly();
  static void SetReadOnly(const std::string& reason);
  // Removes temporary files left by killed savers; only the owner of the folder may.
  static void RemoveStaleTemporaries();

  // The file in use; set before the first access (App does it from the data folder).
  static void SetFile(const std::string& path);
  static const std::string& File();
  // Forgets the in-memory state; the next access reads the file again.
  static void Reset();
};

}  // namespace ember
