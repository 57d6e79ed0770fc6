#pragma once

#include "engine/core/RefPtr.h"

#include <algorithm>
#include <memory>
#include <vector>

/// A copy of a list of battle objects (enemies, map objects) to walk while the walk itself may
/// change the list: a hit can kill an enemy and take it off the battle's list. Each object is held
/// until the walk ends. The copies' storage is kept for the next walk, so walking every frame
/// allocates nothing once the lists have reached their size; nested walks each get their own.
template <typename T> class ListSnapshot
{
public:
    using List = std::vector<engine::RefPtr<T>>;

    explicit ListSnapshot(const List& source) : m_items(acquire())
    {
        // A copy would take exactly the size needed and grow again with every enemy more: the
        // storage doubles instead, so a growing battle soon stops asking for memory.
        if (m_items->capacity() < source.size()) {
            m_items->reserve(std::max(source.size(), 2 * m_items->capacity()));
        }
        m_items->assign(source.begin(), source.end());
    }
    /// Only the objects at `indices` (each below the source's size), in that order.
    template <typename Indices> ListSnapshot(const List& source, const Indices& indices) : m_items(acquire())
    {
        m_items->clear();
        if (m_items->capacity() < indices.size()) {
            m_items->reserve(std::max(indices.size(), 2 * m_items->capacity()));
        }
        for (const auto index : indices) {
            m_items->push_back(source[index]);
        }
    }
    ~ListSnapshot()
    {
        // Released before the storage goes back: a release may end an object whose clean-up
        // walks a list again, and that walk then takes other storage.
        m_items->clear();
        spare().push_back(std::move(m_items));
    }
    ListSnapshot(const ListSnapshot&) = delete;
    ListSnapshot& operator=(const ListSnapshot&) = delete;

    typename List::const_iterator begin() const { return m_items->begin(); }
    typename List::const_iterator end() const { return m_items->end(); }
    std::size_t size() const { return m_items->size(); }

private:
    static std::vector<std::unique_ptr<List>>& spare()
    {
        static std::vector<std::unique_ptr<List>> lists;
        return lists;
    }
    static std::unique_ptr<List> acquire()
    {
        std::vector<std::unique_ptr<List>>& lists = spare();
        if (lists.empty()) {
            return std::make_unique<List>();
        }
        std::unique_ptr<List> list = std::move(lists.back());
        lists.pop_back();
        return list;
    }

    std::unique_ptr<List> m_items;
};
