// Reading and writing a double property by name: through the class's meta-class (hash
// lookup of the name, the class's boxed adapter, unboxing) against Qt's
// QObject::property / setProperty on a Q_PROPERTY of the same type. Both setters store
// and announce the change (our announcement to the object's adapter, Qt's NOTIFY
// signal), with nobody listening. The cached forms show what a binding pays once it
// holds its descriptor (ours) or its QMetaProperty (Qt's).
#include "ZELBoxing.h"
#include "ZELISYPIntrospectable.h"
#include "ZELMetaClass.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELSYPMetaClassBuilder.h"
#include "ZELSYPProperty.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

// ---- Ours ----

class BenchShape : public ZELBaseUnknown, public ZELISYPIntrospectable
{
    ZEL_DECLARE_META_CLASS(BenchShape)

public:
    // The adapter holds a bare pointer back to the shape, which is why the destructor detaches it.
    BenchShape() : _adapter(ZELRef<ZELSYPIntrospectableAdapter>::Adopt(new ZELSYPIntrospectableAdapter(this))) {}
    // The pointer is lent: the shape keeps its own reference in _adapter.
    ZELBaseUnknown* GetIntrospectableImpl() const override { return _adapter.get(); }

    double GetRadius() const { return _radius; }
    // An equal value returns before the store, so nothing is announced. A NaN never compares equal
    // and announces each time.
    void SetRadius(const double& r)
    {
        if (r == _radius)
            return;
        // Stored before the announcement, so that a listener reading the property back gets the
        // new value.
        _radius = r;
        _adapter->DispatchModifyProperty("Radius");
    }

private:
    // Private, so a shape can't live on the stack; the benchmarks create it with new and hold it
    // in a ZELRef. Detach runs in the body, while the members still exist.
    ~BenchShape() override { _adapter->Detach(); }
    ZELRef<ZELSYPIntrospectableAdapter> _adapter;
    double _radius = 1.0;
};

ZEL_IMPLEMENT_META_CLASS(BenchShape, ZELBaseUnknown)

ZELBaseUnknown_var AdaptGetRadius(ZELBaseUnknown* o)
{
    // The cast is unchecked: the object passed in must be a BenchShape.
    return ZELBoxingOfdouble::Box(static_cast<BenchShape*>(o)->GetRadius());
}
void AdaptSetRadius(ZELBaseUnknown* o, const ZELBaseUnknown_var& v)
{
    // Left unset until Unbox fills it, so the setter runs only on a result of 0; with another
    // result the radius stays as it was.
    double d;
    if (ZELBoxingOfdouble::Unbox(v, d) == 0)
        static_cast<BenchShape*>(o)->SetRadius(d);
}
ZELBaseUnknown_var AdaptGetOther(ZELBaseUnknown*) { return ZELBoxingOfdouble::Box(0.0); }

// Each benchmark of ours calls this before it makes a shape or looks up a property.
void BuildBenchShape()
{
    // A table of a realistic size, so that the name is found among others.
    static const ZELSYPPropertyRecord boxed[] = {
        {"HardMinimum", "", "double", 1, "", 1, &AdaptGetOther, nullptr, nullptr},
        {"HardMaximum", "", "double", 1, "", 1, &AdaptGetOther, nullptr, nullptr},
        {"SoftMinimum", "", "double", 1, "", 1, &AdaptGetOther, nullptr, nullptr},
        {"SoftMaximum", "", "double", 1, "", 1, &AdaptGetOther, nullptr, nullptr},
        {"Radius", "", "double", 0, "", 1, &AdaptGetRadius, &AdaptSetRadius, nullptr},
        {"Step", "", "double", 1, "", 1, &AdaptGetOther, nullptr, nullptr},
    };
    // The initialiser of a static local runs once, so later calls build nothing. The table is
    // static as well and outlives the builder.
    static const bool built = [] {
        ZELSYPMetaClassBuilder b;
        b.SetClassName("BenchShape");
        // The count must follow the rows of the table above, at present six.
        b.SetProperties(6, boxed);
        b.CreateMetaClass(nullptr, "ZELBaseUnknown");
        return true;
    }();
    (void)built;
}

// ---- Qt's ----

class QtShape : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double hardMinimum READ other CONSTANT)
    Q_PROPERTY(double hardMaximum READ other CONSTANT)
    Q_PROPERTY(double softMinimum READ other CONSTANT)
    Q_PROPERTY(double softMaximum READ other CONSTANT)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(double step READ other CONSTANT)

public:
    double radius() const { return _radius; }
    // Same order as SetRadius (compare, store, announce), so the two setters differ in how they
    // announce.
    void setRadius(double r)
    {
        if (r == _radius)
            return;
        _radius = r;
        emit radiusChanged();
    }
    double other() const { return 0.0; }

signals:
    void radiusChanged();

private:
    double _radius = 1.0;
};

// ---- By name ----

void ZEL_GetByName(benchmark::State& state)
{
    BuildBenchShape();
    ZELRef<BenchShape> shape = ZELRef<BenchShape>::Adopt(new BenchShape);
    double sum = 0;
    for (auto _ : state) {
        double r = 0;
        ZELSYPGetProperty(shape.get(), "Radius", r);
        sum += r;
    }
    // Using the sum after the loop keeps the compiler from dropping the reads; with the radius at
    // 1.0, 1000 iterations give 1000.
    benchmark::DoNotOptimize(sum);
}

void Qt_GetByName(benchmark::State& state)
{
    QtShape shape;
    double sum = 0;
    for (auto _ : state)
        sum += shape.property("radius").toDouble();
    benchmark::DoNotOptimize(sum);
}

void ZEL_SetByName(benchmark::State& state)
{
    BuildBenchShape();
    ZELRef<BenchShape> shape = ZELRef<BenchShape>::Adopt(new BenchShape);
    double v = 0;
    // The value grows so that the setter doesn't stop at its comparison: 1.0 equals the starting
    // radius and returns early, then 2.0, 3.0 and so on are stored and announced.
    for (auto _ : state)
        ZELSYPSetProperty(shape.get(), "Radius", v += 1.0);
    benchmark::DoNotOptimize(shape->GetRadius());
}

void Qt_SetByName(benchmark::State& state)
{
    QtShape shape;
    double v = 0;
    // The name must match the Q_PROPERTY exactly: for an undeclared one, setProperty would store a
    // dynamic property and never reach setRadius.
    for (auto _ : state)
        shape.setProperty("radius", QVariant(v += 1.0));
    benchmark::DoNotOptimize(shape.radius());
}

// ---- Through a kept descriptor ----

void ZEL_GetCached(benchmark::State& state)
{
    BuildBenchShape();
    ZELRef<BenchShape> shape = ZELRef<BenchShape>::Adopt(new BenchShape);
    // Looked up once, outside the timed loop. The pointer is used without a test, so the name must
    // be one in the table.
    const ZELSYPProperty* radius = BenchShape::MetaObject()->FindProperty("Radius");
    double sum = 0;
    for (auto _ : state) {
        double r = 0;
        radius->Get(shape.get(), r);
        sum += r;
    }
    benchmark::DoNotOptimize(sum);
}

void Qt_GetCached(benchmark::State& state)
{
    QtShape shape;
    const QMetaObject* mo = shape.metaObject();
    // indexOfProperty gives -1 for an unknown name, and reads through the resulting invalid
    // property would add 0 to the sum.
    const QMetaProperty radius = mo->property(mo->indexOfProperty("radius"));
    double sum = 0;
    // The name search is gone, but each read still wraps the double in a QVariant.
    for (auto _ : state)
        sum += radius.read(&shape).toDouble();
    benchmark::DoNotOptimize(sum);
}

void ZEL_SetCached(benchmark::State& state)
{
    BuildBenchShape();
    ZELRef<BenchShape> shape = ZELRef<BenchShape>::Adopt(new BenchShape);
    const ZELSYPProperty* radius = BenchShape::MetaObject()->FindProperty("Radius");
    double v = 0;
    for (auto _ : state)
        radius->Set(shape.get(), v += 1.0);
    benchmark::DoNotOptimize(shape->GetRadius());
}

void Qt_SetCached(benchmark::State& state)
{
    QtShape shape;
    const QMetaObject* mo = shape.metaObject();
    const QMetaProperty radius = mo->property(mo->indexOfProperty("radius"));
    double v = 0;
    // Still passes through a QVariant and setRadius, so a changed value emits the signal as in the
    // form by name.
    for (auto _ : state)
        radius.write(&shape, QVariant(v += 1.0));
    benchmark::DoNotOptimize(shape.radius());
}

} // namespace

// Registered in pairs, ours before Qt's, so that the two figures to compare stand next to each
// other in the report.
BENCHMARK(ZEL_GetByName);
BENCHMARK(Qt_GetByName);
BENCHMARK(ZEL_SetByName);
BENCHMARK(Qt_SetByName);
BENCHMARK(ZEL_GetCached);
BENCHMARK(Qt_GetCached);
BENCHMARK(ZEL_SetCached);
BENCHMARK(Qt_SetCached);

#include "BenchProperty.moc"
