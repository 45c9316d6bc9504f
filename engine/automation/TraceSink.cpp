#include "engine/automation/TraceSink.h"

#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"

namespace engine::automation {

TraceSink::TraceSink(Engine& engine, Registry& registry, std::ostream& out, bool enabled)
    : engine_(engine), registry_(registry), out_(out), enabled_(enabled) {
    listener_ =
        registry_.AddRaiseListener([this](const std::string& event, const ArgumentsFn& args) {
            if (!enabled_) return;
            Json line;
            line["event"] = event;
            line["frame"] = engine_.time().frameCount;
            line["time"] = engine_.time().time;
            line["args"] = args();
            // Flushed line by line: a reader of a pipe sees each raise as it happens.
            out_ << ToLine(line) << '\n' << std::flush;
        });
}

TraceSink::~TraceSink() {
    registry_.RemoveRaiseListener(listener_);
}

}  // namespace engine::automation
