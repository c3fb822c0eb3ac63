#pragma once
// What the slider tests share: a root frame whose father records every notification that
// climbs to it, and the slider's look as characters.
#include "Viewer2DTestSupport.h"

#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELColorMap.h"
#include "ZELCommand.h"
#include "ZELDlgFrame.h"
#include "ZELNotification.h"

#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Records "<sender>:<name>" for every notification that reaches it; names are given per
// notification object (the controls' accessors), the class name otherwise. The gestures
// of the controls' own indicators that nobody takes on the way (the activate after a
// click) climb the tree too; they are not the controls' reports and are left out.
class NotificationLog : public ZELCommand
{
public:
    NotificationLog() : ZELCommand("log")
    {
        AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                 [this](ZELCommand* sender, ZELNotification* n, void*) { Record(sender, n); });
    }

    void Name(ZELNotification* n, const std::string& name) { _names[n] = name; }
    // Called after each recorded notification (a listener that reads values or destroys).
    std::function<void(ZELCommand*, ZELNotification*)> onNotification;

    std::string Joined() const
    {
        std::string s;
        for (const std::string& e : entries)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }
    void Clear() { entries.clear(); }

    std::vector<std::string> entries;

private:
    void Record(ZELCommand* sender, ZELNotification* n)
    {
        if (n->IsAKindOf(ZELManipulatorNotification::ClassName()))
            return;
        auto it = _names.find(n);
        const std::string name = it != _names.end() ? it->second : n->GetNotificationClassName();
        entries.push_back((sender ? sender->GetName().str() : std::string("?")) + ":" + name);
        if (onNotification)
            onNotification(sender, n);
    }
    std::map<ZELNotification*, std::string> _names;
};

// A page for the controls under test: a frame without parent whose father is the log.
class ControlTest : public ::testing::Test
{
protected:
    ControlTest()
    {
        root = new ZELDlgFrame(nullptr, "root", 0xc0000);
        root->SetFather(&log);
    }
    ~ControlTest() override { delete root; }

    NotificationLog log;
    ZELDlgFrame* root;
};

// The viewer's picture as rows of characters, top row first: 'H' highlight, 'S' shadow,
// 'F' face (colour-map entries 0, 1, 2), 'K' black, 'R' red, '?' anything else.
inline std::string LookOf(ZEL2DViewer* viewer)
{
    const QImage image = viewer->RenderToImage();
    const ZELColorMap* map = viewer->GetZELColormap();
    const QRgb h = map->GetRgb(ZELColorMap::Highlight) | 0xff000000u;
    const QRgb s = map->GetRgb(ZELColorMap::Shadow) | 0xff000000u;
    const QRgb f = map->GetRgb(ZELColorMap::Face) | 0xff000000u;
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000u;
            text += p == h                 ? 'H'
                    : p == s               ? 'S'
                    : p == f               ? 'F'
                    : p == qRgb(0, 0, 0)   ? 'K'
                    : p == qRgb(255, 0, 0) ? 'R'
                                           : '?';
        }
        text += '\n';
    }
    return text;
}

inline std::string Lines(std::initializer_list<const char*> rows)
{
    std::string text;
    for (const char* r : rows)
        text += std::string(r) + '\n';
    return text;
}
