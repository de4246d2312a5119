// A hierarchy of bounding boxes, for finding the item of the plane that suits a point best.
#pragma once

#include <algorithm>
#include <vector>

#include "core/machine.h"
#include "signal/interpolation/plane.h"

inline namespace arraxis {

struct BoundingBox {
    void include(PlanePoint p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }

    bool contains(PlanePoint p) const { return (p.x >= low.x) & (p.x <= high.x) & (p.y >= low.y) & (p.y <= high.y); }

    double squared_distance(PlanePoint p) const {
        const double dx = std::max({low.x - p.x, p.x - high.x, 0.0}), dy = std::max({low.y - p.y, p.y - high.y, 0.0});
        return dx * dx + dy * dy;
    }

    PlanePoint low{ieee_inf, ieee_inf}, high{-ieee_inf, -ieee_inf};
};

// Its size is linear in the number of items, however they crowd or overlap.
class BoxTree {
public:
    struct Item {
        BoundingBox box;  // finite
        int number;
    };

    // The tree is only as deep as pays for the expected number of searches.
    BoxTree(std::vector<Item> items, int searches);

    // The lowest number among the items of least finite cost, or not_found. The cost of an item is cost(number), and no
    // item within a box costs less than bound(box).
    template <class Bound, class Cost>
    int cheapest(Bound bound, Cost cost) const {
        Offer best{ieee_inf, not_found};
        search(0, 0, items_.size(), bound, cost, best);
        return best.number;
    }

private:
    struct Offer {
        bool beats(const Offer& other) const {
            return cost < other.cost || (cost == other.cost && number < other.number);
        }

        double cost;
        int number;
    };

    // Node k covers a range of the items, whose halves belong to the nodes 2k + 1 and 2k + 2.
    void build(std::size_t node, std::size_t begin, std::size_t end);

    template <class Bound, class Cost>
    void search(std::size_t node, std::size_t begin, std::size_t end, Bound bound, Cost cost, Offer& best) const {
        const auto hope = [&](const Item& item) { return Offer{bound(item.box), item.number}; };
        if (end - begin <= leaf_size_) {
            for (std::size_t k = begin; k < end; ++k) {
                if (!hope(items_[k]).beats(best)) continue;
                const Offer offer{cost(items_[k].number), items_[k].number};
                if (offer.beats(best)) best = offer;
            }
            return;
        }
        const std::size_t children = 2 * node + 1, limits[] = {begin, (begin + end) / 2, end};
        const Offer hopes[] = {hope(nodes_[children]), hope(nodes_[children + 1])};
        const int better = hopes[1].beats(hopes[0]);
        for (const int half : {better, 1 - better}) {
            if (hopes[half].beats(best)) search(children + half, limits[half], limits[half + 1], bound, cost, best);
        }
    }

    std::vector<Item> items_;
    std::vector<Item> nodes_;  // the box around the items of each, and the lowest of their numbers
    std::size_t leaf_size_;
};

}  // namespace arraxis
