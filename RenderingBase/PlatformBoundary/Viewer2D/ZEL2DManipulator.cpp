#include "ZEL2DManipulator.h"
#include "ZEL2DBagRep.h"
#include "ZEL2DGesture.h"
#include "ZEL2DRep.h"

#include <algorithm>

namespace {
// Every live manipulator, so that a pick can find the one of a representation.
std::vector<ZEL2DManipulator*>& Registry()
{
    static std::vector<ZEL2DManipulator*> all;
    return all;
}
} // namespace

ZEL2DManipulator::ZEL2DManipulator(ZELCommand* father, const ZELString& name, ZEL2DRep* rep, int manipulationStyle,
                                   int moveStyle)
    : ZELManipulator(father, name), _manipulationStyle(manipulationStyle), _moveStyle(moveStyle)
{
    Registry().push_back(this);
    if (rep)
        AddRepToManipulate(rep);
}

ZEL2DManipulator::~ZEL2DManipulator()
{
    std::erase(Registry(), this);
}

HRESULT ZEL2DManipulator::AddRepToManipulate(ZEL2DRep* rep)
{
    if (!rep)
        return E_INVALIDARG;
    if (Manipulates(rep))
        return S_FALSE;
    _reps.push_back(rep);
    return S_OK;
}

HRESULT ZEL2DManipulator::RemoveRepToManipulate(ZEL2DRep* rep)
{
    const auto it = std::find(_reps.begin(), _reps.end(), rep);
    if (it == _reps.end())
        return S_FALSE;
    _reps.erase(it);
    return S_OK;
}

ZEL2DRep* ZEL2DManipulator::GetRepToManipulate(int index) const
{
    if (index < 0 || index >= GetRepToManipulateCount())
        return nullptr;
    return _reps[static_cast<size_t>(index)];
}

bool ZEL2DManipulator::Manipulates(const ZEL2DRep* rep) const
{
    return rep && std::find(_reps.begin(), _reps.end(), rep) != _reps.end();
}

void ZEL2DManipulator::SetPosition(const ZELMathAxis2D& position)
{
    _position = position;
    MoveBags();
}

void ZEL2DManipulator::ForgetRep(const ZEL2DRep* rep)
{
    for (ZEL2DManipulator* m : Registry())
        std::erase(m->_reps, rep);
}

ZEL2DManipulator* ZEL2DManipulator::FindFor(const ZEL2DRep* rep)
{
    for (ZEL2DManipulator* m : Registry())
        if (m->Manipulates(rep))
            return m;
    return nullptr;
}

ZEL2DManipulator* ZEL2DManipulator::FindFixedShownIn(const ZEL2DViewpoint* viewpoint)
{
    for (ZEL2DManipulator* m : Registry()) {
        if (m->_manipulationStyle != Fixed)
            continue;
        for (const ZEL2DRep* r : m->_reps)
            if (r->IsDisplayedIn(viewpoint))
                return m;
    }
    return nullptr;
}

void ZEL2DManipulator::Track(const ZEL2DGesture& gesture)
{
    _indication = ZELMathTransformation2D(ZELMathVector2D(gesture.point.x, gesture.point.y));
}

void ZEL2DManipulator::GestureBegin(const ZEL2DGesture& gesture)
{
    _pressPoint = gesture.point;
    _pressOrigin = _position.GetOrigin();
    ZELManipulator::GestureBegin(gesture);
}

void ZEL2DManipulator::GestureMove(const ZEL2DGesture& gesture)
{
    if (_manipulationStyle == AlongX || _manipulationStyle == InPlane) {
        ZELMathPoint2D origin = _pressOrigin;
        origin.x += gesture.point.x - _pressPoint.x;
        if (_manipulationStyle == InPlane)
            origin.y += gesture.point.y - _pressPoint.y;
        _position.SetOrigin(origin);
        MoveBags();
    }
    ZELManipulator::GestureMove(gesture);
}

void ZEL2DManipulator::MoveBags()
{
    if (_moveStyle != 1)
        return;
    const ZELMathPoint2D& o = _position.GetOrigin();
    const ZEL3x3Matrix m(ZELMathVector2Df(float(o.x), float(o.y)));
    for (ZEL2DRep* r : _reps)
        if (auto* bag = dynamic_cast<ZEL2DBagRep*>(r))
            bag->SetMatrix(m);
}
