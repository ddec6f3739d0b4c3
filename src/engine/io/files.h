#pragma once
// Small file helpers shared by the stores and loaders.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng::files {

// Whole file as bytes; empty optional when it cannot be opened.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

// Replaces `path` atomically: writes a temporary file beside it, flushes it to disk, renames
// it over the target. `beforeRename` (if set) runs between the two; if it throws, the
// temporary file is removed and the target is left untouched. Throws std::runtime_error
// naming the file when the write fails.
void WriteAtomic(const std::filesystem::path& path, const std::string& contents,
                 const std::function<void(const std::filesystem::path&)>& beforeRename = {});

// "20261223-103012" in local time, for file names of kept-aside copies.
std::string TimeStamp();

}  // namespace eng::files
