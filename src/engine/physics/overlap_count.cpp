#include "engine/physics/overlap_count.h"

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <vector>

namespace engine {

namespace {

b2AABB ToAabb(const Bounds2D& b) {
    b2AABB box;
    box.lowerBound.Set(b.min().x, b.min().y);
    box.upperBound.Set(b.max().x, b.max().y);
    return box;
}

// Counts the proxies met by one query that come after the box asked about (each pair once).
struct PairCounter {
    const b2DynamicTree* tree = nullptr;
    std::size_t self = 0;
    std::size_t limit = 0;
    OverlapCount* count = nullptr;
    std::vector<std::size_t>* perBox = nullptr;

    bool QueryCallback(std::int32_t proxy) {
        const auto other = reinterpret_cast<std::uintptr_t>(tree->GetUserData(proxy));
        if (other <= self) return true;
        ++count->pairs;
        for (const std::size_t box : {self, static_cast<std::size_t>(other)})
            if (++(*perBox)[box] > count->busiestOverlaps) {
                count->busiestOverlaps = (*perBox)[box];
                count->busiest = box;
            }
        return count->pairs <= limit;
    }
};

}  // namespace

OverlapCount CountOverlaps(std::span<const Bounds2D> boxes, std::size_t limit) {
    // The world's own tree: it widens every box by the same margin as the broad phase does.
    b2DynamicTree tree;
    std::vector<std::int32_t> proxies;
    proxies.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        proxies.push_back(tree.CreateProxy(
            ToAabb(boxes[i]), reinterpret_cast<void*>(static_cast<std::uintptr_t>(i))));
    OverlapCount count;
    std::vector<std::size_t> perBox(boxes.size(), 0);
    PairCounter counter{&tree, 0, limit, &count, &perBox};
    for (std::size_t i = 0; i < boxes.size() && count.pairs <= limit; ++i) {
        counter.self = i;
        tree.Query(&counter, tree.GetFatAABB(proxies[i]));
    }
    return count;
}

}  // namespace engine
