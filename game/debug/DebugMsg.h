/*
 * Offers coloured logging in which ForceSendInfo writes a line and the other calls do nothing.
 */
#pragma once

#include <string>

namespace CleanProject {

// The game's own coloured log lines.
struct DebugMsg {
    inline static const std::string SOURCE_COLOR = "black";
    inline static const std::string MSG_COLOR_INFO = "yellow";
    inline static const std::string MSG_COLOR_ALERT = "red";

    static void ForceSendInfo(const std::string& source, const std::string& msg);
    // A caller still builds both strings, though nothing is logged.
    static void SendInfo(const std::string&, const std::string&) {}
    static void SendAlert(const std::string&, const std::string&) {}
    static void Space() {}
};

}  // namespace CleanProject
