/*
 * Runs a document chooser window against a real store built on disk, and checks what it lists,
 * hands out and shows. The fixture imports five files, deletes the stored copy of one, points the
 * session at that store and has the factory make the chooser. The tests then set filters, display
 * the window, select rows and answer it by direct calls or simulated input, while a listener
 * command records what a caller would receive. Objects are reference counted and windows die with
 * a delay, so the order of Release, parent deletion and flush matters throughout. The last two
 * tests check shared services without a window.
 */
#include "ZELPLMChooser.h"

#include "PLMPSISessionHelpers.h"
#include "ZELCkeGlobalFunctions.h"
#include "ZELCkePLMNavPublicServices.h"
#include "ZELDlgDialog.h"
#include "ZELDlgUserInput.h"
#include "ZELICkeParm.h"
#include "ZELICkeType.h"
#include "ZELICkeVolatileFactory.h"
#include "ZELIPLMChooserFactory.h"
#include "ZELIPLMDmtDocument.h"
#include "ZELOmyOnlineOfflineSwitch.h"
#include "ZELPLMChooserModel.h"
#include "ZELPLMChooserView.h"
#include "ZELPLMDocumentStore.h"
#include "ZELPLMDocumentTypes.h"
#include "ZELPLMNavigationOpenParameters.h"
#include "ZELPLMUIBasicServices.h"
#include "ZELPixelImage.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Only the red byte of each RGB pixel is set, at indexes 0, 3, 6 and so on up to 381, because red
// is the channel the thumbnail tests read back. The data is PNG whatever the extension in the
// path, so marble.jpg holds PNG data too.
void WritePicture(const std::string& path, unsigned char red)
{
    auto* image = new ZELPixelImage(16, 8, ZELPixelImageRGB);
    unsigned char* px = image->GetPixelsToModify();
    for (int i = 0; i < 16 * 8 * 3; i += 3)
        px[i] = red;
    image->WriteToFile("PNG", path.c_str());
    image->Release();
}

// A store with pictures of every case the chooser filters on, made the session's store.
class ChooserTest : public ::testing::Test
{
protected:
    // Builds the store before the chooser is made. If an ASSERT fails here the test body is
    // skipped but TearDown still runs, which is why the pointers start out null and TearDown
    // checks the chooser.
    void SetUp() override
    {
        // The process id keeps parallel runs apart and the counter keeps the tests of one process
        // apart. The folder is removed first in case an earlier process with the same id left one
        // behind.
        _dir = fs::temp_directory_path() / ("zel-chooser-" + std::to_string(::getpid()) + "-" + std::to_string(++_n));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "in");
        for (const char* name : {"wood.png", "marble.jpg", "gone.png", "Bark.PNG"})
            WritePicture((_dir / "in" / name).string(), 220);
        std::ofstream(_dir / "in/spot.ies") << "IESNA:LM-63-2002\nTILT=NONE\n";
        ZELPLMDocumentStore* store = nullptr;
        std::string error;
        ASSERT_EQ(ZELPLMDocumentStore::Create((_dir / "store").string(), &store, error), S_OK);
        std::vector<ZELPLMDocumentStore::ImportItem> items;
        // The import order is the order in which the tests expect the rows: wood, marble, gone,
        // Bark, spot. Row numbers used further down depend on it.
        for (const char* name : {"wood.png", "marble.jpg", "gone.png", "Bark.PNG", "spot.ies"})
            items.push_back({(_dir / "in" / name).string(), std::nullopt, ""});
        ZELPLMDocumentStore::ImportResult result;
        ASSERT_EQ(store->Import(items, "test", result, nullptr, error), S_OK);
        store->Release();
        // The file goes after the import, so the store keeps the record of "gone" while its
        // picture is missing. This is the one document that the state filter and the unresolved
        // file checks rely on.
        fs::remove(_dir / "store/files/gone.png");
        GetSessionHelpers()->SetStoreRoot((_dir / "store").string());
        ZELCkeGlobalFunctions::InitializeLiteralsEnvironment();

        _parent = new ZELDlgDialog(nullptr, "parent");
        ZELIPLMChooserFactory* factory = nullptr;
        ASSERT_EQ(ZELPLMUIBasicServices::GetPLMChooserFactory(factory), S_OK);
        ZELIPLMChooser* made = nullptr;
        ASSERT_EQ(factory->CreateChooser(_parent, "ImageChooserTitle", made), S_OK);
        factory->Release();
        // The cast is unchecked and holds only while the factory makes ZELPLMChooser objects. The
        // fixture owns the reference it got here and gives it back in TearDown.
        _chooser = static_cast<ZELPLMChooser*>(made);
    }
    // The chooser is released before its parent is deleted, and the flush then destroys the
    // windows still waiting. The folder goes last, once the session no longer points into it.
    void TearDown() override
    {
        for (ZELICkeParm* p : _parms)
            p->Release();
        if (_chooser)
            _chooser->Release();
        delete _parent;
        ZELDialog::FlushDelayedDestructions();
        GetSessionHelpers()->SetStoreRoot("");
        fs::remove_all(_dir);
    }

    // The selector's filter: one "V_PrimaryMimetype" parameter per extension.
    void FilterExtensions(std::initializer_list<const char*> extensions)
    {
        for (const char* e : extensions) {
            ZELICkeParm* p = ZELCkeGlobalFunctions::GetVolatileFactory()->CreateString("V_PrimaryMimetype", e);
            p->SetSetting(ZELCkeParmFilterValue);
            // The fixture keeps its reference until TearDown. The list also grows from call to
            // call, so a second call in one test would pass the earlier extensions along with the
            // new ones.
            _parms.push_back(p);
        }
        _chooser->SetAttributeFilter(_parms);
    }
    void OfferDocumentTypes()
    {
        ZELPLMDocumentTypes::OfferOn(*_chooser);
    }
    // Returns the names in the order GetSelectedObjects gives them, and releases the reference
    // that comes with each object. An object that is not a document shows up as "?" instead of
    // being dropped, so a comparison fails visibly.
    std::vector<std::string> SelectedNames()
    {
        std::vector<ZELBaseUnknown*> objects;
        _chooser->GetSelectedObjects(objects);
        std::vector<std::string> names;
        for (ZELBaseUnknown* o : objects) {
            auto* doc = dynamic_cast<ZELIPLMDmtDocument*>(o);
            names.push_back(doc ? doc->GetDocumentName().ConvertToUtf8() : "?");
            o->Release();
        }
        return names;
    }

    fs::path _dir;
    ZELDlgDialog* _parent = nullptr;
    ZELPLMChooser* _chooser = nullptr;
    std::vector<ZELICkeParm*> _parms;
    static inline int _n = 0;
};

// Listens to the chooser's dialog as the selectors do, from a command of its own.
class Listener : public ZELCommand
{
public:
    // Becomes the father of the dialog and subscribes to both of its answers. The dialog must
    // exist at this point, and the chooser is kept as a plain pointer without a reference of its
    // own.
    explicit Listener(ZELPLMChooser* chooser) : ZELCommand("listener"), _chooser(chooser)
    {
        chooser->GetDialog()->SetFather(this);
        AddAnalyseNotificationCB(chooser->GetDialog(), chooser->GetOKNotification(), &Listener::OnOK, nullptr);
        AddAnalyseNotificationCB(chooser->GetDialog(), chooser->GetCancelNotification(), &Listener::OnCancel, nullptr);
    }
    // The order matters: the selection is read and the visibility noted before the chooser is
    // displayed again or released, since both would change or end what is being recorded.
    void OnOK(ZELCommand*, ZELNotification*, void*)
    {
        ++ok;
        std::vector<ZELBaseUnknown*> objects;
        _chooser->GetSelectedObjects(objects);
        for (ZELBaseUnknown* o : objects) {
            if (auto* doc = dynamic_cast<ZELIPLMDmtDocument*>(o)) {
                chosen.push_back(doc->GetDocumentName().ConvertToUtf8());
                ZELUnicodeString path;
                // What is kept is the status returned by GetFile, not the path, so states[i] tells
                // whether the file of chosen[i] could be found.
                states.push_back(doc->GetFile(path));
            }
            o->Release();
        }
        visibleWhileHeard = _chooser->GetDialog()->IsShown();
        if (displayAgain)
            _chooser->Display(2);
        if (releaseOnOK) {
            // This gives up the reference that the test handed over, so the test must have cleared
            // its own pointer or TearDown would release the chooser a second time.
            _chooser->Release();
            _chooser = nullptr;
        }
    }
    void OnCancel(ZELCommand*, ZELNotification*, void*)
    {
        ++cancel;
        if (displayAgain)
            _chooser->Display(2);
    }

    int ok = 0, cancel = 0;
    bool visibleWhileHeard = false;
    bool releaseOnOK = false;
    bool displayAgain = false; // opens the chooser again as it hears the answer
    std::vector<std::string> chosen;
    std::vector<int> states;

private:
    ZELPLMChooser* _chooser;
};

} // namespace

// Checks the extension, state, search and type filters, first together and then lifted one after
// the other.
TEST_F(ChooserTest, ShowsTheStoreThroughTheFilters)
{
    _chooser->SetTitle("Texture Image Chooser");
    OfferDocumentTypes();
    // The states offered are 0 for documents whose file is there, 1 for those whose file is
    // missing and -1 for both, with -1 chosen at the start. The rows below show this: 0 gives wood
    // and marble, 1 gives gone.
    _chooser->SetIntegerList({0, -1, 1}, -1);
    FilterExtensions({"png", "jpg"});
    ASSERT_EQ(_chooser->Display(2), S_OK);
    EXPECT_TRUE(_chooser->GetDialog()->IsShown());
    EXPECT_EQ(_chooser->GetDialog()->GetTitle(), "Texture Image Chooser");
    EXPECT_EQ(_chooser->GetDialog()->GetName(), "ImageChooserTitle");
    // The extension compares exactly: "PNG" is not "png"; the light profile is left out.
    EXPECT_EQ(_chooser->GetShownNames(), (std::vector<std::string>{"wood", "marble", "gone"}));
    EXPECT_EQ(_chooser->GetView()->GetStatus()->text(), "3 documents");
    EXPECT_TRUE(_chooser->GetView()->GetStateChoice()->isVisibleTo(_chooser->GetView()));

    struct Row
    {
        int state;
        const char* search;
        std::vector<std::string> shown;
    } rows[] = {
        {0, "", {"wood", "marble"}},
        {1, "", {"gone"}},
        {-1, "WO", {"wood"}},
        {-1, "r", {"marble"}},
        {-1, "zzz", {}},
    };
    // Each row sets both the state and the search text, so no row depends on the one before. The
    // extension filter stays on throughout: "r" gives only marble although Bark contains one too,
    // and "WO" finds wood because the search ignores case.
    for (const Row& row : rows) {
        _chooser->SetStateFilter(row.state);
        _chooser->SetSearchText(row.search);
        EXPECT_EQ(_chooser->GetShownNames(), row.shown) << row.state << " " << row.search;
        EXPECT_EQ(_chooser->GetView()->GetModel()->rowCount(), static_cast<int>(row.shown.size()));
        EXPECT_EQ(_chooser->GetView()->GetSearchField()->text(), row.search);
    }

    // Types that are not the store's show nothing; no filter shows all.
    _chooser->SetSearchText("");
    ZELICkeType* generic = nullptr;
    ASSERT_EQ(ZELCkePLMNavPublicServices::RetrieveKnowledgeType("Generic Document", generic), S_OK);
    _chooser->SetTypes({generic});
    generic->Release();
    EXPECT_TRUE(_chooser->GetShownNames().empty());
    _chooser->SetTypes({});
    _chooser->SetAttributeFilter({});
    // The last row left the state at -1 and the search has been cleared, so with types and
    // attributes lifted too nothing narrows the list and all five imports appear.
    EXPECT_EQ(_chooser->GetShownNames().size(), 5u);
}

// Follows one choice of two documents from selection to the listener, then checks that Cancel
// closes the window as well.
TEST_F(ChooserTest, OKHandsTheSelectedDocumentsThenHides)
{
    FilterExtensions({"png", "jpg"});
    _chooser->Display(2);
    Listener listener(_chooser);
    ASSERT_TRUE(_chooser->SelectByName("marble"));
    // With true the row is added to the selection, where a plain call selects it alone. Marble is
    // picked first on purpose, so that the result shows the list's order and not the order of
    // picking.
    ASSERT_TRUE(_chooser->SelectByName("wood", true));
    EXPECT_FALSE(_chooser->SelectByName("spot")) << "filtered out";
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"wood", "marble"})) << "in the order shown";
    ASSERT_TRUE(_chooser->PressOK());
    EXPECT_EQ(listener.ok, 1);
    EXPECT_EQ(listener.chosen, (std::vector<std::string>{"wood", "marble"}));
    EXPECT_EQ(listener.states, (std::vector<int>{ZELPLMFileResolved, ZELPLMFileResolved}));
    // The dialog is hidden only after the listeners have been called, so a listener still finds it
    // on screen.
    EXPECT_TRUE(listener.visibleWhileHeard);
    EXPECT_FALSE(_chooser->GetDialog()->IsShown());

    _chooser->Display(2);
    ASSERT_TRUE(_chooser->PressCancel());
    EXPECT_EQ(listener.cancel, 1);
    EXPECT_FALSE(_chooser->GetDialog()->IsShown());
}

// Drives the window through key events sent to its widgets, then through row activation.
TEST_F(ChooserTest, TheUserTypesMovesAndChoosesWithTheKeyboard)
{
    FilterExtensions({"png", "jpg"});
    _chooser->Display(2);
    Listener listener(_chooser);
    QLineEdit* search = _chooser->GetView()->GetSearchField();
    // "ar" is found in marble alone: Bark contains it too, but its extension "PNG" does not pass
    // the filter.
    ZELDlgUserInput::Type(search, "ar");
    EXPECT_EQ(_chooser->GetSearchText(), "ar");
    EXPECT_EQ(_chooser->GetShownNames(), (std::vector<std::string>{"marble"}));
    ZELDlgUserInput::Key(search, Qt::Key_Down);
    QListView* list = _chooser->GetView()->GetList();
    // Control and Space selects the current row of the list, and Return then answers with that
    // selection as OK would.
    ZELDlgUserInput::Key(list, Qt::Key_Space, Qt::ControlModifier, " ");
    ZELDlgUserInput::Key(list, Qt::Key_Return);
    EXPECT_EQ(listener.chosen, (std::vector<std::string>{"marble"}));

    // Double click (activation) on a row chooses it at once.
    _chooser->Display(2);
    // The search for "ar" would leave a single row. Cleared, the rows are wood, marble and gone,
    // so row 2 is the document without a file, and it can still be chosen.
    _chooser->SetSearchText("");
    ASSERT_TRUE(_chooser->ActivateRow(2));
    EXPECT_EQ(listener.chosen.back(), "gone");
    EXPECT_EQ(listener.states.back(), ZELPLMFileUnresolved);
    EXPECT_EQ(listener.ok, 2);
}

// Follows a thumbnail through its stages: nothing is read on display, painting only queues
// requests, loading reads them, and a second paint queues nothing.
TEST_F(ChooserTest, GridThumbnailsAreReadLazilyAndOnce)
{
    _chooser->Display(2);
    ZELPLMChooserView* view = _chooser->GetView();
    ZELPLMChooserModel* model = view->GetModel();
    EXPECT_EQ(model->GetReadCount(), 0) << "showing the window reads no picture";
    _chooser->SetViewMode(ZELPLMChooser::ViewMode::Grid);
    EXPECT_EQ(view->GetList()->viewMode(), QListView::IconMode);
    EXPECT_EQ(view->GetList()->iconSize().width(), ZELPLMUIBasicServices::ThumbnailSide);
    // The view asks for the pictures of the rows it paints; they wait for the event loop.
    view->GetList()->resize(400, 300);
    (void)view->grab();
    // grab() paints the view at once without running the event loop, so the requests are still
    // waiting here and can be counted.
    EXPECT_GT(model->GetPendingCount(), 0);
    const int read = _chooser->LoadPendingThumbnails();
    // No filter is set, so there are five rows, and the count includes "gone", whose file was
    // deleted.
    EXPECT_EQ(read, 5) << "every document with a file, once";
    const QPixmap wood = model->data(model->index(0), Qt::DecorationRole).value<QPixmap>();
    // The pixel is taken from the middle of the thumbnail, where scaling or a border has the least
    // effect. It must still carry the red value 220 that WritePicture stored.
    EXPECT_EQ(QColor(wood.toImage().pixel(wood.width() / 2, wood.height() / 2)).red(), 220);
    (void)view->grab();
    EXPECT_EQ(model->GetPendingCount(), 0) << "nothing read twice; the unreadable ones are remembered";
}

// Every cell of the grid is as wide as the grid, whichever name comes first: the view
// takes one size for all rows from the first, and a short first name used to cut the
// longer names after it ("luminair..." under a shorter first name).
TEST_F(ChooserTest, GridCellsAreAsWideAsTheGridWhateverTheFirstName)
{
    _chooser->Display(2);
    _chooser->SetViewMode(ZELPLMChooser::ViewMode::Grid);
    QListView* list = _chooser->GetView()->GetList();
    list->resize(400, 300);
    (void)_chooser->GetView()->grab();
    const int rows = list->model()->rowCount();
    // With fewer rows the loop could pass without testing anything: it needs a longer name, such
    // as marble, after the short first one, wood.
    ASSERT_GE(rows, 3);
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString name = index.data(Qt::DisplayRole).toString();
        // The two checks complement each other: the cell must fill the grid's width, and that
        // width must be enough for the name in the list's own font.
        EXPECT_EQ(list->visualRect(index).width(), list->gridSize().width()) << name.toStdString();
        EXPECT_GE(list->visualRect(index).width(), metrics.horizontalAdvance(name)) << name.toStdString();
    }
}

// The png filter is set first to show that these parameters override it: all five documents are
// listed, spot.ies among them.
TEST_F(ChooserTest, NavigationParametersOpenEveryTypeInTheGridOneAtATime)
{
    FilterExtensions({"png"});
    ZELPLMNavigationOpenParameters* parameters = ZELPLMNavigationOpenParameters::CreateDefault();
    parameters->SetValue(0x2CC);
    _chooser->SetNavigationOpenParameters(parameters);
    parameters->Release();
    _chooser->Display(2);
    EXPECT_EQ(_chooser->GetShownNames().size(), 5u);
    EXPECT_EQ(_chooser->GetViewMode(), ZELPLMChooser::ViewMode::Grid);
    _chooser->SelectByName("wood");
    // The request to add to the selection replaces it instead, because these parameters allow one
    // document at a time. Only the last one picked remains.
    _chooser->SelectByName("marble", true);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"marble"}));
}

// Display copes with a session that has no usable store: the window lists nothing and gives the
// reason, and a later Display looks at the session again.
TEST_F(ChooserTest, WithoutAStoreTheWindowSaysWhy)
{
    GetSessionHelpers()->SetStoreRoot((_dir / "nothing").string());
    _chooser->Display(2);
    EXPECT_TRUE(_chooser->GetShownNames().empty());
    EXPECT_NE(_chooser->GetView()->GetStatus()->text().indexOf("No document store"), -1);
    EXPECT_TRUE(ZELOmyOnlineOfflineSwitch::IsOffline());
    // The vector starts with a null entry to show that GetSelectedObjects empties what it is
    // given, even when there is nothing to hand out.
    std::vector<ZELBaseUnknown*> objects{nullptr};
    _chooser->GetSelectedObjects(objects);
    EXPECT_TRUE(objects.empty());
    GetSessionHelpers()->SetStoreRoot("");
    _chooser->Display(2);
    EXPECT_EQ(_chooser->GetStoreProblem(), "no product-data environment is set");
}

// Another client removes the chosen document between the listing and OK: nothing is
// handed out, and the window stays open on the list as it is now, saying why.
TEST_F(ChooserTest, AChoiceRemovedMeanwhileIsSaidInTheWindowThatStaysOpen)
{
    FilterExtensions({"png", "jpg"});
    _chooser->Display(2);
    Listener listener(_chooser);
    ASSERT_TRUE(_chooser->SelectByName("marble"));
    ZELPLMDocumentStore* other = nullptr;
    std::string error;
    // A second handle on the same folder plays the other client. The chooser is not told of the
    // removal, so its list still shows marble when OK is clicked.
    ASSERT_EQ(ZELPLMDocumentStore::Open((_dir / "store").string(), &other, error), S_OK) << error;
    std::vector<ZELPLMDocumentRecord> all;
    ASSERT_EQ(other->ListDocuments({}, all, error), S_OK);
    for (const auto& r : all) {
        if (r.name == "marble") {
            ASSERT_EQ(other->RemoveDocument(r.id, error), S_OK) << error;
        }
    }
    other->Release();

    // A real click on OK, as the user gives it.
    ZELDlgUserInput::Click(_chooser->GetDialog()->GetOKButton());
    // The listener does hear OK, but receives no objects. A caller must therefore be ready for an
    // empty selection in its OK callback.
    EXPECT_EQ(listener.ok, 1);
    EXPECT_TRUE(listener.chosen.empty());
    EXPECT_TRUE(_chooser->GetDialog()->IsShown());
    EXPECT_EQ(_chooser->GetView()->GetStatus()->text(), "\"marble\" was removed from the store meanwhile; choose again");
    EXPECT_EQ(_chooser->GetShownNames(), (std::vector<std::string>{"wood", "gone"}));
    EXPECT_TRUE(_chooser->GetSelectedIds().empty());

    // The next choice goes through and closes the window; opened again, it counts.
    ASSERT_TRUE(_chooser->SelectByName("wood"));
    ZELDlgUserInput::Click(_chooser->GetDialog()->GetOKButton());
    EXPECT_EQ(listener.chosen, (std::vector<std::string>{"wood"}));
    EXPECT_FALSE(_chooser->GetDialog()->IsShown());
    _chooser->Display(2);
    // Display lists the store anew and replaces the message about the removed document with the
    // plain count, here wood and gone.
    EXPECT_EQ(_chooser->GetView()->GetStatus()->text(), "2 documents");
}

// Many chosen at once are read again together: one removed meanwhile is still left out.
TEST_F(ChooserTest, ManyChosenAtOnceAreReadAgainTogether)
{
    // The records are added before Display so that the list includes them, and one is removed
    // after the selection so that only the reading at hand-out can notice.
    ZELPLMDocumentStore* other = nullptr;
    std::string error;
    ASSERT_EQ(ZELPLMDocumentStore::Open((_dir / "store").string(), &other, error), S_OK) << error;
    std::vector<ZELPLMDocumentRecord> more(100);
    for (std::size_t i = 0; i < more.size(); ++i)
        more[i].name = "more-" + std::to_string(i);
    std::vector<std::int64_t> ids;
    // Goes to the backend directly, which takes bare records with a name and no file. The ids come
    // back in the order of the records, so ids[50] is "more-50".
    ASSERT_EQ(other->GetBackend().ImportDocuments(more, "more", ids, nullptr, error), S_OK) << error;
    _chooser->Display(2);
    _chooser->GetView()->GetList()->selectAll();
    // The five documents of the fixture and the 100 added here make 105. After the removal 104 are
    // handed out, still in the order of the list.
    ASSERT_EQ(_chooser->GetSelectedIds().size(), 105u);
    ASSERT_EQ(other->RemoveDocument(ids[50], error), S_OK) << error;
    other->Release();
    const std::vector<std::string> names = SelectedNames();
    ASSERT_EQ(names.size(), 104u);
    EXPECT_EQ(names.front(), "wood");
    EXPECT_EQ(names.back(), "more-99");
    EXPECT_EQ(std::count(names.begin(), names.end(), "more-50"), 0);
    EXPECT_EQ(_chooser->GetChoiceProblem(), "\"more-50\" was removed from the store meanwhile; choose again");
}

// A name (or file) of megabytes, from a damaged or hostile store, is shown cut: laid out
// whole at every paint it held the window for half a minute. The document keeps it whole.
TEST_F(ChooserTest, AHugeNameIsShownCut)
{
    ZELPLMDocumentStore* other = nullptr;
    std::string error;
    ASSERT_EQ(ZELPLMDocumentStore::Open((_dir / "store").string(), &other, error), S_OK) << error;
    std::string huge = "a";
    // One byte for "a" and two for each accented letter keep the length odd, ending at 2097153
    // bytes. After any even number of bytes, 2 for instance, the text stops between the two bytes
    // of a letter.
    while (huge.size() < 2 * 1024 * 1024)
        huge += "\xc3\xa9"; // e acute: the cut falls inside one
    std::vector<ZELPLMDocumentRecord> more(1);
    more[0].name = huge;
    more[0].file = "files/" + huge + ".png";
    more[0].extension = "png";
    std::vector<std::int64_t> ids;
    ASSERT_EQ(other->GetBackend().ImportDocuments(more, "huge", ids, nullptr, error), S_OK) << error;
    other->Release();
    _chooser->Display(2);
    ZELPLMChooserModel* model = _chooser->GetView()->GetModel();
    ASSERT_EQ(model->rowCount(), 6);
    const QString shown = model->data(model->index(5), Qt::DisplayRole).toString();
    // The 3 extra bytes are the ellipsis U+2026, which takes three bytes in UTF-8.
    EXPECT_LE(static_cast<std::size_t>(shown.toUtf8().size()), ZELPLMChooserModel::MaxShownBytes + 3);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("a\xc3\xa9")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // Half a letter left at the cut would be decoded as the replacement character, so its absence
    // shows that the cut moved to a letter boundary.
    EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
    const QString tip = model->data(model->index(5), Qt::ToolTipRole).toString();
    // The bound leaves room for two cut texts with an ellipsis of 3 bytes each, and 2 bytes more.
    EXPECT_LE(static_cast<std::size_t>(tip.toUtf8().size()), 2 * ZELPLMChooserModel::MaxShownBytes + 8);
    EXPECT_EQ(model->data(model->index(0), Qt::DisplayRole).toString(), "wood") << "short names stay whole";
    _chooser->SetViewMode(ZELPLMChooser::ViewMode::Grid);
    _chooser->GetView()->resize(480, 360);
    (void)_chooser->GetView()->grab();
    // Row 5 is the imported record, after the five of the fixture. Selecting it shows that only
    // the display is shortened and the document handed out has its full name.
    ASSERT_TRUE(_chooser->SelectRow(5));
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{huge}));
}

// A caller that opens the chooser again as it hears the answer (to choose one more)
// finds it open: the window used to hide itself right after, on the caller's new display.
TEST_F(ChooserTest, OpenedAgainWhileItsAnswerIsHeardItStaysOpen)
{
    _chooser->Display(2);
    Listener listener(_chooser);
    listener.displayAgain = true;
    ASSERT_TRUE(_chooser->SelectByName("wood"));
    // The listener calls Display from inside the callback, so the closing that follows an answer
    // must notice the new display and leave the window open. Cancel is held to the same rule
    // below.
    ZELDlgUserInput::Click(_chooser->GetDialog()->GetOKButton());
    EXPECT_EQ(listener.chosen, (std::vector<std::string>{"wood"}));
    EXPECT_TRUE(_chooser->GetDialog()->IsShown());
    ZELDlgUserInput::Click(_chooser->GetDialog()->GetCancelButton());
    EXPECT_EQ(listener.cancel, 1);
    EXPECT_TRUE(_chooser->GetDialog()->IsShown());
    // Heard without opening again, the answer closes it as before.
    listener.displayAgain = false;
    ASSERT_TRUE(_chooser->PressOK());
    EXPECT_FALSE(_chooser->GetDialog()->IsShown());
}

// The session moves to another store: the thumbnails of the first are not shown for the
// documents of the same number in the second.
TEST_F(ChooserTest, ThumbnailsBelongToTheirStore)
{
    _chooser->Display(2);
    _chooser->SetViewMode(ZELPLMChooser::ViewMode::Grid);
    ZELPLMChooserView* view = _chooser->GetView();
    ZELPLMChooserModel* model = view->GetModel();
    view->GetList()->resize(400, 300);
    (void)view->grab();
    _chooser->LoadPendingThumbnails();
    // Reads the red value in the middle of the first row's thumbnail. The model is asked again on
    // each call, so the same lambda serves for both stores.
    const auto redOfRow0 = [&] {
        const QPixmap p = model->data(model->index(0), Qt::DecorationRole).value<QPixmap>();
        return QColor(p.toImage().pixel(p.width() / 2, p.height() / 2)).red();
    };
    ASSERT_EQ(redOfRow0(), 220);

    ZELPLMDocumentStore* second = nullptr;
    std::string error;
    ASSERT_EQ(ZELPLMDocumentStore::Create((_dir / "second").string(), &second, error), S_OK) << error;
    // The red value 30 is far from the 220 of the first store, so a thumbnail kept from there
    // under the same document number would be recognised at once.
    WritePicture((_dir / "in/dark.png").string(), 30);
    ZELPLMDocumentStore::ImportResult result;
    ASSERT_EQ(second->Import({{(_dir / "in/dark.png").string(), std::nullopt, ""}}, "t", result, nullptr, error), S_OK);
    second->Release();
    GetSessionHelpers()->SetStoreRoot((_dir / "second").string());
    // The store root is taken up on Display, so the window must be displayed again before its rows
    // come from the second store.
    _chooser->Display(2);
    ASSERT_EQ(_chooser->GetShownNames(), (std::vector<std::string>{"dark"}));
    (void)view->grab();
    _chooser->LoadPendingThumbnails();
    EXPECT_EQ(redOfRow0(), 30);
}

// The caller may let the chooser go while it hears OK, or its window may go first.
TEST_F(ChooserTest, ListenersAndParentsMayEndItAnyTime)
{
    _chooser->Display(2);
    Listener listener(_chooser);
    listener.releaseOnOK = true;
    _chooser->SelectByName("wood");
    // The local pointer serves only to make the call. Once PressOK returns, the listener has
    // released the chooser and the pointer must not be used again.
    ZELPLMChooser* chooser = _chooser;
    _chooser = nullptr; // the listener holds the last reference now
    EXPECT_TRUE(chooser->PressOK());
    EXPECT_EQ(listener.chosen, (std::vector<std::string>{"wood"}));
    ZELDialog::FlushDelayedDestructions();

    // The same with the user's own click, which holds no reference on the chooser.
    {
        ZELIPLMChooserFactory* factory = nullptr;
        ZELPLMUIBasicServices::GetPLMChooserFactory(factory);
        ZELIPLMChooser* made = nullptr;
        factory->CreateChooser(_parent, "clicked", made);
        factory->Release();
        auto* clicked = static_cast<ZELPLMChooser*>(made);
        clicked->Display(2);
        Listener releasing(clicked);
        releasing.releaseOnOK = true;
        ASSERT_TRUE(clicked->SelectByName("marble"));
        // The button is fetched before the click, because the chooser may no longer exist
        // afterwards. The flush then runs while the listener, the father of the dialog, is still
        // alive.
        QPushButton* ok = clicked->GetDialog()->GetOKButton();
        ZELDlgUserInput::Click(ok);
        EXPECT_EQ(releasing.chosen, (std::vector<std::string>{"marble"}));
        ZELDialog::FlushDelayedDestructions();
    }

    ZELIPLMChooserFactory* factory = nullptr;
    ZELPLMUIBasicServices::GetPLMChooserFactory(factory);
    ZELIPLMChooser* second = nullptr;
    factory->CreateChooser(_parent, "again", second);
    factory->Release();
    delete _parent; // takes the chooser's window with it
    // Cleared so that TearDown does not delete the parent twice. The chooser itself outlives its
    // window: it reports no dialog, and Display fails instead of opening one.
    _parent = nullptr;
    EXPECT_EQ(second->GetDialog(), nullptr);
    EXPECT_EQ(second->Display(2), E_FAIL);
    EXPECT_EQ(second->GetOKNotification(), nullptr);
    second->Release();
}

// The caller lets the chooser go while its window waits for its delayed destruction: the
// thumbnails that were waiting, and a paint meanwhile, read nothing of the chooser's.
TEST_F(ChooserTest, AWindowLeftByItsChooserReadsNothingOfIt)
{
    _chooser->Display(2);
    _chooser->SetViewMode(ZELPLMChooser::ViewMode::Grid);
    // The view belongs to the window, so this pointer stays usable after the chooser is released,
    // but only until the flush at the end of the test.
    ZELPLMChooserView* view = _chooser->GetView();
    view->GetList()->resize(400, 300);
    (void)view->grab();
    ASSERT_GT(view->GetModel()->GetPendingCount(), 0);
    _chooser->Release();
    _chooser = nullptr;
    // Requests were waiting just before the release, so the 0 shows that they were dropped with
    // the chooser and not carried out.
    EXPECT_EQ(view->GetModel()->LoadPending(-1), 0);
    EXPECT_EQ(view->GetModel()->rowCount(), 0);
    (void)view->grab();
    ZELDialog::FlushDelayedDestructions();
}

// The factory and the thumbnail provider are shared by the whole process, so each change made here
// is undone before the test ends; other tests would otherwise find no factory.
TEST(ZELPLMUIBasicServices, FactoryCanBeTakenAwayAndBroughtBack)
{
    ZELIPLMChooserFactory* factory = nullptr;
    ZELPLMUIBasicServices::SetPLMChooserFactory(nullptr);
    EXPECT_EQ(ZELPLMUIBasicServices::GetPLMChooserFactory(factory), E_FAIL);
    EXPECT_EQ(factory, nullptr);
    ZELPLMUIBasicServices::ResetPLMChooserFactory();
    ASSERT_EQ(ZELPLMUIBasicServices::GetPLMChooserFactory(factory), S_OK);
    ZELIPLMChooserFactory* same = nullptr;
    ZELPLMUIBasicServices::GetPLMChooserFactory(same);
    // Both calls give the same object, each with a reference of its own, hence the two releases.
    EXPECT_EQ(same, factory);
    same->Release();
    factory->Release();

    // An application's own thumbnails.
    int asked = 0;
    // The provider captures a local variable by reference, so it must be taken out again before
    // this test returns. The image it creates passes to the caller of CreateThumbnail, who
    // releases it.
    ZELPLMUIBasicServices::SetThumbnailProvider([&asked](const std::string&) {
        ++asked;
        return new ZELPixelImage(4, 4, ZELPixelImageRGBA);
    });
    ZELPixelImage* t = ZELPLMUIBasicServices::CreateThumbnail("/any");
    ASSERT_NE(t, nullptr);
    t->Release();
    EXPECT_EQ(asked, 1);
    ZELPLMUIBasicServices::SetThumbnailProvider({});
    EXPECT_EQ(ZELPLMUIBasicServices::CreateThumbnail("/no/such.png"), nullptr);
}

// The one table of the types a chooser of store documents offers: every name is a type
// the knowledge services know, found in the table's order, and each lookup hands the
// caller a reference of its own.
TEST(ZELPLMDocumentTypes, EveryNameIsAKnownTypeInTheTablesOrder)
{
    const std::vector<ZELICkeType*> types = ZELPLMDocumentTypes::Retrieve();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(types.size(), ZELPLMDocumentTypes::Names().size());
    std::vector<unsigned long> held;
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(types[i]->GetName(), ZELPLMDocumentTypes::Names()[i]);
        EXPECT_TRUE(types[i]->IsAKindOf("Document"));
        held.push_back(types[i]->GetRefCount());
    }
    const std::vector<ZELICkeType*> again = ZELPLMDocumentTypes::Retrieve();
    ASSERT_EQ(again, types) << "the same shared types";
    for (size_t i = 0; i < types.size(); ++i) {
        // The first set of references is still held when the second is taken, so a type counted at
        // n before must now stand at n + 1. Both are then given back.
        EXPECT_EQ(types[i]->GetRefCount(), held[i] + 1);
        again[i]->Release();
        types[i]->Release();
    }
}
