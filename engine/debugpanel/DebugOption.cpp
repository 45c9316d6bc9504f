#include "engine/debugpanel/DebugOption.h"

#include <fmt/format.h>

namespace engine {

std::string DebugValueText(const DebugValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const int* i = std::get_if<int>(&value)) return fmt::format("{}", *i);
    // {fmt} writes a float as the shortest text that reads back as it: 0.1f is "0.1".
    return fmt::format("{}", std::get<float>(value));
}

const char* DebugOptionKindName(DebugOptionKind kind) {
    switch (kind) {
        case DebugOptionKind::Toggle:
            return "bool";
        case DebugOptionKind::Integer:
            return "int";
        case DebugOptionKind::Number:
            return "float";
        case DebugOptionKind::Button:
            break;
    }
    return "button";
}

}  // namespace engine
