// The image document selectors over the session's store (the one rba-pdm made from the
// test pictures, profiles and shader): one frame selector and one widget selector per
// mode. The demo chooses a document in each through the chooser as a user would, picks
// a document whose file is gone, resets one, presses a reset while the session is
// offline, and shows the messages and the tooltips as the user would read them.
#include "GalleryPage.h"
#include "GalleryRows.h"

#include "ZEL2DInputInjector.h"
#include "ZELDlgDialog.h"
#include "ZELDlgFrame.h"
#include "ZELDlgNotify.h"
#include "ZELDlgPushButton.h"
#include "ZELOmyOnlineOfflineSwitch.h"
#include "ZELPLMChooser.h"
#include "ZELRbaImageDocImmSelector.h"
#include "ZELRbaImageDocSelector.h"
#include "ZELRbaPushButton.h"
#include "ZELVidCtlButton.h"
#include "ZELVidCtlLineEditor.h"

#include <QLayout>
#include <QStringList>
#include <QTextBrowser>

#include <string>
#include <vector>

namespace {

constexpr unsigned long kFill = ZELGRID_LEFT | ZELGRID_RIGHT | ZELGRID_TOP;
constexpr unsigned long kFillWidth = ZELGRID_LEFT | ZELGRID_RIGHT;

struct ModeRow
{
    int mode;
    const char* caption;
    const char* frameChoice;  // the document the demo chooses in the frame selector
    const char* widgetChoice; // and in the widget selector
};
// The demo's choices: every kind of file the store holds, and a document whose file
// was removed (the shader image of the frame selector).
const ModeRow kModes[] = {
    {0, "Texture image", "photo-gradient", "swatch-alpha"},
    {1, "Shader image", "removed-brick", "tiles-dxt5"},
    {2, "Shader", "toon", "toon"},
    {3, "Light profile", "luminaire-1", "luminaire-7"},
    {4, "Environment image", "sky-environment", "overcast"},
};

class ImageDocumentsPage : public GalleryPage
{
public:
    // The widget selectors are roots made for dialogs: the page owns them.
    ~ImageDocumentsPage() override
    {
        for (ZELRbaImageDocImmSelector* w : _widgets)
            w->Release();
    }

    std::string Title() const override { return "Image documents"; }
    std::string FileName() const override { return "image-documents"; }
    int Order() const override { return 85; }

    void Build(ZELDialog* root) override
    {
        GalleryRows frames(root, "frameSelectors", "Frame selectors", 0, kFill);
        for (const ModeRow& m : kModes) {
            auto* s = new ZELRbaImageDocSelector(frames.Frame(), std::string("frameSelector") + std::to_string(m.mode),
                                                 m.mode, ZELDlgFraNoFrame | ZELDlgFraNoTitle);
            frames.Add(m.caption, s, kFillWidth);
            _frames.push_back(s);
        }
        GalleryRows widgets(root, "widgetSelectors", "Widget selectors", 1, kFill);
        for (const ModeRow& m : kModes) {
            ZELDlgFrame* holder = widgets.AddHolder(m.caption, kFillWidth);
            _widgets.push_back(new ZELRbaImageDocImmSelector(
                holder, std::string("widgetSelector") + std::to_string(m.mode), m.mode, 0));
            // The field shows a file's name: assistive technology reads it under the row's.
            if (ZELVidCtlLineEditor* field = _widgets.back()->GetEditor())
                field->SetAccessibleName(m.caption);
        }
        GalleryRows seen(root, "asSeen", "As the user reads it", 2, kFill);
        _tooltips = TextView(seen, "Open button tooltips (after the long delay)", 250);
        _messages = TextView(seen, "Messages", 40);
    }

    void Demo() override
    {
        for (std::size_t i = 0; i < std::size(kModes); ++i) {
            ChooseInFrame(_frames[i], kModes[i].frameChoice);
            ChooseInWidget(_widgets[i], kModes[i].widgetChoice);
        }
        // A reset as the user clicks it; then the same while the session is offline,
        // which only warns.
        if (ZELDlgPushButton* reset = _frames[4]->GetResetButton())
            reset->SimulateUserPress();
        ZELOmyOnlineOfflineSwitch::SetOffline(true);
        if (ZELDlgPushButton* reset = _frames[0]->GetResetButton())
            reset->SimulateUserPress();
        ZELOmyOnlineOfflineSwitch::SetOffline(false);

        // The texture's and the light profile's, side by side.
        QString tips = QStringLiteral("<table><tr>");
        for (int i : {0, 3})
            tips += QStringLiteral("<td style=\"padding-right:16px\">%1</td>")
                        .arg(_widgets[static_cast<std::size_t>(i)]->GetOpenButton()->GetTooltipText(true));
        _tooltips->setHtml(tips + QStringLiteral("</tr></table>"));
        QStringList messages;
        for (const ZELDlgNotifyRecord& r : ZELDlgNotify::GetShownMessages())
            messages << QStringLiteral("<b>%1</b>: %2")
                            .arg(QString::fromUtf8(r.title.c_str()).toHtmlEscaped(),
                                 QString::fromUtf8(r.message.c_str()).toHtmlEscaped());
        _messages->setHtml(messages.isEmpty() ? QStringLiteral("(none)") : messages.join(QStringLiteral("<br>")));
    }

private:
    // The room is kept from the start: the rows are laid out before the demo fills them.
    // A text longer than its room (a light profile's luminaire may take a page) scrolls
    // within it rather than being cut off.
    static QTextBrowser* TextView(GalleryRows& rows, const char* caption, int height)
    {
        ZELDlgFrame* holder = rows.AddHolder(caption, ZELGRID_LEFT);
        auto* view = new QTextBrowser(holder->GetView());
        view->setFixedSize(550, height);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setOpenLinks(false);
        view->document()->setDocumentMargin(0);
        // The page's background, as the labels around it.
        view->viewport()->setAutoFillBackground(false);
        view->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
        if (QLayout* layout = holder->GetView()->layout())
            layout->addWidget(view);
        return view;
    }

    // Chooses the document in the chooser that the selector opened, as the user does.
    static void Choose(ZELIPLMChooser* opened, const char* name)
    {
        auto* chooser = static_cast<ZELPLMChooser*>(opened);
        if (!chooser)
            return;
        // The state filter may hide the document (the widget shows resolved files first).
        if (!chooser->SelectByName(name)) {
            chooser->SetStateFilter(-1);
            if (!chooser->SelectByName(name)) {
                chooser->PressCancel();
                return;
            }
        }
        chooser->PressOK();
    }

    static void ChooseInFrame(ZELRbaImageDocSelector* s, const char* name)
    {
        ZEL2DInputInjector(s->GetFileButton()->GetViewer()).Click(12, 12);
        Choose(s->GetChooser(), name);
    }

    static void ChooseInWidget(ZELRbaImageDocImmSelector* w, const char* name)
    {
        if (ZELVidCtlButton* open = w->GetOpenButton())
            open->SimulateUserClick();
        Choose(w->GetChooser(), name);
    }

    std::vector<ZELRbaImageDocSelector*> _frames;
    std::vector<ZELRbaImageDocImmSelector*> _widgets;
    QTextBrowser* _tooltips = nullptr;
    QTextBrowser* _messages = nullptr;
};

} // namespace

ZEL_GALLERY_PAGE(ImageDocumentsPage);
