// Numbers in the bytes of a file.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexa {

// The unsigned number of up to 4 bytes, lowest first, that lies within the bytes at an offset.
inline std::uint32_t number_at(std::string_view bytes, std::size_t offset, int size = 1) {
    std::uint32_t number = 0;
    while (size-- > 0) number = number << 8 | static_cast<std::uint8_t>(bytes[offset + size]);
    return number;
}

}  // namespace vexa
