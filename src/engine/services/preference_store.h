#pragma once
// Key -> text store for the saved game ("GameData", "StageData0", ...).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What a prefs.json holds, read without changing anything in the data directory.
struct PreferenceFileContents {
  bool exists = false;
  // Empty when the file is a JSON object; otherwise why it could not be read at all.
  std::string error;
  // Every key whose value is text.
  std::map<std::string, std::string> values;
  // One line per key left out because its value is not text.
  std::vector<std::string> skipped;
};
PreferenceFileContents ReadPreferenceFile(const std::filesystem::path& file);

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  // Empty optional when the key is absent.
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Stores the text `make` returns, as SetString would; a store may put off calling it until
  // the value is read or written out, so a value replaced again before then is never made.
  // `make` must own everything it reads.
  virtual void SetDeferred(const std::string& key, std::function<std::string()> make) { SetString(key, make()); }
  virtual void DeleteKey(const std::string& key) = 0;
  virtual std::map<std::string, std::string> All() const = 0;
  // Writes pending changes out now (pause, quit, travel).
  virtual void Flush() {}
  // Called once per frame with the real time in seconds; lets a store batch its writes.
  virtual void Tick(double realTime) {}
};

class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool HasKey(const std::string& key) const override { return m_values.count(key) != 0; }
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override { m_values[key] = value; }
  void DeleteKey(const std::string& key) override { m_values.erase(key); }
  std::map<std::string, std::string> All() const override { return m_values; }

 private:
  std::map<std::string, std::string> m_values;
};

// One JSON object file (prefs.json). Changes reach memory at once; the file is replaced
// atomically (temporary file, flush, rename) at most about once a second while keys change,
// and at once on Flush, so a crash never leaves a torn file and loses at most a second.
class FilePreferenceStore : public PreferenceStore {
 public:
  // Reads the file if it exists. A file that does not parse is moved aside (its name gets
  // ".unreadable-<time>") and logged; the store then starts empty. A file in which only some
  // values are not text keeps its good keys; a copy of the whole file is kept aside first.
  explicit FilePreferenceStore(std::filesystem::path file, double writeInterval = 1.0);
  ~FilePreferenceStore() override;

  bool HasKey(const std::string& key) const override {
    return m_values.count(key) != 0 || m_deferred.count(key) != 0;
  }
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  // Made when the value is read, listed or written out: a headless game saves far more often
  // than the file is written, and making a saved record's text is most of a save's cost.
  void SetDeferred(const std::string& key, std::function<std::string()> make) override;
  void DeleteKey(const std::string& key) override;
  std::map<std::string, std::string> All() const override {
    MakeDeferred();
    return m_values;
  }
  void Flush() override;
  void Tick(double realTime) override;

  const std::filesystem::path& File() const { return m_file; }
  bool Dirty() const {
    MakeDeferred();
    return m_dirty;
  }

  // Test hook: called after the temporary file is written and before it replaces the real
  // one. Throwing from it simulates a crash in the middle of a save.
  std::function<void(const std::filesystem::path& temp)> beforeRename;

 private:
  void WriteNow();
  // Turns every put-off value into text; a value that came out as it was is no change.
  void MakeDeferred() const;

  std::filesystem::path m_file;
  mutable std::map<std::string, std::string> m_values;
  mutable std::map<std::string, std::function<std::string()>> m_deferred;
  double m_writeInterval;
  double m_lastWrite = -1e9;
  double m_now = 0;
  mutable bool m_dirty = false;
};

}  // namespace eng
