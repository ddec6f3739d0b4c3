#pragma once
// The language the game speaks. The player's choice is kept in the saved game; a first start
// takes it from the locale (Chinese for a Chinese locale, English otherwise) and keeps it.
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Scene;
class TextTable;
}

namespace game::language {

// What a start speaks: `saved` when the table has it, otherwise the locale's language.
std::string Pick(const eng::TextTable& table, const std::string& saved,
                 const std::function<const char*(const char*)>& getenv);
// Sets the text table to what the saved game will speak once it is read, for the screens made
// before then (the loading screen); saves nothing.
void ApplyBeforeLoad();
// Applies the saved language, or on a first start picks one from the locale and saves it.
void ApplySaved();
// Switches to `code` (a language of the text table), saves it and fills in the scene's
// texts again; false for a code the table does not have.
bool Set(const std::string& code, eng::Scene* scene);
// The language in force and, for the options button, the one after it in the table.
std::string Current();
std::string Next();

// The text of `key` in the language in force (the key itself when there is no text table).
std::string Text(std::string_view key);
// The text of `key`, or `fallback` when the table has no such key.
std::string TextOr(std::string_view key, const std::string& fallback);

}  // namespace game::language
