#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind, in the order they were enabled, for the renderer: a
// search of every component each frame would cost more than drawing them.
template <class T>
class Enabled {
  public:
    static const std::vector<T*>& list() { return list_; }
    static void Add(T* item) { list_.push_back(item); }
    static void Remove(T* item) { std::erase(list_, item); }

  private:
    inline static std::vector<T*> list_;
};

}  // namespace engine
