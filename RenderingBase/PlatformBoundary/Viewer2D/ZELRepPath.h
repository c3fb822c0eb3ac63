#pragma once
// A pick path: the representations from a top representation of the display list down
// to the one whose primitive was hit, top first. Element 0 is the representation in the
// display list, element 1 its child that holds the hit, and so on.
//
// The path holds its representations weakly: an element destroyed after the pick reads
// as null.
#include "ZELViewer2D_export.h"
#include <memory>
#include <vector>

class ZELRep;

class ZELVIEWER2D_EXPORT ZELRepPath
{
public:
    int GetSize() const { return static_cast<int>(_entries.size()); }
    bool IsEmpty() const { return _entries.empty(); }
    // Element `index`, or null for an index outside the path or a destroyed element.
    ZELRep* operator[](int index) const;
    // The last element (the one hit), or null.
    ZELRep* GetLeaf() const { return (*this)[GetSize() - 1]; }
    // True when `rep` is one of the elements.
    bool Contains(const ZELRep* rep) const;

    void Clear() { _entries.clear(); }
    void Push(const ZELRep* rep);
    void Pop();

private:
    struct Entry
    {
        ZELRep* rep;
        std::weak_ptr<bool> alive;
    };
    std::vector<Entry> _entries;
};
