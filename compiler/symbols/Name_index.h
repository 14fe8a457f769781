// A hash index over a list that only grows (or is emptied and filled
// again): the first position of each name, so that a lookup by name costs
// the same however long the list is. The index keeps itself in step at each
// lookup: entries appended since the last lookup are indexed then, and a
// list that was emptied or refilled is indexed afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quarlo {

class Name_index {
public:
    // The first position in `list` whose name_of(entry) equals name; -1 when none.
    template <typename List, typename Name_of>
    int32_t Find(const List& list, Name_of name_of, std::string_view name) {
        if (indexed_ > list.size() || (indexed_ > 0 && name_of(list[0]) != first_)) clear();
        for (; indexed_ < list.size(); ++indexed_) {
            if (indexed_ == 0) first_ = std::string(name_of(list[0]));
            positions_.try_emplace(std::string(name_of(list[indexed_])), static_cast<int32_t>(indexed_));
        }
        const auto found = positions_.find(name);
        if (found == positions_.end()) return -1;
        // A list emptied and refilled behind the index's back: index it afresh.
        if (name_of(list[static_cast<std::size_t>(found->second)]) != name) {
            clear();
            return Find(list, name_of, name);
        }
        return found->second;
    }

    void clear() {
        positions_.clear();
        indexed_ = 0;
        first_.clear();
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> positions_;
    std::size_t indexed_ = 0;
    std::string first_;
};

}  // namespace quarlo
