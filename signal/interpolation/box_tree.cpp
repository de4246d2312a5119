#include "signal/interpolation/box_tree.h"

#include <bit>
#include <span>

inline namespace arraxis {
namespace {

constexpr std::size_t smallest_leaf = 8;

// A level of the tree takes about as long to build as this many searches through all items.
constexpr int searches_for_a_level = 8;

double middle_x(const BoxTree::Item& item) { return item.box.low.x / 2 + item.box.high.x / 2; }
double middle_y(const BoxTree::Item& item) { return item.box.low.y / 2 + item.box.high.y / 2; }

// Moves the items on one side of a cut across their longer extent into the first half.
void bisect(std::span<BoxTree::Item> items) {
    BoundingBox middles;
    for (const BoxTree::Item& item : items) middles.include({middle_x(item), middle_y(item)});
    const auto median = items.begin() + items.size() / 2;
    if (middles.high.x - middles.low.x > middles.high.y - middles.low.y) {
        std::ranges::nth_element(items, median, {}, [](const auto& item) { return middle_x(item); });
    } else {
        std::ranges::nth_element(items, median, {}, [](const auto& item) { return middle_y(item); });
    }
}

}  // namespace

BoxTree::BoxTree(std::vector<Item> items, int searches)
    : items_(std::move(items)),
      leaf_size_(std::max(smallest_leaf, items_.size() / (1 + searches / searches_for_a_level))) {
    nodes_.resize(2 * std::bit_ceil((items_.size() + leaf_size_ - 1) / leaf_size_), {{}, INT_MAX});
    build(0, 0, items_.size());
}

void BoxTree::build(std::size_t node, std::size_t begin, std::size_t end) {
    std::span<Item> members = std::span(items_).subspan(begin, end - begin);
    if (members.size() > leaf_size_) {
        bisect(members);
        const std::size_t middle = (begin + end) / 2;
        build(2 * node + 1, begin, middle);
        build(2 * node + 2, middle, end);
        members = std::span(nodes_).subspan(2 * node + 1, 2);
    }
    for (const Item& member : members) {
        nodes_[node].box.include(member.box.low);
        nodes_[node].box.include(member.box.high);
        nodes_[node].number = std::min(nodes_[node].number, member.number);
    }
}

}  // namespace arraxis
