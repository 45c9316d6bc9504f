/*
 * Swaps a recording listener into the engine's debug log for as long as a capture lives, and gives
 * each test an engine booted headless into an empty scene.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
    previous_ = engine::Debug::SetListener([this](engine::LogLevel level, std::string_view line) {
        lines_.emplace_back(level, std::string(line));
    });
}

LogCapture::~LogCapture() {
    engine::Debug::SetListener(std::move(previous_));
}

int LogCapture::Count(engine::LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [level](const auto& l) { return l.first == level; }));
}

bool LogCapture::Contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const auto& l) { return l.second.find(text) != std::string::npos; });
}

EngineTest::EngineTest() {
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    // Kept as a plain pointer because the engine takes ownership on the next line; it is valid
    // only while engine_ lives.
    platform_ = platform.get();
    engine_ = std::make_unique<engine::Engine>(std::move(platform), 1234);
    engine_->RegisterScene("Test", [] {});
    engine_->Boot("Test");
}

EngineTest::~EngineTest() {
    // Torn down while log still listens, so lines logged on the way out are captured.
    engine_.reset();
}

void EngineTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine_->RunFrame();
}

}  // namespace testing_support
