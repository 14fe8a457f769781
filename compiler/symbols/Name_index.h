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
        const bool fresh = indexed_ == 0;
        bool stale = false;
        for (; indexed_ < list.size(); ++indexed_) {
            const std::string_view entry_name = name_of(list[indexed_]);
            if (indexed_ == 0) first_ = std::string(entry_name);
            const std::size_t hash = Hash_of(entry_name);
            if (Position_of(list, name_of, entry_name, hash, stale) < 0)
                positions_.emplace(hash, static_cast<int32_t>(indexed_));
        }
        const int32_t found = Position_of(list, name_of, name, Hash_of(name), stale);
        // A position whose entry has another name of the same hash: the list
        // was emptied and refilled behind the index's back (or, seldom, two
        // names share a hash): index it afresh, once.
        if (stale && !fresh) {
            clear();
            return Find(list, name_of, name);
        }
        return found;
    }

    void clear() {
        positions_.clear();
        indexed_ = 0;
        first_.clear();
    }

private:
    static std::size_t Hash_of(std::string_view name) { return std::hash<std::string_view>{}(name); }

    // The least indexed position of name among those of its hash; -1 when
    // none. Sets stale on a position of that hash that holds another name.
    template <typename List, typename Name_of>
    int32_t Position_of(const List& list, Name_of name_of, std::string_view name, std::size_t hash,
                        bool& stale) const {
        int32_t found = -1;
        const auto [first, last] = positions_.equal_range(hash);
        for (auto at = first; at != last; ++at) {
            if (name_of(list[static_cast<std::size_t>(at->second)]) != name) stale = true;
            else if (found < 0 || at->second < found) found = at->second;
        }
        return found;
    }

    // Each indexed name's first position, by the name's hash: the names
    // themselves are read from the list, so the index holds no copies and a
    // lookup hashes only the name asked for.
    std::unordered_multimap<std::size_t, int32_t> positions_;
    std::size_t indexed_ = 0;
    std::string first_;
};

}  // namespace quarlo
