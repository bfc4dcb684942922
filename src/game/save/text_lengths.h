#pragma once
// How long the authored texts the game draws may be, so that a file holding a megabyte of one
// is refused as it is read instead of taking the renderer seconds and gigabytes. The shipped
// texts are a third of these or less.
#include <cstddef>

namespace game {

// Names: levels (the prefix of their saved keys and the title of their card), sections,
// challenges, the attempt text.
inline constexpr std::size_t kMaxNameLength = 40;
// A challenge's descriptions, shown in its row.
inline constexpr std::size_t kMaxDescriptionLength = 120;

}  // namespace game
