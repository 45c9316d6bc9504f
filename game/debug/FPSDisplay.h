#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/ImmediateGui.h"
#include "engine/ui/Rect.h"

// A smoothed frame-time and frame-rate readout in the top-left corner. It measures the
// unscaled clock, so slow motion and pause leave it alone.
class FPSDisplay : public engine::Behaviour {
  public:
    // Whether the readout is drawn (a window's run can leave it out); it is measured anyway.
    inline static bool shown = true;

    // Smoothed frame time in seconds; 0 until the first frame is measured.
    float deltaTime = 0;
    // The screen's size when the readout was made; it keeps that size.
    int w = 0;
    int h = 0;
    engine::GUIStyle style;
    // In the overlay's coordinates: from the top-left corner, y down.
    engine::Rect rect;

    // "16.7 ms (60 fps)"
    std::string text() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

  private:
    void AppendText(std::string& out) const;
    std::string label_;
};
