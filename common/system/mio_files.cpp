#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/system/mio.h"
#include "common/system/mio_serialize.h"
#include "engine/core/debug.h"

using namespace ember;
namespace fs = std::filesystem;

namespace common {

namespace {

// Writes to a temporary file beside the target, syncs it and renames it over the target:
// a crash or a full disk leaves the old file or the new one, never half of one.
bool WriteAtomically(const std::string& fileName, const void* data, size_t size) {
  if (fileName.empty()) {
    Debug::LogError("MIO: no file name to write to");
    return false;
  }
  const std::string tmp = fileName + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    Debug::LogError("MIO: cannot write {}: {}", fileName, std::strerror(errno));
    return false;
  }
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), fileName.c_str()) != 0) {
    Debug::LogError("MIO: writing {} failed: {}", fileName, std::strerror(errno));
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool MIO::FileSaveBinary(const std::string& fileName, const std::vector<uint8_t>& dat) {
  return WriteAtomically(fileName, dat.data(), dat.size());
}

std::optional<std::vector<uint8_t>> MIO::FileLoadBinary(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    Debug::LogError("MIO: cannot read {}", fileName);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Debug::LogError("MIO: reading {} failed", fileName);
    return std::nullopt;
  }
  return bytes;
}

bool MIO::FileSaveText(const std::string& fileName, const std::string& txt) {
  return WriteAtomically(fileName, txt.data(), txt.size());
}

std::optional<std::string> MIO::FileLoadText(const std::string& fileName) {
  auto bytes = FileLoadBinary(fileName);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  // A UTF-8 byte-order mark says how the file is encoded; it is not part of the text.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

bool MIO::SaveToBinaryFile(const nlohmann::json& obj, const std::string& fileName) {
  return FileSaveBinary(fileName, nlohmann::json::to_cbor(obj));
}

std::optional<nlohmann::json> MIO::LoadFromBinaryFile(const std::string& fileName) {
  auto bytes = FileLoadBinary(fileName);
  if (!bytes) return std::nullopt;
  auto j = MioSerialize::FromCbor(*bytes);
  if (!j) Debug::LogError("MIO: {} holds no readable object", fileName);
  return j;
}

std::vector<std::string> MIO::OpenReadToken(const std::string& FileName, int, bool, bool) {
  std::vector<std::string> out;
  auto text = FileLoadText(FileName);
  if (!text) return out;
  size_t start = 0;
  for (size_t i = 0; i < text->size(); ++i) {
    const char c = (*text)[i];
    if (c != '\r' && c != '\n') continue;
    out.push_back(text->substr(start, i - start));
    start = i + 1;
  }
  out.push_back(text->substr(start));
  return out;
}

std::vector<float> MIO::ConvertBytesToFloats(const std::vector<uint8_t>& bt) {
  std::vector<float> out(bt.size() / 4);
  for (size_t i = 0; i < out.size(); ++i) {
    const uint32_t v = uint32_t(bt[4 * i]) | uint32_t(bt[4 * i + 1]) << 8 |
                       uint32_t(bt[4 * i + 2]) << 16 | uint32_t(bt[4 * i + 3]) << 24;
    std::memcpy(&out[i], &v, 4);
  }
  return out;
}

std::vector<uint8_t> MIO::ConvertFloatsToBytes(const std::vector<float>& fl) {
  std::vector<uint8_t> out(fl.size() * 4);
  for (size_t i = 0; i < fl.size(); ++i) {
    uint32_t v;
    std::memcpy(&v, &fl[i], 4);
    for (int k = 0; k < 4; ++k) out[4 * i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  return out;
}

std::optional<std::string> MIO::PathInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  const fs::path rel(name);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  for (const auto& part : rel)
    if (part == ".." || part == ".") return std::nullopt;
  if (rel.filename().empty()) return std::nullopt;  // "a/" names a folder
  // A link inside the folder could still point out of it: compare the real places.
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::path(folder), ec);
  if (ec) return std::nullopt;
  const fs::path full = fs::weakly_canonical(base / rel, ec);
  if (ec) return std::nullopt;
  auto b = base.begin(), f = full.begin();
  for (; b != base.end(); ++b, ++f)
    if (f == full.end() || *b != *f) return std::nullopt;
  if (f == full.end()) return std::nullopt;
  return (fs::path(folder) / rel).string();
}

}  // namespace common
