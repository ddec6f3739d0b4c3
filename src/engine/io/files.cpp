/*
 * Reads whole files, replaces files by way of a temporary one, and formats local time for names. A
 * replacement runs in a fixed order: write all bytes, flush, let the callback see the finished
 * temporary file, rename. Until that rename the target keeps its old contents, and a failed write,
 * callback or rename deletes the temporary file before throwing.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace eng::files {

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAtomic(const std::filesystem::path& path, const std::string& contents,
                 const std::function<void(const std::filesystem::path&)>& beforeRename) {
  std::error_code kind;
  if (std::filesystem::is_directory(path, kind))
    throw std::runtime_error("cannot replace " + path.string() + ": it is a folder, not a file");
  auto dir = path.parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir);
  auto temp = path;
  // Appending keeps the file in the target's folder ("a.json" becomes "a.json.tmp"), as rename
  // cannot cross filesystems.
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0)
    throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(errno));
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close and unlink may overwrite errno.
      int e = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(e));
    }
    // write may accept fewer bytes than asked, so the loop goes on from there.
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  if (beforeRename) {
    try {
      beforeRename(temp);
    } catch (...) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Copied before remove reuses ec.
    const std::string why = ec.message();
    std::filesystem::remove(temp, ec);
    throw std::runtime_error("cannot replace " + path.string() + ": " + why);
  }
}

std::string TimeStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace eng::files
