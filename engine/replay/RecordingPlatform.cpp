#include "engine/replay/RecordingPlatform.h"

namespace engine::replay {
namespace {

// The pointer's state after a frame's events depends on its presses and releases in order and
// on the last position only, so a move followed by anything else tells nothing: dropping it
// keeps a window's stream of motion to one event a frame.
std::vector<PointerEvent> WithoutSpentMoves(const std::vector<PointerEvent>& events) {
    std::vector<PointerEvent> kept;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const bool last = i + 1 == events.size();
        if (events[i].action != PointerAction::Move || last) kept.push_back(events[i]);
    }
    return kept;
}

}  // namespace

RecordingPlatform::RecordingPlatform(std::unique_ptr<Platform> inner) : inner_(std::move(inner)) {}

RecordingPlatform::~RecordingPlatform() {
    // A frame cut off by a failure keeps its input, so the replay runs into the same failure.
    FrameEnded();
}

void RecordingPlatform::Start(std::unique_ptr<ReplayWriter> writer, const Header& header) {
    writer_ = std::move(writer);
    pending_ = FrameInput{};
    pending_.screen = header.screen;
    pending_.calendarDay = header.calendarDay;
    dayRead_ = true;
}

void RecordingPlatform::Act(std::string line) {
    if (writer_) pending_.actions.push_back(std::move(line));
}

void RecordingPlatform::UsedPanel(std::string line) {
    if (writer_) pending_.panel.push_back(std::move(line));
}

void RecordingPlatform::FrameEnded() {
    if (!inFrame_) return;
    inFrame_ = false;
    if (writer_) writer_->WriteFrame(pending_);
    pending_.pointer.clear();
    pending_.keys.clear();
    pending_.actions.clear();
    pending_.panel.clear();
    dayRead_ = false;
}

void RecordingPlatform::Finish() {
    FrameEnded();
    if (writer_) writer_->WriteEnd(pending_);
    writer_.reset();
}

std::vector<PointerEvent> RecordingPlatform::PollPointer() {
    // A loop that did not say its frame ended ends it here.
    FrameEnded();
    inFrame_ = true;
    std::vector<PointerEvent> events = inner_->PollPointer();
    pending_.pointer = WithoutSpentMoves(events);
    pending_.screen = inner_->screen();
    return events;
}

std::vector<KeyEvent> RecordingPlatform::PollKeys() {
    std::vector<KeyEvent> keys = inner_->PollKeys();
    pending_.keys = keys;
    return keys;
}

double RecordingPlatform::NextRealStep() {
    pending_.step = inner_->NextRealStep();
    return pending_.step;
}

std::int64_t RecordingPlatform::CalendarDay() {
    if (!dayRead_) {
        pending_.calendarDay = inner_->CalendarDay();
        dayRead_ = true;
    }
    return pending_.calendarDay;
}

}  // namespace engine::replay
