#pragma once
// One page of the gallery: a family of controls built under a root frame.
//
// A page registers itself with ZEL_GALLERY_PAGE(Class) in its own source file, so
// adding a page touches no other file. Pages are shown in the order of their `Order()`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ZELDialog;
class QWidget;

class GalleryPage
{
public:
    virtual ~GalleryPage() = default;

    // Title on the tab; the screenshot is written as <FileName()>.png.
    virtual std::string Title() const = 0;
    virtual std::string FileName() const = 0;
    virtual int Order() const { return 100; }

    // Builds the page's controls. `root` is the page's frame (its father in the command
    // tree is the event log, which records every notification that reaches it).
    virtual void Build(ZELDialog* root) = 0;

    // Acts on the controls as a user would (input injector, scripted clicks), so that
    // the screenshot and the event log show them in use. Default: nothing.
    virtual void Demo() {}

    // Windows the page has open (dialogs), each written beside the page's screenshot as
    // <FileName()>-<name>.png. Default: none.
    struct Window
    {
        std::string name;
        QWidget* widget;
    };
    virtual std::vector<Window> OpenWindows() const { return {}; }

    using Factory = std::function<std::unique_ptr<GalleryPage>()>;
    static std::vector<Factory>& Registry();
    struct Registrar
    {
        explicit Registrar(Factory f) { Registry().push_back(std::move(f)); }
    };
};

#define ZEL_GALLERY_PAGE(Class) \
    static const GalleryPage::Registrar s_register##Class([] { return std::unique_ptr<GalleryPage>(new Class); })
