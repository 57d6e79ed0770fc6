// Keeps the game library non-empty while its folders fill up.
namespace game {
const char* versionText() { return "quillmere 0.1"; }
}  // namespace game
