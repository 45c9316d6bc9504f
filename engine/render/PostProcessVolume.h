#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/PostProcessProfile.h"

namespace engine {

// Applies its profile's effects to what the cameras draw. The scene has one global volume; the
// renderer takes the first enabled one.
class PostProcessVolume : public Behaviour {
  public:
    std::shared_ptr<PostProcessProfile> profile;

    // The enabled volume the renderer applies, or none.
    static PostProcessVolume* active();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    inline static std::vector<PostProcessVolume*> enabled_;
};

}  // namespace engine
