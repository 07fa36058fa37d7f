#pragma once
// How far apart two words are as typed: for the suggestions of a misspelt option or name.
#include <cstddef>
#include <string_view>

namespace veruda::platform {

// The letters to change, insert or delete to turn a into b, ASCII letter case aside.
std::size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace veruda::platform
