#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace engine {

enum class DebugOptionKind { Toggle, Integer, Number, Button };

// What an option holds: a toggle a bool, an integer option an int, a number option a float.
using DebugValue = std::variant<bool, int, float>;

// The value as the log shows it: True/False, an integer, the shortest text of the float.
std::string DebugValueText(const DebugValue& value);

// One entry of the debug panel: an on/off option, a number option, or a parameterless
// operation. The panel and the automation driver read and write it only through get and set,
// so whatever the container does in its setter (log line, callbacks, actions) always happens.
struct DebugOption {
    std::string member;       // the container's name for it, e.g. "ChangeFov"
    std::string category;     // the panel's section
    std::string displayName;  // the panel's label; empty shows the member
    std::string field;        // where the value is kept, e.g. "_fov"; empty for a button
    DebugOptionKind kind = DebugOptionKind::Button;
    // The range a stepper keeps to; an integer option without one spans the int range.
    std::optional<double> min, max;
    double step = 0;
    std::function<DebugValue()> get;
    std::function<void(const DebugValue&)> set;  // the value has the option's own type
    std::function<void()> press;                 // buttons only

    const std::string& label() const { return displayName.empty() ? member : displayName; }
};

const char* DebugOptionKindName(DebugOptionKind kind);  // "bool", "int", "float", "button"

}  // namespace engine
