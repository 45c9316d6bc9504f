#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/replay/ReplayWriter.h"

namespace engine::replay {

// Stands between the engine and the real platform and writes down everything the platform
// hands the engine, frame by frame, while passing it on unchanged: a recorded run is the run
// it would have been. Whatever drives the game (a script, the player bot, the key controls)
// acts through the platform or through commands noted with Act, so the record holds all of it.
class RecordingPlatform final : public Platform {
  public:
    explicit RecordingPlatform(std::unique_ptr<Platform> inner);
    ~RecordingPlatform() override;

    Platform& inner() { return *inner_; }
    // Starts writing with this header; the day it carries is the day until the first frame.
    void Start(std::unique_ptr<ReplayWriter> writer, const Header& header);
    bool recording() const { return writer_ && !writer_->failed(); }

    // A command that changed the game from outside a frame; it is carried out again just
    // before the next frame when the run is replayed.
    void Act(std::string line);
    // A use of the debug panel, inside the frame in progress; repeated at the same turn of the
    // same frame when the run is replayed.
    void UsedPanel(std::string line);
    // The frame in progress is over: its record is written and flushed.
    void FrameEnded();
    // The run is over: the frame in progress, what was done after it and the end record.
    void Finish();

    double NextRealStep() override;
    std::vector<PointerEvent> PollPointer() override;
    std::vector<KeyEvent> PollKeys() override;
    ScreenSize screen() const override { return inner_->screen(); }
    bool quitRequested() const override { return inner_->quitRequested(); }
    void RequestQuit() override { inner_->RequestQuit(); }
    void Present() override { inner_->Present(); }
    bool headless() const override { return inner_->headless(); }
    void Inject(PointerEvent event) override { inner_->Inject(event); }
    void InjectKey(KeyEvent event) override { inner_->InjectKey(event); }
    std::string Resize(ScreenSize size) override { return inner_->Resize(size); }
    // Asked of the machine once a frame at most, so that every reading within a frame is the
    // one recorded for it, even across midnight.
    std::int64_t CalendarDay() override;

  private:
    std::unique_ptr<Platform> inner_;
    std::unique_ptr<ReplayWriter> writer_;
    FrameInput pending_;
    bool inFrame_ = false;
    bool dayRead_ = false;
};

}  // namespace engine::replay
