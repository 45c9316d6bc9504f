#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/platform/HeadlessPlatform.h"

namespace testing_support {

// Captures what is logged while it lives; nothing reaches stderr.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::pair<engine::LogLevel, std::string>>& lines() const { return lines_; }
    int Count(engine::LogLevel level) const;
    bool Contains(const std::string& text) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    engine::Debug::Listener previous_;
};

// A fresh headless engine per test, with an empty scene "Test" open and active.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    engine::Engine& engine() { return *engine_; }
    engine::HeadlessPlatform& platform() { return *platform_; }
    void Frames(int n);

    LogCapture log;

  private:
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
