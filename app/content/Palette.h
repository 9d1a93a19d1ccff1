// The app's colours: bright, warm and friendly, with enough contrast for text on each.
#pragma once

#include "engine/core/Color.h"

namespace Palette {
inline constexpr pb::Color Sky = pb::Color::Hex(0x8FD8FF);
inline constexpr pb::Color SkyDeep = pb::Color::Hex(0x4FB3F6);
inline constexpr pb::Color Sun = pb::Color::Hex(0xFFD23F);
inline constexpr pb::Color Orange = pb::Color::Hex(0xFF9F1C);
inline constexpr pb::Color Berry = pb::Color::Hex(0xFF5D8F);
inline constexpr pb::Color Grape = pb::Color::Hex(0x9B5DE5);
inline constexpr pb::Color Mint = pb::Color::Hex(0x3DDC97);
inline constexpr pb::Color Grass = pb::Color::Hex(0x7BD389);
inline constexpr pb::Color Ocean = pb::Color::Hex(0x00BBF9);
inline constexpr pb::Color Cream = pb::Color::Hex(0xFFF8E7);
inline constexpr pb::Color Ink = pb::Color::Hex(0x2D2A4A);
inline constexpr pb::Color White = pb::Color::White();
inline constexpr pb::Color Shade = pb::Color(0.1f, 0.08f, 0.2f, 0.55f);  // behind modal cards

// Tile colours in order, for rows of big buttons.
inline constexpr pb::Color Tiles[] = {Berry, Orange, Mint, Ocean, Grape, Sun, Grass, SkyDeep};
}  // namespace Palette
