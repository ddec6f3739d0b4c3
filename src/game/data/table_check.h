#pragma once
// Design tables whose every cell converts can still leave a game that cannot be played: a
// dish table with no rows serves nothing, a fish that takes no time to catch floods the
// piles, a customer range whose minimum passes its maximum draws nobody. These checks run at
// start-up and in `validate`; each problem names the file, the line and the column.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/table_set.h"

namespace game {

// Every file the loaders of `tables` read, checked. Empty when all are playable.
std::vector<std::string> CheckTableFiles(const CSVReader& reader, const TableSet& tables);

// One table's text, for the loader kind named (LoadFish, ...). `file` labels the problems.
std::vector<std::string> CheckTableText(std::string_view loaderName, std::string_view bytes,
                                        const std::string& file);

}  // namespace game
