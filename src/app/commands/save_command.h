#pragma once
// `sushi-harbor save show | export FILE | import FILE`: the saved game as readable JSON and
// back, for players moving a save and for developers looking into one.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class Config;
}

namespace app {

// `args` are the words after "save". The records live in <dataDir>/prefs.json and are read
// and written with the configured SaveDataKey.
//   show         prints every saved record, deciphered, as one JSON object keyed like the store
//   export FILE  writes that JSON object to FILE (nothing when any record does not decode)
//   import FILE  stores every record of such a file; a file that does not parse, or holds a
//                member of the wrong type or a value outside what the game holds (the ranges
//                come from the design tables in `assetsDir`, default the source tree's), is
//                refused with its name, the member and the range, and then nothing is
//                written. The previous prefs.json is kept beside it first.
// show and export only read the data directory. Returns 0 on success, 1 on a failure
// reported on `err`, 2 on a usage error.
int RunSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                   const eng::Config& config, std::ostream& out, std::ostream& err,
                   const std::optional<std::filesystem::path>& assetsDir = std::nullopt);

}  // namespace app
