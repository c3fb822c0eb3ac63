#pragma once
// What the property-bound controls' tests share: a log of the properties a control
// announces, trace channels enabled for a test, controls made with or without their
// style, and a resource folder of a test's own in front of the shipped one.
#include "QRNSysTrace.h"
#include "ZELBaseUnknown.h"
#include "ZELISYPIntrospectable.h"
#include "ZELMsgCatalog.h"
#include "ZELRbaConfiguration.h"
#include "ZELResourceLocator.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELTraceTestSink.h"
#include "ZELVidCtl.h"
#include "ZELVidStyleBuilder.h"
#include "ZELVidStyleFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Every property a control announces, in order.
class AnnouncementLog
{
public:
    // The adapter is held, so that the log may end after its control.
    explicit AnnouncementLog(ZELISYPIntrospectable* control) : _adapter(ZELSYPIntrospectableAdapter::Of(control))
    {
        if (_adapter)
            _id = _adapter->AddPropertyListener("", [this](ZELBaseUnknown*, std::string_view p, const ZELSYPProperty*) {
                names.emplace_back(p);
                if (onAnnounce)
                    onAnnounce(std::string(p));
            });
    }
    ~AnnouncementLog()
    {
        if (_adapter && _id)
            _adapter->RemovePropertyListener(_id);
    }
    AnnouncementLog(const AnnouncementLog&) = delete;
    AnnouncementLog& operator=(const AnnouncementLog&) = delete;

    void Clear() { names.clear(); }

    std::vector<std::string> names;
    std::function<void(const std::string&)> onAnnounce;

private:
    ZELRef<ZELSYPIntrospectableAdapter> _adapter;
    ZELSYPIntrospectableAdapter::ListenerId _id = 0;
};

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::string& value) : _name(name)
    {
        if (const char* old = std::getenv(name))
            _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// Trace channels enabled for the controls made while it lives (a channel is opened when
// its control is made), and a sink that reads their lines.
struct TraceOn
{
    ScopedEnvironment enable{"ZELTrace", "*"};
    ZELTraceTestSink sink;
};

// Controls made while it lives take no style: the tests of a control's own behaviour see
// its getters called by nobody else.
class WithoutStyle
{
public:
    WithoutStyle() { ZELVidCtl::SetStyleBuilder({}); }
    ~WithoutStyle() { ZELVidStyleBuilder::Install(); }
    WithoutStyle(const WithoutStyle&) = delete;
    WithoutStyle& operator=(const WithoutStyle&) = delete;
};

// A resource folder of the test's own, searched before the shipped one; the caches of
// catalogs, configuration and style files are emptied on the way in and out.
class TestResources
{
public:
    TestResources()
        : _path("ZELResourcePath", _dir.path().toStdString() + ":" + ZELResourceLocator::GetBuiltInDirectory())
    {
        ClearCaches();
    }
    ~TestResources() { ClearCaches(); }
    TestResources(const TestResources&) = delete;
    TestResources& operator=(const TestResources&) = delete;

    void Write(const char* name, const std::string& content)
    {
        QFile file(_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.data(), static_cast<qint64>(content.size()));
        file.close();
        ClearCaches();
    }
    std::string Path(const char* name) const { return _dir.filePath(name).toStdString(); }

private:
    static void ClearCaches()
    {
        ZELMsgCatalog::ClearCache();
        ZELRbaConfiguration::ClearCache();
        ZELVidStyleFile::ClearCache();
    }

    QTemporaryDir _dir;
    ScopedEnvironment _path;
};

template <class T>
ZELRef<T> Make()
{
    return ZELRef<T>::Adopt(new T);
}

using Names = std::vector<std::string>;

// A number as "%.3f" writes it (the bounds of a new control are 309 digits long).
inline std::string F3(double v)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}
