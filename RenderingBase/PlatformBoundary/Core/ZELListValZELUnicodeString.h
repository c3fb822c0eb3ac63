#pragma once
// A list of text strings held by value, as the platform's services take and return them
// (search folders, file names, options). Positions start at 1, as in the platform's other
// lists; a position outside 1 ... Size() is refused.
#include "ZELCore_export.h"
#include "ZELUnicodeString.h"

#include <vector>

class ZELCORE_EXPORT ZELListValZELUnicodeString
{
public:
    ZELListValZELUnicodeString() = default;
    ZELListValZELUnicodeString(std::initializer_list<ZELUnicodeString> items) : _items(items) {}

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    void Append(const ZELUnicodeString& item) { _items.push_back(item); }
    void RemoveAll() { _items.clear(); }

    // The item at `position` (1 ... Size()); false, with `item` untouched, outside.
    bool Get(int position, ZELUnicodeString& item) const
    {
        if (position < 1 || position > Size())
            return false;
        item = _items[static_cast<std::size_t>(position - 1)];
        return true;
    }
    // Zero-based access for the host's own loops.
    const ZELUnicodeString& operator[](int index) const { return _items[static_cast<std::size_t>(index)]; }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<ZELUnicodeString> _items;
};
