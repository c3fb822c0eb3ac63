#pragma once
// A manipulator of representations: it takes the gestures that begin on one of its
// representations (the one given at construction and those added with
// AddRepToManipulate) and reports them to its father, with the pick path.
//
// Its position is an axis (origin and directions) that the caller places with
// SetPosition. Manipulation styles (the first style argument):
//   0  fixed: the position does not follow the pointer. A fixed manipulator also takes the
//      gestures that begin where nothing else takes them in a viewer that shows one of
//      its representations, so a list or a grid hears clicks between its cells (the
//      pick path is then empty or ends above its cells).
//   1  the origin follows the pointer along x
//   2  the origin follows the pointer in the plane
// While dragging, the origin is the origin at the press moved by the pointer's travel;
// it is up to date when the manipulate notification arrives.
// Move styles (the second argument): 0 the listeners redraw what moved; 1 the manipulator
// also gives its bag representations the translation to its origin (SetMatrix).
//
// The manipulator only points at its representations; a destroyed representation leaves
// it. Where several manipulators could take a gesture, the one of the deepest
// representation on the pick path wins.
#include "ZELViewer2D_export.h"
#include "ZELManipulator.h"
#include "ZELMathAxis2D.h"
#include "ZELMathTransformation2D.h"
#include "ZELTypes.h"

#include <vector>

class ZEL2DRep;
class ZEL2DViewpoint;

class ZELVIEWER2D_EXPORT ZEL2DManipulator : public ZELManipulator
{
public:
    static constexpr int Fixed = 0;
    static constexpr int AlongX = 1;
    static constexpr int InPlane = 2;

    ZEL2DManipulator(ZELCommand* father, const ZELString& name, ZEL2DRep* rep, int manipulationStyle,
                     int moveStyle);

    // S_FALSE when already manipulated, E_INVALIDARG for null.
    HRESULT AddRepToManipulate(ZEL2DRep* rep);
    HRESULT RemoveRepToManipulate(ZEL2DRep* rep);
    int GetRepToManipulateCount() const { return static_cast<int>(_reps.size()); }
    ZEL2DRep* GetRepToManipulate(int index) const;
    bool Manipulates(const ZEL2DRep* rep) const;

    void SetPosition(const ZELMathAxis2D& position);
    const ZELMathAxis2D& GetPosition() const { return _position; }
    // The pointer at the last gesture step, as a translation.
    const ZELMathTransformation2D& GetIndication() const { return _indication; }
    int GetManipulationStyle() const { return _manipulationStyle; }
    int GetMoveStyle() const { return _moveStyle; }

    // For the representations and the viewer.
    static void ForgetRep(const ZEL2DRep* rep);
    // The manipulator of `rep` itself, or null.
    static ZEL2DManipulator* FindFor(const ZEL2DRep* rep);
    // A fixed manipulator of a representation shown in `viewpoint`, or null.
    static ZEL2DManipulator* FindFixedShownIn(const ZEL2DViewpoint* viewpoint);

protected:
    ~ZEL2DManipulator() override;
    void Track(const ZEL2DGesture& gesture) override;
    void GestureBegin(const ZEL2DGesture& gesture) override;
    void GestureMove(const ZEL2DGesture& gesture) override;

private:
    void MoveBags();

    std::vector<ZEL2DRep*> _reps;
    int _manipulationStyle;
    int _moveStyle;
    ZELMathAxis2D _position;
    ZELMathTransformation2D _indication;
    ZELMathPoint2D _pressPoint;
    ZELMathPoint2D _pressOrigin;
};
