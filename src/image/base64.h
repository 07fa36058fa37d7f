#pragma once
// Base64 (RFC 4648, standard alphabet, with padding), as the terminal image protocols carry it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veruda::image {

std::string Base64Encode(const std::uint8_t* data, std::size_t size);
inline std::string Base64Encode(const std::vector<std::uint8_t>& data) {
    return Base64Encode(data.data(), data.size());
}
// Nothing for text that is not base64.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace veruda::image
