#pragma once

#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "engine/automation/Arguments.h"

namespace engine::automation {

// Runs a part of the game for a command, so that a failure in it reads as the command's.
template <class F>
auto Guard(std::string_view what, F&& call) {
    try {
        return call();
    } catch (const CommandError&) {
        throw;
    } catch (const std::exception& e) {
        throw CommandError(fmt::format("{} failed: {}", what, e.what()));
    }
}

}  // namespace engine::automation
