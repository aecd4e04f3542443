// The wardrobe's buttons are named by their index ("0", "1", ...). The name of
// the button just pressed is read as a signed 32-bit decimal number: white
// space around it and one leading sign are allowed; an empty name, any other
// character or a number outside the 32-bit range is not an index.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace yt {

std::optional<int32_t> parseChoiceIndex(std::string_view name);

}  // namespace yt
