#pragma once
// A small control family for the style tests, with a property table of each kind the
// style layer binds, and a resource folder in which a test writes its style files.
//
//     StyledGauge   "Level" (int), "Amount" (double, held within 0 ... 10 by its setter),
//                   "Limit" (int, read-only), "Caption" (text, read-only), "Spot" (point);
//                   handler "OnMoved"
//       StyledDial  nothing more (for the choice of a style by class)
//
// Every getter counts its calls, so a test can tell when the style read what.
#include "ZELBaseUnknown.h"
#include "ZELISYPIntrospectable.h"
#include "ZELMathPoint2D.h"
#include "ZELMetaClass.h"
#include "ZELResourceLocator.h"
#include "ZELSYPEventArgs.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELVidCtlTweaker.h"
#include "ZELVidStyleFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class StyledGauge : public ZELVidCtlTweaker, public ZELISYPIntrospectable
{
    ZEL_DECLARE_META_CLASS(StyledGauge)

public:
    StyledGauge();
    ZELBaseUnknown* GetIntrospectableImpl() const override { return _adapter; }

    int GetLevel() const { return Read("Level", _level); }
    void SetLevel(const int& level);
    double GetAmount() const { return Read("Amount", _amount); }
    void SetAmount(const double& amount);
    int GetLimit() const { return Read("Limit", 7); }
    ZELUnicodeString GetCaption() const { return Read("Caption", ZELUnicodeString("Level " + std::to_string(_level))); }
    ZELMathPoint2D GetSpot() const { return ZELMathPoint2D(1, 2); }
    void OnMoved(ZELBaseUnknown* sender, ZELSYPEventArgs* arguments);

    int Reads(const char* property) const
    {
        const auto it = _reads.find(property);
        return it == _reads.end() ? 0 : it->second;
    }
    int moved = 0;
    int levelWhenMoved = -1;
    int writes = 0;

    // Builds the table once per process.
    static void EnsureTable();

protected:
    ~StyledGauge() override;
    void Announce(const char* property) { _adapter->DispatchModifyProperty(property); }

private:
    template <class T>
    T Read(const char* property, T value) const
    {
        ++_reads[property];
        return value;
    }

    ZELSYPIntrospectableAdapter* _adapter;
    int _level = 3;
    double _amount = 2.5;
    mutable std::map<std::string, int> _reads;
};

class StyledDial : public StyledGauge
{
    ZEL_DECLARE_META_CLASS(StyledDial)

protected:
    ~StyledDial() override = default;
};

// Style files of the test's own, in a folder searched before the shipped resources.
class StyleFiles
{
public:
    StyleFiles();
    ~StyleFiles();
    StyleFiles(const StyleFiles&) = delete;
    StyleFiles& operator=(const StyleFiles&) = delete;

    void Write(const char* name, const std::string& content);
    std::string PathOf(const char* name) const { return _dir.filePath(name).toStdString(); }

private:
    QTemporaryDir _dir;
    std::optional<std::string> _oldPath;
};

// A style file of one style "Default" for StyledGauge holding `widgets`.
std::string GaugeStyle(const std::string& widgets);

template <class T>
ZELRef<T> MakeControl()
{
    return ZELRef<T>::Adopt(new T);
}
