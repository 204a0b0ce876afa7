#pragma once

#include <string>

namespace ember {

// One game instance owns a data folder at a time: an advisory lock on "emberfall.lock"
// in it, held while the object lives and released by the system when the process dies
// (a killed game never leaves the folder locked). The lock file records the owner's
// process id for the message a second instance gives.
class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // False when another holder has the folder (*why names it) or the lock file cannot be
  // made (*why gives the system's error).
  bool Acquire(const std::string& folder, std::string* why = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }

  static constexpr const char* FILE_NAME = "emberfall.lock";

 private:
  int fd_ = -1;
};

}  // namespace ember
