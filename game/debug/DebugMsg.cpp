/*
 * Writes a source name in bold and its message to the engine log, wrapped in rich-text colour
 * tags.
 */
#include "game/debug/DebugMsg.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace CleanProject {

void DebugMsg::ForceSendInfo(const std::string& source, const std::string& msg) {
    engine::Debug::Log(fmt::format("<color={0}><b>{1}</b></color> <color={2}>{3}</color> ",
                                   SOURCE_COLOR, source, MSG_COLOR_INFO, msg));
}

}  // namespace CleanProject
