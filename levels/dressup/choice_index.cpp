#include "levels/dressup/choice_index.h"

namespace yt {

namespace {
// Tab, line feed, vertical tab, form feed, carriage return and space.
bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::optional<int32_t> parseChoiceIndex(std::string_view name) {
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    bool negative = false;
    if (!name.empty() && (name.front() == '+' || name.front() == '-')) {
        negative = name.front() == '-';
        name.remove_prefix(1);
    }
    if (name.empty()) return std::nullopt;
    // Accumulated as a negative number, which reaches INT32_MIN without overflow.
    int64_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 - (c - '0');
        if (value < INT32_MIN) return std::nullopt;
    }
    if (!negative) {
        if (value < -int64_t{INT32_MAX}) return std::nullopt;
        value = -value;
    }
    return static_cast<int32_t>(value);
}

}  // namespace yt
