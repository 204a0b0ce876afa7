/*
 * Takes an exclusive advisory lock on a file inside the data folder and keeps its descriptor open
 * for as long as the lock is wanted. Acquire first drops a lock it already holds, and fd_ is set
 * only on success.
 */
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace ember {

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::string& folder, std::string* why) {
  Release();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string file = folder + "/" + FILE_NAME;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (why) *why = file + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept at once: pread and close may change errno, and the message depends on it.
    int err = errno;
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    ::close(fd);
    if (why) {
      if (err == EWOULDBLOCK)
        *why = "another Emberfall" + (pid.empty() ? std::string() : " (process " + pid + ")") +
               " is using " + folder;
      else
        *why = file + ": " + std::strerror(err);
    }
    return false;
  }
  std::string pid = std::to_string(::getpid()) + "\n";
  // Done only under the lock, so a refused instance leaves the owner's id alone. Without
  // truncating, 812 written over 40717 would leave a stray 7 on a second line.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  fd_ = fd;
  return true;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

}  // namespace ember
