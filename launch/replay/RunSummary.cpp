#include "launch/replay/RunSummary.h"

#include <openssl/evp.h>

#include <fmt/format.h>

#include "engine/automation/Arguments.h"
#include "engine/automation/Registry.h"
#include "engine/automation/StateSnapshot.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Sha256.h"

namespace hopbrawl {
namespace {

using engine::automation::Json;

// The state's sections that describe the window rather than the game (what was drawn, the
// debug panel's layout): a run in a window and its headless replay have the same game.
constexpr const char* kWindowOnlySections[] = {"render", "debugPanel"};
// Hex digits of the digest shown: enough that two different states never share them.
constexpr unsigned int kDigestBytesShown = 8;

std::string Digest(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, engine::Sha256(), nullptr) != 1) {
        return "unavailable";
    }
    std::string hex;
    for (unsigned int i = 0; i < length && i < kDigestBytesShown; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string Number(const Json& value) {
    return value.is_number() ? value.dump() : "none";
}

}  // namespace

std::string RunSummary(engine::Engine& engine, const engine::automation::Registry& registry) {
    const auto frames = engine.time().frameCount;
    Json state;
    try {
        state = engine::automation::StateSnapshot(engine, registry);
    } catch (const engine::automation::CommandError& e) {
        return fmt::format("replay: {} frames, the final state cannot be read: {}", frames,
                           e.what());
    }
    for (const char* section : kWindowOnlySections)
        state.erase(section);
    const Json level = state.contains("level") && state["level"].is_object()
                           ? state["level"].value("number", Json())
                           : Json();
    return fmt::format("replay: {} frames, level {}, coins {}, digest {}", frames, Number(level),
                       Number(state.value("coins", Json())),
                       Digest(engine::automation::ToLine(state)));
}

}  // namespace hopbrawl
