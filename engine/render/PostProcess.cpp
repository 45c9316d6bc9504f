/*
 * Holds the owned passes in running order and supplies the vertex stage and draw call they share.
 */
#include "engine/render/PostProcess.h"

#include <algorithm>

namespace engine {

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that covers the viewport
// without vertex buffers.
const char* const kFullScreenVertexShader = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

void DrawFullScreen() {
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

PostPass& PostChain::Add(std::unique_ptr<PostPass> pass) {
    passes_.push_back(std::move(pass));
    // Stays valid as the list grows, since the vector moves pointers, not passes.
    return *passes_.back();
}

bool PostChain::Remove(const std::string& name) {
    const auto before = passes_.size();
    std::erase_if(passes_, [&](const std::unique_ptr<PostPass>& p) { return p->name() == name; });
    return passes_.size() != before;
}

PostPass* PostChain::Find(const std::string& name) const {
    for (const auto& p : passes_) {
        if (p->name() == name) return p.get();
    }
    return nullptr;
}

}  // namespace engine
