#pragma once

namespace engine {

// Whether Bullet allocates from the engine's recycler; it always does once the program has
// started. Referring to this is what links the hook in.
bool BulletMemoryRecycled();

}  // namespace engine
