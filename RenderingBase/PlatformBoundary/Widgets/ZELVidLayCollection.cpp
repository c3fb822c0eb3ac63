#include "ZELVidLayCollection.h"
#include "QRNSysTrace.h"

#include <algorithm>

ZELVidLayCollection::ZELVidLayCollection(ZELCommand* parent, const ZELString& name, ZELVidNoView)
    : ZELVidWidget(parent, name, ZELVidNoView{})
{
}

ZELVidLayCollection::~ZELVidLayCollection() = default;

HRESULT ZELVidLayCollection::SetConstraints(ZELVidWidget* child, const ZELVidLayConstraints& constraints)
{
    if (!child || child->GetParentWidget() != this) {
        ZELHostTrace().Error("%s.SetConstraints: %s is not a child of this layout", GetName().c_str(),
                             child ? child->GetName().c_str() : "a null widget");
        return E_INVALIDARG;
    }
    if (const char* why = CheckConstraints(constraints); why && *why) {
        ZELHostTrace().Error("%s.SetConstraints(%s): %s", GetName().c_str(), child->GetName().c_str(), why);
        return E_INVALIDARG;
    }
    auto it = std::find_if(_constraints.begin(), _constraints.end(), [&](const auto& e) { return e.first == child; });
    if (it == _constraints.end())
        _constraints.emplace_back(child, constraints.Clone());
    else
        it->second = constraints.Clone();
    PlaceChildView(child);
    child->UpdateViewVisibility();
    return S_OK;
}

const ZELVidLayConstraints* ZELVidLayCollection::GetConstraints(const ZELVidWidget* child) const
{
    auto it = std::find_if(_constraints.begin(), _constraints.end(), [&](const auto& e) { return e.first == child; });
    return it == _constraints.end() ? nullptr : it->second.get();
}

void ZELVidLayCollection::ChildRemoved(ZELVidWidget* child)
{
    std::erase_if(_constraints, [&](const auto& e) { return e.first == child; });
}

bool ZELVidLayCollection::IsChildPlaced(const ZELVidWidget* child) const
{
    return GetConstraints(child) != nullptr;
}

const char* ZELVidLayCollection::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidLayCollection" : ZELVidWidget::GetResourceFilename(level - 1);
}
