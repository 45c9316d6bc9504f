/*
 * Turns a panel option into the member record that the automation registry stores and the driver's
 * debug command reads and changes. MemberFor copies the descriptive fields and builds the
 * callbacks: words from a script go through ParseValue to the option's setter, and current values
 * come back through DebugValueJson.
 */
#include "engine/automation/DebugOptionMember.h"

#include <cfloat>
#include <climits>
#include <utility>

#include <fmt/format.h>

#include "engine/automation/Arguments.h"

namespace engine::automation {
namespace {

// A missing bound becomes JSON null, so a listing can tell "no limit" from a limit of 0.
Json Bound(const std::optional<double>& bound, DebugOptionKind kind) {
    if (!bound) return Json();
    if (kind == DebugOptionKind::Integer) return Json(static_cast<int>(*bound));
    return FloatValue(static_cast<float>(*bound));
}

DebugValue ParseValue(const DebugOption& option, std::string_view word, const std::string& what) {
    switch (option.kind) {
        case DebugOptionKind::Toggle:
            return ParseBool(word, what);
        case DebugOptionKind::Integer:
            // With no bound set, the limits of int stand in, so the narrowing cast cannot
            // overflow.
            return static_cast<int>(
                ParseInteger(word, option.min ? static_cast<std::int64_t>(*option.min) : INT_MIN,
                             option.max ? static_cast<std::int64_t>(*option.max) : INT_MAX, what));
        case DebugOptionKind::Number:
            return static_cast<float>(ParseNumber(word, option.min.value_or(-FLT_MAX),
                                                  option.max.value_or(FLT_MAX), what));
        case DebugOptionKind::Button:
            break;
    }
    throw CommandError(fmt::format("{}: a button takes no value", what));
}

}  // namespace

Json DebugValueJson(const DebugValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    if (const int* i = std::get_if<int>(&value)) return *i;
    return FloatValue(std::get<float>(value));
}

DebugMember MemberFor(const DebugOption& option, std::string name) {
    DebugMember member;
    member.name = name.empty() ? option.member : std::move(name);
    member.type = DebugOptionKindName(option.kind);
    member.category = option.category;
    if (option.kind == DebugOptionKind::Integer || option.kind == DebugOptionKind::Number) {
        member.min = Bound(option.min, option.kind);
        member.max = Bound(option.max, option.kind);
        member.step = option.kind == DebugOptionKind::Integer
                          ? Json(static_cast<int>(option.step))
                          : FloatValue(static_cast<float>(option.step));
    }
    // A button gets press and nothing else: get and set stay empty, and the debug command tests
    // these callbacks to choose what to do.
    if (option.kind == DebugOptionKind::Button) {
        member.press = option.press;
        return member;
    }
    member.get = [get = option.get] { return DebugValueJson(get()); };
    // The lambda holds its own copy of the option, so it does not depend on the caller's reference
    // staying alive.
    member.set = [option, what = "debug " + member.name](std::string_view word) {
        option.set(ParseValue(option, word, what));
    };
    return member;
}

}  // namespace engine::automation
