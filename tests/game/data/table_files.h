/*
 * Gives each test its own folder, named from the process id, the suite and the test, so that tests
 * running side by side do not share files. SetUp clears leftovers and creates it, Write fills it,
 * and TearDown deletes it.
 */
#pragma once
// A throwaway assets folder for the table tests: files written under <tmp>/.../tables/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>


namespace game::test {

class TableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = std::filesystem::temp_directory_path() /
             ("sh_tables_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(m_root);
    // Names of parameterized tests contain slashes, so the path can be several levels deep.
    std::filesystem::create_directories(m_root / "tables");
  }
  void TearDown() override { std::filesystem::remove_all(m_root); }

  // Writes tables/<name> with exactly these bytes.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) {
    const auto path = m_root / "tables" / std::string(name);
    // The temporary stream closes at the end of this statement, so the file can be read at once.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  const std::filesystem::path& Root() const { return m_root; }

 private:
  std::filesystem::path m_root;
};

inline constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace game::test
