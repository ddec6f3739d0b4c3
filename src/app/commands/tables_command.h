#pragma once
// `sushi-harbor tables`: every design table as the game reads it, as JSON, so that a designer
// can see what a CSV edit turned into.
#include <filesystem>
#include <ostream>

namespace app {

// Prints the loaded tables to `out` and returns 0; on a table that does not load, prints the
// error (file, line, column) to `err` and returns 1.
int RunTablesCommand(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err);

}  // namespace app
