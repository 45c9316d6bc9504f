#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor };

// A viewport rectangle in normalised screen coordinates.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// A perspective camera. The main camera is the first enabled one tagged "MainCamera".
class Camera : public Behaviour {
  public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    ViewportRect rect;

    static Camera* main();

    // Pixels from the bottom-left corner of the screen, and the distance in front of the camera
    // as z (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    float aspect() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The enabled cameras, in the order they were enabled: main() is asked every frame, and a
    // search of every component for it cost more than the rest of the frame.
    inline static std::vector<Camera*> enabled_;
};

}  // namespace engine
