#include "ZELRbaImageDocImmSelector.h"

#include "ImageSelectorTestSupport.h"
#include "ZELDlgDialog.h"
#include "ZELPLMChooser.h"
#include "ZELPLMNavigationOpenParameters.h"
#include "ZELRbaImageDocSelectionCore.h"
#include "ZELRbaLightProfile.h"
#include "ZELRbaTextureModifyNotification.h"
#include "ZELRecord.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlLineEditor.h"

#include <type_traits>

using namespace zel_selector_test;

namespace {

// The editor panel: the command the widget is made for, which counts what it hears.
class Panel : public ZELCommand
{
public:
    Panel() : ZELCommand("panel") {}
    bool AnalyseNotification(ZELCommand*, ZELNotification* n) override
    {
        if (n && n->IsAKindOf("ZELRbaTextureModifyNotification"))
            ++heard;
        if (releaseOnNotify) {
            ZELVidWidget* w = releaseOnNotify;
            releaseOnNotify = nullptr;
            w->Release();
        }
        return true;
    }
    int heard = 0;
    ZELVidWidget* releaseOnNotify = nullptr;
};

class WidgetSelectorTest : public SelectorFixture
{
protected:
    void TearDown() override
    {
        for (ZELRbaImageDocImmSelector* w : _made)
            w->Release();
        _made.clear();
        SelectorFixture::TearDown();
    }
    ZELRbaImageDocImmSelector* Make(int mode, int flags = 0)
    {
        auto* w = new ZELRbaImageDocImmSelector(&_panel, "row", mode, flags);
        _made.push_back(w);
        return w;
    }
    static std::string Name(ZELRbaImageDocImmSelector* w)
    {
        ZELUnicodeString name;
        w->GetImageName(name);
        return name.ConvertToUtf8();
    }
    static ZELIPLMDmtDocument* Held(ZELRbaImageDocImmSelector* w)
    {
        ZELIPLMDmtDocument* d = nullptr;
        w->GetImage(d);
        if (d)
            d->Release();
        return d;
    }
    static ZELPLMChooser* Chooser(ZELRbaImageDocImmSelector* w)
    {
        return static_cast<ZELPLMChooser*>(w->GetChooser());
    }

    Panel _panel;
    std::vector<ZELRbaImageDocImmSelector*> _made;
};

} // namespace

TEST_F(WidgetSelectorTest, ANewRowIsEmptyReadOnlyAndShowsTheOpenIcon)
{
    ZELRbaImageDocImmSelector* w = Make(0);
    ASSERT_NE(w->GetEditor(), nullptr);
    EXPECT_EQ(Name(w), "");
    EXPECT_EQ(w->GetEditor()->GetReadOnlyFlag(), 1);
    EXPECT_EQ(w->GetOpenButton()->GetIconName(), "ZELRbaOpenFromDB.png");
    EXPECT_TRUE(w->GetOpenButton()->HasIconPicture());
    EXPECT_EQ(w->GetOpenButton()->GetTooltip(), "Choose an image document in the product data");
    EXPECT_TRUE(w->GetResetButton()->HasIconPicture());
    EXPECT_EQ(w->GetResetButton()->GetVisibleFlag(), 1);

    // Sensitivity enables and disables the row; the name field stays read-only.
    w->SetSensitivity(0);
    EXPECT_EQ(w->IsSetSensitivity(), 0);
    EXPECT_EQ(w->GetOpenButton()->GetEnableFlag(), 0);
    w->SetSensitivity(1);
    EXPECT_EQ(w->IsSetSensitivity(), 1);
    EXPECT_EQ(w->GetEditor()->GetReadOnlyFlag(), 1);
    w->GetEditor()->SimulateUserTyping("typed");
    EXPECT_EQ(Name(w), "");

    EXPECT_EQ(Make(0, ZELRbaImageDocImmSelectorNoReset)->GetResetButton()->GetVisibleFlag(), 0);
    EXPECT_STREQ(w->IsA(), "ZELRbaImageDocImmSelector");
    EXPECT_TRUE(w->IsAKindOf("ZELVidLayGrid"));
    EXPECT_STREQ(w->GetEditModifyNotification()->GetNotificationClassName(), "ZELRbaTextureModifyNotification");
}

TEST_F(WidgetSelectorTest, APictureGivesTheIconAndTheInformationTooltip)
{
    ZELRbaImageDocImmSelector* w = Make(0);
    w->SetImage(Doc("wood.png"), 0);
    EXPECT_EQ(_panel.heard, 0) << "SetImage(doc, 0) is silent";
    EXPECT_EQ(Name(w), "wood");
    EXPECT_EQ(Held(w), Doc("wood.png"));
    ZELVidCtlButton* open = w->GetOpenButton();
    EXPECT_EQ(open->GetIconName(), "");
    EXPECT_TRUE(open->HasIconPicture());
    EXPECT_EQ(open->GetTooltipTitle(), "Image infos:");
    EXPECT_EQ(open->GetTooltipShortHelp(), "wood.png");
    EXPECT_EQ(open->GetTooltipLongHelp().ConvertToUtf8(), "Image name: wood.png\nSize in pixels: 32 x 16\nImage dpi: 25.4\n"
                                                        "Size in mm.:   32.00 x   16.00\nFormat: PNG\n"
                                          "Colour depth: 8 bits x 3 channels");
    EXPECT_EQ(open->GetTooltipShowDelay(), 100);
    EXPECT_EQ(open->GetTooltipShortToLongDelay(), 400);
    EXPECT_EQ(open->GetTooltipText(false), "<b>Image infos:</b><br>wood.png");
    EXPECT_TRUE(open->GetTooltipText(true).endsWith("Colour depth: 8 bits x 3 channels"));

    w->SetImage(Doc("marble.png"), 1);
    EXPECT_EQ(_panel.heard, 1);

    // A listed picture that cannot be read: held and named, the open icon back and no
    // information left from the picture before.
    w->SetImage(Doc("broken.png"), 1);
    EXPECT_EQ(Name(w), "broken");
    EXPECT_EQ(Held(w), Doc("broken.png"));
    EXPECT_EQ(open->GetIconName(), "ZELRbaOpenFromDB.png");
    EXPECT_EQ(open->GetTooltipTitle(), "");
    EXPECT_EQ(open->GetTooltipLongHelp(), "");
    EXPECT_EQ(_panel.heard, 2);
    EXPECT_TRUE(Messages().empty());

    // Null clears and says nothing, even when asked to.
    w->SetImage(nullptr, 1);
    EXPECT_EQ(Name(w), "");
    EXPECT_EQ(Held(w), nullptr);
    EXPECT_EQ(_panel.heard, 2);
}

TEST_F(WidgetSelectorTest, RefusedAndUnresolvedDocuments)
{
    ZELRbaImageDocImmSelector* w = Make(0);
    w->SetImage(Doc("wood.png"), 0);
    w->SetImage(Doc("notes.txt"), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Texture Error: File Format Not Supported"});
    EXPECT_EQ(Name(w), "");
    EXPECT_EQ(Held(w), nullptr);
    EXPECT_EQ(w->GetOpenButton()->GetIconName(), "ZELRbaOpenFromDB.png");
    EXPECT_EQ(_panel.heard, 1) << "a refusal is reported";

    w->SetImage(Doc("gone.png"), 1);
    EXPECT_EQ(Name(w), "Document not found");
    EXPECT_EQ(Held(w), nullptr);
    EXPECT_EQ(w->GetOpenButton()->GetIconName(), "");
    EXPECT_TRUE(w->GetOpenButton()->HasIconPicture()) << "the broken-link picture";
    EXPECT_EQ(_panel.heard, 1);

    // No DDS check here, and mode 5 takes only the simple pictures.
    w->SetImage(Doc("dxt5.dds"), 0);
    EXPECT_EQ(Name(w), "dxt5");
    ZELRbaImageDocImmSelector* simple = Make(5);
    simple->SetImage(Doc("dxt1.dds"), 0);
    EXPECT_EQ(Name(simple), "");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Texture Error: File Format Not Supported"});
    simple->SetImage(Doc("bark.PNG"), 0);
    EXPECT_EQ(Name(simple), "bark");

    simple->SetUndefinedImage(1);
    EXPECT_EQ(Name(simple), "No image");
    simple->SetUnresolvedImage(1);
    EXPECT_EQ(Name(simple), "Document not found");
    EXPECT_EQ(_panel.heard, 1);
}

TEST_F(WidgetSelectorTest, LightProfileTooltipTellsTheLuminaire)
{
    ZELRbaImageDocImmSelector* w = Make(3);
    w->SetImage(Doc("dark.ies"), 0);
    ASSERT_NE(w->GetLightProfile(), nullptr);
    EXPECT_EQ(w->GetOpenButton()->GetTooltipTitle(), "Light profile infos:");
    EXPECT_EQ(w->GetOpenButton()->GetTooltipLongHelp(),
              "Profile name: dark.ies\nManufacturer: Small Lights\nLuminaire: Test spot\nLamp: LED 10 W\n"
              "Total lumens: " +
                  [&] {
                      char b[32];
                      std::snprintf(b, sizeof b, "%.1f", w->GetLightProfile()->GetTotalLumens());
                      return std::string(b);
                  }());
    w->SetImage(Doc("bad.ies"), 0);
    EXPECT_EQ(Name(w), "bad");
    EXPECT_EQ(w->GetLightProfile(), nullptr);
    EXPECT_EQ(w->GetOpenButton()->GetIconName(), "ZELRbaOpenFromDB.png");
}

TEST_F(WidgetSelectorTest, TheChooserTheResetAndTheirReceivers)
{
    ZELRbaImageDocImmSelector* w = Make(0);
    w->GetOpenButton()->SimulateUserClick();
    ZELPLMChooser* chooser = Chooser(w);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetDialog()->GetParent(), _frame->GetMainWindow());
    EXPECT_EQ(chooser->GetStateFilter(), 0);
    w->GetOpenButton()->SimulateUserClick();
    EXPECT_EQ(Chooser(w), chooser) << "a second click raises the open chooser";
    ASSERT_TRUE(chooser->SelectByName("wood.png"));
    ASSERT_TRUE(chooser->PressOK());
    EXPECT_EQ(Name(w), "wood");
    EXPECT_EQ(_panel.heard, 1);
    EXPECT_EQ(LastTransaction(), "ZELRbaImageDocImmSelector");

    // The reset button works offline too.
    ZELOmyOnlineOfflineSwitch::SetOffline(true);
    w->GetResetButton()->SimulateUserClick();
    EXPECT_EQ(Name(w), "");
    EXPECT_EQ(Held(w), nullptr);
    EXPECT_EQ(_panel.heard, 2);
    EXPECT_TRUE(Messages().empty());
    ZELOmyOnlineOfflineSwitch::SetOffline(false);

    // A receiver that lets the row go from its notification.
    w->SetImage(Doc("wood.png"), 0);
    _made.erase(std::find(_made.begin(), _made.end(), w));
    _panel.releaseOnNotify = w;
    w->GetResetButton()->SimulateUserClick();
    EXPECT_EQ(_panel.heard, 3);
}

TEST_F(WidgetSelectorTest, NavigationParametersUnlessARecordRuns)
{
    ZELRbaImageDocImmSelector* w = Make(0, ZELRbaImageDocImmSelectorNavigation);
    w->GetOpenButton()->SimulateUserClick();
    ASSERT_NE(Chooser(w), nullptr);
    EXPECT_TRUE(Chooser(w)->GetAcceptedExtensions().empty()) << "no extension filter with navigation";
    Chooser(w)->PressCancel();

    ZELRecord record("test");
    record.StartCapture();
    ZELRecord::SetMain(&record);
    ZELRbaImageDocImmSelector* recorded = Make(0, ZELRbaImageDocImmSelectorNavigation);
    recorded->GetOpenButton()->SimulateUserClick();
    ASSERT_NE(Chooser(recorded), nullptr);
    EXPECT_FALSE(Chooser(recorded)->GetAcceptedExtensions().empty());
    Chooser(recorded)->PressCancel();
    ZELRecord::SetMain(nullptr);
}

TEST(WidgetSelectorTarget, AGoneTargetIsNotNotified)
{
    auto* target = new ZELCommand("target");
    auto* w = new ZELRbaImageDocImmSelector(target, "row", 0, 0);
    delete target;
    w->GetResetButton()->SimulateUserClick(); // nothing to send to, nothing breaks
    w->Release();
}

static_assert(!std::is_copy_constructible_v<ZELRbaImageDocImmSelector> &&
              !std::is_copy_assignable_v<ZELRbaImageDocImmSelector>);
