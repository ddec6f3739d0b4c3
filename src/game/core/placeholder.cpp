// Keeps the game library non-empty while its subsystems grow.
namespace game { int kGameLibraryAnchor = 0; }
