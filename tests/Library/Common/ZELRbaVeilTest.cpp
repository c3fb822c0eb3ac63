// The grey veil of the drawn controls follows their real sensitivity: it covers a control
// exactly while the control does not take input, whichever call disabled it (its own
// SetSensitivity, the toolkit's ZELDialog::SetSensitivity, a parent's), and a veiled
// control ignores the mouse.
#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZELCommand.h"
#include "ZELDlgFrame.h"
#include "ZELNotification.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaPushButton.h"
#include "ZELRbaSlider.h"
#include "ZELRbaWheel.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

class Log : public ZELCommand
{
public:
    Log() : ZELCommand("log")
    {
        AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                 [this](ZELCommand*, ZELNotification*, void*) { ++count; });
    }
    int count = 0;
};

// One drawn control: how it is made, its viewer, its own SetSensitivity, and where a
// click on it changes something.
struct Kind
{
    const char* name;
    std::function<ZELDlgFrame*(ZELDialog* parent)> make;
    std::function<ZEL2DViewer*(ZELDlgFrame*)> viewer;
    std::function<HRESULT(ZELDlgFrame*, unsigned long)> setSensitivity;
    double clickX, clickY;
};

template <class Control>
Kind KindOf(const char* name, std::function<ZELDlgFrame*(ZELDialog*)> make, double x, double y)
{
    return {name, std::move(make), [](ZELDlgFrame* c) { return static_cast<Control*>(c)->GetViewer(); },
            [](ZELDlgFrame* c, unsigned long state) { return static_cast<Control*>(c)->SetSensitivity(state); }, x,
            y};
}

// True when `shown` is `plain` under the half-transparent grey, on every pixel.
bool IsVeiled(const QImage& shown, const QImage& plain)
{
    if (shown.size() != plain.size())
        return false;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QColor s(shown.pixel(x, y)), p(plain.pixel(x, y));
            for (const auto& [a, b] : {std::pair{s.red(), p.red()}, {s.green(), p.green()}, {s.blue(), p.blue()}})
                if (std::abs(a - (b + 128) / 2) > 1)
                    return false;
        }
    }
    return true;
}

} // namespace

TEST(Veil, FollowsTheRealSensitivityOfEveryDrawnControlAndRefusesTheMouse)
{
    const Kind kinds[] = {
        KindOf<ZELRbaSlider>("slider", [](ZELDialog* p) { return new ZELRbaSlider(p, "slider", 107, 10, 0); }, 40, 8),
        KindOf<ZELRbaWheel>("wheel", [](ZELDialog* p) { return new ZELRbaWheel(p, "wheel", 100, 16, 0); }, 50, 8),
        KindOf<ZELRbaPushButton>("push button",
                                 [](ZELDialog* p) { return new ZELRbaPushButton(p, "push", 24, 24, 0); }, 12, 12),
        KindOf<ZELRbaCheckButton>("check button",
                                  [](ZELDialog* p) { return new ZELRbaCheckButton(p, "check", 24, 24, 0); }, 12, 12),
    };
    struct Step
    {
        const char* name;
        std::function<void(const Kind&, ZELDlgFrame* control, ZELDlgFrame* panel)> act;
        bool veiled;
    };
    const Step steps[] = {
        {"its own disable", [](const Kind& k, ZELDlgFrame* c, ZELDlgFrame*) { k.setSensitivity(c, ZELDlgDisable); },
         true},
        {"enabled by the toolkit", [](const Kind&, ZELDlgFrame* c, ZELDlgFrame*) { c->ZELDialog::SetSensitivity(ZELDlgEnable); },
         false},
        {"disabled by the toolkit",
         [](const Kind&, ZELDlgFrame* c, ZELDlgFrame*) { c->ZELDialog::SetSensitivity(ZELDlgDisable); }, true},
        {"its own enable", [](const Kind& k, ZELDlgFrame* c, ZELDlgFrame*) { k.setSensitivity(c, ZELDlgEnable); },
         false},
        {"a state the toolkit refuses",
         [](const Kind& k, ZELDlgFrame* c, ZELDlgFrame*) { EXPECT_EQ(k.setSensitivity(c, 17), E_INVALIDARG); }, false},
        {"parent disabled", [](const Kind&, ZELDlgFrame*, ZELDlgFrame* p) { p->SetSensitivity(ZELDlgDisable); }, true},
        {"its own enable under a disabled parent",
         [](const Kind& k, ZELDlgFrame* c, ZELDlgFrame*) { k.setSensitivity(c, ZELDlgEnable); }, true},
        {"parent enabled", [](const Kind&, ZELDlgFrame*, ZELDlgFrame* p) { p->SetSensitivity(ZELDlgEnable); }, false},
        {"its own disable again", [](const Kind& k, ZELDlgFrame* c, ZELDlgFrame*) { k.setSensitivity(c, ZELDlgDisable); },
         true},
        {"its own enable again", [](const Kind& k, ZELDlgFrame* c, ZELDlgFrame*) { k.setSensitivity(c, ZELDlgEnable); },
         false},
    };
    for (const Kind& kind : kinds) {
        Log log;
        auto root = std::make_unique<ZELDlgFrame>(nullptr, "root", 0);
        root->SetFather(&log);
        root->SetVisibility(ZELDlgShow);
        auto* panel = new ZELDlgFrame(root.get(), "panel", 0);
        ZELDlgFrame* control = kind.make(panel);
        ZEL2DViewer* viewer = kind.viewer(control);
        ZEL2DInputInjector input(viewer);
        const QImage plain = viewer->RenderToImage();
        // One made under a disabled parent is veiled from the start.
        auto* off = new ZELDlgFrame(root.get(), "off", 0);
        off->SetSensitivity(ZELDlgDisable);
        EXPECT_TRUE(IsVeiled(kind.viewer(kind.make(off))->RenderToImage(), plain)) << kind.name;
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << kind.name << ": " << step.name);
            step.act(kind, control, panel);
            const QImage shown = viewer->RenderToImage();
            EXPECT_EQ(IsVeiled(shown, plain), step.veiled);
            if (!step.veiled) {
                EXPECT_EQ(shown, plain);
                continue;
            }
            // A veiled control takes no click: nothing is sent and nothing moves.
            input.Press(kind.clickX, kind.clickY);
            input.Release(kind.clickX, kind.clickY);
            EXPECT_EQ(log.count, 0);
            EXPECT_EQ(viewer->RenderToImage(), shown);
        }
        // Enabled again, the same click is heard.
        input.Press(kind.clickX, kind.clickY);
        input.Release(kind.clickX, kind.clickY);
        EXPECT_GT(log.count, 0) << kind.name;
        root.reset();
        ZELDialog::FlushDelayedDestructions();
    }
}
