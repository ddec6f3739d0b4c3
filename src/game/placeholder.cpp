// The game library; subsystems live in the folders beside this file.
namespace game_detail { int placeholder = 0; }
