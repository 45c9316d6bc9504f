#pragma once

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vector3.h"

namespace NorboExtension::List {

// Random picks and other list helpers. Picking from an empty list is a usage error and throws
// rather than reading past the end.
class Extensions {
  public:
    template <class T>
    static T& GetRand(std::vector<T>& list) {
        return list.at(RandomIndex(list.size()));
    }
    template <class T>
    static const T& GetRand(const std::vector<T>& list) {
        return list.at(RandomIndex(list.size()));
    }

    template <class T>
    static T& GetLast(std::vector<T>& list) {
        Require(list.size());
        return list.back();
    }

    // Shuffles in place, then returns a second, independent random pick.
    template <class T>
    static T& Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        Require(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list[RandomIndex(list.size())];
    }

    // The nearest point; the earliest of equals; (111, 0, 0) for an empty list.
    static engine::Vector3 NearestPoint(const std::vector<engine::Vector3>& list,
                                        engine::Vector3 origin) {
        engine::Vector3 best{111, 0, 0};
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const engine::Vector3& p : list) {
            const float d = (p - origin).sqrMagnitude();
            if (d < bestDistance) {
                best = p;
                bestDistance = d;
            }
        }
        return best;
    }

    static std::size_t RandomIndex(std::size_t count) {
        Require(count);
        return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }

  private:
    static void Require(std::size_t count) {
        if (count == 0) throw std::out_of_range("a random pick needs a non-empty list");
    }
};

}  // namespace NorboExtension::List

namespace NorboExtension::Random {

class Extensions {
  public:
    // Drawn exactly as GetRand draws.
    template <class T>
    static T& RandomFromList(std::vector<T>& list) {
        return List::Extensions::GetRand(list);
    }
    template <class T>
    static const T& RandomFromList(const std::vector<T>& list) {
        return List::Extensions::GetRand(list);
    }
};

}  // namespace NorboExtension::Random
