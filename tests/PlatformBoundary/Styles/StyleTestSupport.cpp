/*
 * Implements a small gauge control, its property table and the temporary style files that tests
 * load into it. The table's entries call the gauge's own getters and setters, so access through a
 * style is counted like a direct call, and the setters announce real changes through the adapter.
 * The style file helper changes an environment variable and a cache shared by the process, and
 * restores the variable when it is destroyed.
 */
#include "StyleTestSupport.h"

#include "ZELSYPMetaClassBuilder.h"
#include "ZELSYPMethodEventHandler.h"
#include "ZELSYPProperty.h"
#include "ZELBoxing.h"

#include <algorithm>

ZEL_IMPLEMENT_META_CLASS(StyledGauge, ZELVidCtlTweaker)
ZEL_IMPLEMENT_META_CLASS(StyledDial, StyledGauge)

StyledGauge::StyledGauge() : _adapter(new ZELSYPIntrospectableAdapter(this)) {}

StyledGauge::~StyledGauge()
{
    // The adapter was given a plain pointer to this control and may be held by others, so it is
    // detached before the reference is dropped.
    _adapter->Detach();
    _adapter->Release();
}

// Every call counts as a write, but only a change is announced: setting 3 on a new gauge raises
// the counter and nothing else. Caption is announced too because its text is built from the level.
void StyledGauge::SetLevel(const int& level)
{
    ++writes;
    if (level == _level)
        return;
    _level = level;
    Announce("Level");
    Announce("Caption");
}

void StyledGauge::SetAmount(const double& amount)
{
    ++writes;
    // The comparison uses the clamped value, so after 12 has been held as 10, setting 15 announces
    // nothing.
    const double held = std::clamp(amount, 0.0, 10.0);
    if (held == _amount)
        return;
    _amount = held;
    Announce("Amount");
}

void StyledGauge::OnMoved(ZELBaseUnknown*, ZELSYPEventArgs*)
{
    ++moved;
    // Reads the field directly so that the event does not add to the read count of Level.
    levelWhenMoved = _level;
}

namespace {

StyledGauge* Gauge(ZELBaseUnknown* o) { return static_cast<StyledGauge*>(o); }

} // namespace

void StyledGauge::EnsureTable()
{
    // The initialiser of a local static runs once, so later calls do not register the class again.
    static const bool built = [] {
        MetaObject();
        StyledDial::MetaObject();
        static const ZELSYPPropertyRecord boxed[] = {
            {"Amount", "", "double", 0, "", 1, [](ZELBaseUnknown* o) { return ZELBoxingOfdouble::Box(Gauge(o)->GetAmount()); },
             [](ZELBaseUnknown* o, const ZELBaseUnknown_var& v) {
                 double d = 0;
                 // A value that cannot be unboxed as a double leaves the amount untouched.
                 if (ZELBoxingOfdouble::Unbox(v, d) == 0)
                     Gauge(o)->SetAmount(d);
             },
             nullptr},
            {"Spot", "", "ZELMathPoint2D", 1, "", 1,
             [](ZELBaseUnknown* o) { return ZELBoxingOfZELMathPoint2D::Box(Gauge(o)->GetSpot()); }, nullptr, nullptr},
        };
        static const ZELSYPPropertyRecord_int integers[] = {
            {"Level", "", "int", 0, "", 1, [](ZELBaseUnknown* o) { return Gauge(o)->GetLevel(); },
             [](ZELBaseUnknown* o, const int& v) { Gauge(o)->SetLevel(v); }, nullptr},
            {"Limit", "", "int", 1, "", 1, [](ZELBaseUnknown* o) { return Gauge(o)->GetLimit(); }, nullptr, nullptr},
        };
        static const ZELSYPPropertyRecord_ZELUnicodeString texts[] = {
            {"Caption", "", "ZELUnicodeString", 1, "", 1, [](ZELBaseUnknown* o) { return Gauge(o)->GetCaption(); },
             nullptr, nullptr},
        };
        const ZELSYPEventHandlerRecord handlers[] = {
            {"OnMoved", nullptr,
             [](ZELBaseUnknown* o) { return ZELSYPMethodEventHandler<StyledGauge>::Create(o, &StyledGauge::OnMoved); }},
        };
        ZELSYPMetaClassBuilder builder;
        builder.SetClassName("StyledGauge");
        builder.SetProperties(2, boxed);
        builder.SetProperties_int(2, integers);
        builder.SetProperties_ZELUnicodeString(1, texts);
        builder.SetEventHandlers(1, handlers);
        builder.CreateMetaClass(nullptr, "ZELVidCtlTweaker");
        return true;
    }();
    (void)built;
}

StyleFiles::StyleFiles()
{
    if (const char* old = std::getenv("ZELResourcePath"))
        _oldPath = old;
    const std::string path = _dir.path().toStdString() + ":" + ZELResourceLocator::GetBuiltInDirectory();
    setenv("ZELResourcePath", path.c_str(), 1);
    // Files read under the previous path could otherwise still be served from the cache.
    ZELVidStyleFile::ClearCache();
}

StyleFiles::~StyleFiles()
{
    // A variable that was not set before is removed again, not left empty.
    if (_oldPath)
        setenv("ZELResourcePath", _oldPath->c_str(), 1);
    else
        unsetenv("ZELResourcePath");
    ZELVidStyleFile::ClearCache();
}

void StyleFiles::Write(const char* name, const std::string& content)
{
    QFile file(_dir.filePath(name));
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.data(), static_cast<qint64>(content.size()));
}

// The widgets text is inserted as it is, so it must already be well-formed XML.
std::string GaugeStyle(const std::string& widgets)
{
    return "<?xml version=\"1.0\"?>\n<styles version=\"1\">\n<style name=\"Default\" class=\"StyledGauge\">\n" + widgets +
           "\n</style>\n</styles>\n";
}
