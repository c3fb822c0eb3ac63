#pragma once
// What the graphic buttons' tests share: a root frame whose father records every
// notification that climbs to it, pixel reading in model coordinates, and the system
// colours the buttons paint with.
#include "ZELCommand.h"
#include "ZELDlgFrame.h"
#include "ZELNotification.h"
#include "ZELSysColor.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline QRgb SysRgb(int index)
{
    const unsigned long c = GetSysColor(index);
    return qRgb(int(ZELSysColorRed(c)), int(ZELSysColorGreen(c)), int(ZELSysColorBlue(c)));
}
inline QRgb Face() { return SysRgb(ZELSysColorButtonFace); }
inline QRgb Shadow() { return SysRgb(ZELSysColorButtonShadow); }
inline QRgb Highlight() { return SysRgb(ZELSysColorButtonHighlight); }

// The pixel that shows model point (x, y) of a viewer reframed one unit per pixel, y up.
inline QRgb ModelPixel(const QImage& image, int x, int y)
{
    return image.pixel(x, image.height() - 1 - y) | 0xff000000u;
}

// The image as rows of characters, top row first, for failure messages: H highlight,
// S shadow, . face, # anything else.
inline std::string Ascii(const QImage& image)
{
    std::string s = "\n";
    for (int row = 0; row < image.height(); ++row) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, row) | 0xff000000u;
            s += p == Highlight() ? 'H' : p == Shadow() ? 'S' : p == Face() ? '.' : '#';
        }
        s += '\n';
    }
    return s;
}

// The model box of the pixels for which `ink` holds.
struct InkBox
{
    int xmin = 1 << 30, xmax = -(1 << 30), ymin = 1 << 30, ymax = -(1 << 30), count = 0;
};
template <class Pred>
InkBox FindInk(const QImage& image, Pred ink)
{
    InkBox box;
    for (int row = 0; row < image.height(); ++row)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image.pixel(x, row) | 0xff000000u)) {
                const int y = image.height() - 1 - row;
                box.xmin = std::min(box.xmin, x), box.xmax = std::max(box.xmax, x);
                box.ymin = std::min(box.ymin, y), box.ymax = std::max(box.ymax, y);
                ++box.count;
            }
    return box;
}

// Every notification that reaches it, in order, with its sender.
class NotificationLog : public ZELCommand
{
public:
    struct Entry
    {
        ZELCommand* sender;
        ZELNotification* notification;
    };

    NotificationLog() : ZELCommand("log")
    {
        AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                 [this](ZELCommand* sender, ZELNotification* n, void*) {
                                     entries.push_back({sender, n});
                                 });
    }

    // How many times `sender` sent `notification`.
    int Count(const ZELCommand* sender, const ZELNotification* notification) const
    {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.sender == sender && e.notification == notification;
        }));
    }
    // How many notifications `sender` sent, of any kind.
    int CountFrom(const ZELCommand* sender) const
    {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.sender == sender; }));
    }

    std::vector<Entry> entries;
};

// A root frame (the buttons' parent) whose father is the log.
class ButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _root = new ZELDlgFrame(nullptr, "root", 0);
        _root->SetFather(&_log);
    }
    void TearDown() override { delete _root; }

    ZELDlgFrame* _root = nullptr;
    NotificationLog _log;
};
