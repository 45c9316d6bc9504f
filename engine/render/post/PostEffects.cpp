/*
 * Creates the three passes and gives the chain ownership of each; as Add order is run order,
 * moving a line here changes the image.
 */
#include "engine/render/post/PostEffects.h"

#include <memory>

#include "engine/render/PostProcess.h"
#include "engine/render/post/AmbientOcclusionPass.h"
#include "engine/render/post/BloomPass.h"
#include "engine/render/post/ColorGradingPass.h"

namespace engine::post {

void AddPostEffects(PostChain& chain) {
    chain.Add(std::make_unique<AmbientOcclusionPass>());
    chain.Add(std::make_unique<BloomPass>());
    chain.Add(std::make_unique<ColorGradingPass>());
}

}  // namespace engine::post
