#include "ZELRbaColorRamp.h"
#include "../Common/ZELRbaAccessibleName.h"

#include "ComputeRampColor.h"
#include "QRNSysTrace.h"
#include "ZEL2DCustomRep.h"
#include "ZEL2DManipulator.h"
#include "ZEL2DQuadStripGP.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"
#include "ZELColorConversions.h"
#include "ZELColorEditorPanel.h"
#include "ZELDlgCheckButton.h"
#include "ZELDlgLabel.h"
#include "ZELDlgSpinner.h"
#include "ZELMsgCatalog.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaColorRampCursorRep.h"
#include "ZELRbaColorRampNotification.h"
#include "ZELRbaScalarSlider.h"
#include "ZELCallbackManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
constexpr ZELUInt64 RampFrameStyle = 0xc0000;
constexpr ZELUInt64 ButtonsFrameStyle = 0xc0001;
constexpr ZELUInt64 ViewerStyle = 0xc0000;
constexpr int ViewerWidth = 280;
constexpr int ViewerHeight = 115;
constexpr ZELUInt64 EditorStyle = 0x200;
constexpr ZELUInt64 WidthSliderStyle = 0x2c0000;
constexpr unsigned long RowJustification = 0x5a;
constexpr int ColorButtonSize = 20;
// Manipulator origins: on the ramp just under its lower edge, or at the label column.
constexpr double EnabledY = -3.25;
constexpr double DisabledY = -14.25;
constexpr double LabelColumn = 255.0;
constexpr double RampSpan = 1023.0;
// A disabled cursor comes back when pulled up this far, an enabled one goes when pulled
// down further than this.
constexpr double ReenableRise = 7.0;
constexpr double DisableDrop = -11.0;
// The label column spacer of a row without width slider.
const char* const SpacerName = "                                  ";
// A width slider's spinner: 0 … 1 written with two decimals, at least three digits wide.
const char* const WidthSliderFormat = "%.2f";
constexpr int WidthSliderCharacters = 3;

// The width, in digits, that the widest text of a width slider's spinner needs in its
// font: three digits' room clips the leading "0" of "0.60", the point taking room too.
int WidthSliderDigits(const ZELDialog* spinner)
{
    const int digit = spinner->GetTextWidth("0");
    if (digit <= 0)
        return WidthSliderCharacters;
    int widest = 0;
    for (const double bound : {0.0, 1.0}) {
        char text[16];
        std::snprintf(text, sizeof text, WidthSliderFormat, bound);
        widest = std::max(widest, spinner->GetTextWidth(text));
    }
    return std::max(WidthSliderCharacters, (widest + digit - 1) / digit);
}

bool Alive(const std::shared_ptr<bool>& token)
{
    return token && *token;
}
} // namespace

ZELRbaColorRamp::ZELRbaColorRamp(ZELDialog* parent, const ZELString& catalogName, const ZELString& keyPrefix,
                                 const int (*cursorFlags)[4], ColorCursor* cursors, const int& nbCursors,
                                 const int& mode)
    : ZELDlgFrame(parent, "ZELRbaColorRamp", RampFrameStyle)
{
    _mode = mode;
    _catalogName = catalogName;
    _keyPrefix = keyPrefix;
    // A count beyond the five slots, or missing tables, would make every operation read
    // outside the caller's arrays: such a ramp holds no cursor and shows nothing.
    if (nbCursors < 1 || nbCursors > ColorCursorSlots) {
        ZELHostTrace().Warning("ZELRbaColorRamp: %d cursors refused (1 … %d); nothing is built", nbCursors,
                               ColorCursorSlots);
        _built = true;
        return;
    }
    if (!cursorFlags || !cursors) {
        ZELHostTrace().Warning("ZELRbaColorRamp: a null %s table is refused; nothing is built",
                               cursorFlags ? "cursor" : "flag");
        _built = true;
        return;
    }
    _nbCursors = nbCursors;
    static constexpr int Defaults[4] = {0, 1, 0, 0};
    for (int k = 0; k < ColorCursorSlots; ++k) {
        for (int f = 0; f < 4; ++f) {
            const int v = cursorFlags[k][f];
            _cursorFlags[k][f] = (v == 0 || v == 1) ? v : Defaults[f];
        }
        _cursors[k] = cursors[k];
    }
    for (int k = 0; k < _nbCursors; ++k) {
        _cursors[k].color = NormaliseColor("ZELRbaColorRamp", _cursors[k].color);
        if (!NormaliseCoef("ZELRbaColorRamp", _cursors[k].coef))
            _cursors[k].coef = ColorCursorDisabled;
    }
    Build();
}

ZELRbaColorRamp::~ZELRbaColorRamp()
{
    // Nothing the parts send while they go may reach this class any more.
    RemoveAllAnalyseNotificationCB(nullptr);
    for (ZEL2DManipulator*& m : _manipulators) {
        if (m)
            m->Destroy();
        m = nullptr;
    }
    for (ZELRbaColorRampCursorRep*& rep : _cursorReps) {
        if (rep) {
            if (_viewer)
                _viewer->RemoveRep(rep);
            rep->Destroy();
        }
        rep = nullptr;
    }
    if (_rampRep) {
        if (_viewer)
            _viewer->RemoveRep(_rampRep);
        _rampRep->Destroy();
        _rampRep = nullptr;
    }
    // An open editor is a child dialog: it goes with this frame.
    _colorEditor = nullptr;
    _viewer = nullptr;
    _buttonsFrame = nullptr;
}

// ---------------------------------------------------------------------------------------
// Normalising the caller's values

bool ZELRbaColorRamp::NormaliseCoef(const char* operation, float& coef) const
{
    if (coef == ColorCursorDisabled)
        return true;
    if (std::isnan(coef)) {
        ZELHostTrace().Warning("%s: a coefficient that is not a number is refused", operation);
        return false;
    }
    if (coef < 0.0f || coef > 1.0f) {
        ZELHostTrace().Warning("%s: coefficient %g clamped to 0 … 1", operation, coef);
        coef = std::clamp(coef, 0.0f, 1.0f);
    }
    return true;
}

Text3DRGB ZELRbaColorRamp::NormaliseColor(const char* operation, Text3DRGB color) const
{
    float* c[3] = {&color.r, &color.g, &color.b};
    for (float* v : c) {
        if (std::isnan(*v)) {
            ZELHostTrace().Warning("%s: a colour component that is not a number counts as 0", operation);
            *v = 0.0f;
        } else if (*v < 0.0f || *v > 1.0f) {
            ZELHostTrace().Warning("%s: colour component %g clamped to 0 … 1", operation, *v);
            *v = std::clamp(*v, 0.0f, 1.0f);
        }
    }
    return color;
}

// ---------------------------------------------------------------------------------------
// Building

void ZELRbaColorRamp::Build()
{
    if (_built)
        return;
    _built = true;
    const auto n = static_cast<std::size_t>(_nbCursors);
    _manipulators.assign(n, nullptr);
    _cursorReps.assign(n, nullptr);
    _colorButtons.assign(n, nullptr);
    _enableChecks.assign(n, nullptr);
    _widthSliders.assign(n, nullptr);
    if (_mode == RampMode)
        BuildColorRamp();
    else if (_mode == ButtonMode)
        BuildColorButton();
}

void ZELRbaColorRamp::BuildColorRamp()
{
    _viewer = new ZEL2DViewer(this, "2DViewer", ViewerStyle, ViewerWidth, ViewerHeight, 0);
    _viewer->SetBackgroundColor(247.0f / 255.0f, 231.0f / 255.0f, 198.0f / 255.0f, 1.0f);
    _viewer->ReframeOn(-15.0, 1039.0, -5.0, 9.0);
    _viewer->SetGraduatedBackground(0);
    SetVerticalAttachment(0, ZELDlgAttachNear, _viewer, nullptr);

    for (int i = 0; i < _nbCursors; ++i) {
        const bool end = i == 0 || i == _nbCursors - 1;
        auto* rep = new ZELRbaColorRampCursorRep(
            _cursors[i], i, end ? ZELRbaColorRampCursorRep::EndSymbol : ZELRbaColorRampCursorRep::InnerSymbol);
        _cursorReps[i] = rep;
        _viewer->AddRep(rep);

        auto* manip = new ZEL2DManipulator(this, "manip" + std::to_string(i), nullptr, ZEL2DManipulator::InPlane, 0);
        AddAnalyseNotificationCB(manip, ZELManipulator::GetZELEdit(), &ZELRbaColorRamp::ChooseColorButtonEditCB,
                                 DataOf(i));
        manip->AddRepToManipulate(rep);
        _manipulators[i] = manip;
        SetManipulatorPosition(i);
        // The end cursors stay where the caller put them.
        if (!end) {
            AddAnalyseNotificationCB(manip, ZELManipulator::GetZELManipulate(), &ZELRbaColorRamp::MoveCursorCB,
                                     DataOf(i));
            AddAnalyseNotificationCB(manip, ZELManipulator::GetZELCancelManipulate(),
                                     &ZELRbaColorRamp::CancelMoveCursorCB, DataOf(i));
        }
    }
    CreateAndUpdateRampColor();
    _viewer->Draw();
    ListenToKeysOf(_viewer);
}

void ZELRbaColorRamp::BuildColorButton()
{
    _buttonsFrame = new ZELDlgFrame(this, "buttonsText3DFrame", ButtonsFrameStyle);
    // Each row's names carry the row numbers of all rows before: "colorButon0",
    // "colorButon01", … so that every control has a name of its own.
    std::string colorName = "colorButon", sliderName = "widthSlider", checkName = "enableColorButon";
    auto msg = [this](const std::string& key) {
        return ZELMsgCatalog::BuildMessage(_catalogName, ZELString(key), nullptr, 0, "", nullptr);
    };
    auto helpTexts = [&](ZELDialog* d, const std::string& stem) {
        d->SetHelp(msg(stem + ".Help"));
        d->SetShortHelp(msg(stem + ".ShortHelp"));
        d->SetLongHelp(msg(stem + ".LongHelp"));
    };
    const std::string prefix = _keyPrefix.str();
    for (int i = 0; i < _nbCursors; ++i) {
        const std::string row = std::to_string(i);
        int column = 0;
        auto place = [&](ZELDialog* d) { d->SetGridConstraints(i, column++, 1, 1, RowJustification); };
        // The row's controls read alike from row to row ("...", "Enabled"): assistive
        // technology names each after its row ("Colour 2 Enabled"), else after its row's
        // number ("Enabled 2"), as the slider below.
        const std::string rowTitle = msg(prefix + row + "Lab.Title").ConvertToUtf8();
        auto rowName = [&](const ZELUnicodeString& what) {
            const std::string text = what.ConvertToUtf8();
            if (text.empty())
                return rowTitle;
            return rowTitle.empty() ? text + " " + std::to_string(i + 1) : rowTitle + " " + text;
        };

        if (_cursorFlags[i][LabelFlag]) {
            auto* label = new ZELDlgLabel(_buttonsFrame, "colorLabel", 0);
            const std::string stem = prefix + row + "Lab";
            label->SetTitle(msg(stem + ".Title"));
            helpTexts(label, stem);
            column = 0;
            place(label);
        }
        if (_cursorFlags[i][ColorButtonFlag]) {
            colorName += row;
            auto* button = new ZELRbaCheckButton(_buttonsFrame, colorName, ColorButtonSize, ColorButtonSize, 0);
            button->SetLabel("...");
            AddAnalyseNotificationCB(button, button->GetChkBModifyNotification(),
                                     &ZELRbaColorRamp::ChooseColorButtonEditCB, DataOf(i));
            helpTexts(button, prefix + "But");
            button->SetAccessibleName(rowName(button->GetShortHelp()));
            button->SetBackgroundColor(_cursors[i].color.r, _cursors[i].color.g, _cursors[i].color.b);
            _colorButtons[i] = button;
            place(button);
        }
        if (_cursorFlags[i][WidthSliderFlag]) {
            sliderName += row;
            auto* slider = new ZELRbaScalarSlider(_buttonsFrame, sliderName, 70, 12, WidthSliderStyle);
            slider->SetRange(0.0f, 1.0f, 100);
            slider->SetFormat(WidthSliderFormat);
            slider->SetVisibleTextWidth(WidthSliderDigits(slider->GetSpinner()));
            slider->SetSliderBackgroundGradient(1, 1, 1, 0, 0, 0, 0, 0, 0);
            AddAnalyseNotificationCB(slider, slider->GetSliderModifyNotification(), &ZELRbaColorRamp::MoveCursorCB,
                                     DataOf(i));
            AddAnalyseNotificationCB(slider, slider->GetSliderDragNotification(), &ZELRbaColorRamp::MoveCursorCB,
                                     DataOf(i));
            helpTexts(slider, prefix + "Sld");
            // Its frame shows no title: the title is the name assistive technology reads
            // for the drawn slider, the row's own ("Colour 2"), else what the slider sets
            // followed by the row's number, never the object name "widthSlider01Slider".
            ZELUnicodeString name = msg(prefix + row + "Lab.Title");
            if (name.ConvertToUtf8().empty() && !slider->GetShortHelp().ConvertToUtf8().empty())
                name = slider->GetShortHelp().ConvertToUtf8() + " " + std::to_string(i + 1);
            slider->SetTitle(name);
            _widthSliders[i] = slider;
            place(slider);
        }
        if (_cursorFlags[i][EnableCheckFlag]) {
            checkName += row;
            auto* check = new ZELDlgCheckButton(_buttonsFrame, checkName, 0);
            AddAnalyseNotificationCB(check, check->GetChkBModifyNotification(), &ZELRbaColorRamp::MoveCursorCB,
                                     DataOf(i));
            check->SetTitle(msg("EnableVeinColor"));
            helpTexts(check, prefix + "Chk");
            check->SetAccessibleName(rowName(check->GetTitle()));
            _enableChecks[i] = check;
            place(check);
        }
        if (!_cursorFlags[i][WidthSliderFlag])
            place(new ZELDlgLabel(_buttonsFrame, SpacerName, 0));
        SetCursorCoef(i, _cursors[i].coef, 0);
    }
}

void ZELRbaColorRamp::CreateAndUpdateRampColor()
{
    if (!_viewer)
        return;
    if (_rampRep) {
        _viewer->RemoveRep(_rampRep);
        _rampRep->Destroy();
        _rampRep = nullptr;
    }
    // The vertex and colour lists are kept from one update to the next: a drag updates
    // the ramp at every move.
    std::vector<float>& xy = _rampVertices;
    std::vector<float>& rgb = _rampColors;
    xy.resize(static_cast<std::size_t>(RampColumns) * 4);
    rgb.resize(static_cast<std::size_t>(RampColumns) * 6);
    for (int x = 0; x < RampColumns; ++x) {
        const Text3DRGB c = ComputeRampColor(static_cast<float>(x) / static_cast<float>(RampColumns - 1), _cursors);
        float* p = &xy[static_cast<std::size_t>(x) * 4];
        p[0] = static_cast<float>(x);
        p[1] = 0.0f;
        p[2] = static_cast<float>(x);
        p[3] = RampHeight;
        float* q = &rgb[static_cast<std::size_t>(x) * 6];
        q[0] = q[3] = c.r;
        q[1] = q[4] = c.g;
        q[2] = q[5] = c.b;
    }
    auto* strip = new ZEL2DQuadStripGP(xy.data(), RampColumns * 2, rgb.data(), ZEL2DQuadStripGP::RGB);
    _rampRep = new ZEL2DCustomRep(strip);
    _rampRep->SetControllerId(nullptr);
    _viewer->AddRep(_rampRep);
}

void ZELRbaColorRamp::Redraw()
{
    if (_viewer)
        _viewer->Draw();
}

// ---------------------------------------------------------------------------------------
// Cursors

int ZELRbaColorRamp::GetCursorFlag(int index, Flag flag) const
{
    return ValidIndex(index) ? _cursorFlags[index][flag] : 0;
}

ZEL2DManipulator* ZELRbaColorRamp::GetManipulator(int index) const
{
    return ValidIndex(index) && static_cast<std::size_t>(index) < _manipulators.size() ? _manipulators[index]
                                                                                       : nullptr;
}

ZELRbaColorRampCursorRep* ZELRbaColorRamp::GetCursorRep(int index) const
{
    return ValidIndex(index) && static_cast<std::size_t>(index) < _cursorReps.size() ? _cursorReps[index] : nullptr;
}

ZELRbaCheckButton* ZELRbaColorRamp::GetColorButton(int index) const
{
    return ValidIndex(index) && static_cast<std::size_t>(index) < _colorButtons.size() ? _colorButtons[index]
                                                                                       : nullptr;
}

ZELDlgCheckButton* ZELRbaColorRamp::GetEnableCheck(int index) const
{
    return ValidIndex(index) && static_cast<std::size_t>(index) < _enableChecks.size() ? _enableChecks[index]
                                                                                       : nullptr;
}

ZELRbaScalarSlider* ZELRbaColorRamp::GetWidthSlider(int index) const
{
    return ValidIndex(index) && static_cast<std::size_t>(index) < _widthSliders.size() ? _widthSliders[index]
                                                                                       : nullptr;
}

void ZELRbaColorRamp::GetCursorCoef(const int& index, float& coef) const
{
    if (ValidIndex(index))
        coef = _cursors[index].coef;
}

Text3DRGB ZELRbaColorRamp::GetCursorColor(const int& index) const
{
    return ValidIndex(index) ? _cursors[index].color : Text3DRGB{};
}

void ZELRbaColorRamp::SetCursorCoef(const int& index, const float& coef, const int& update)
{
    if (!ValidIndex(index))
        return;
    float c = coef;
    if (!NormaliseCoef("ZELRbaColorRamp::SetCursorCoef", c))
        return;
    _cursors[index].coef = c;
    if (_mode == RampMode) {
        if (ZELRbaColorRampCursorRep* rep = GetCursorRep(index)) {
            rep->SetCoef(c);
            SetManipulatorPosition(index);
        }
        if (update == 1)
            CreateAndUpdateRampColor();
        Redraw();
        AnnounceValueChange();
    } else if (_mode == ButtonMode) {
        // Shown silently: a program's change is not the user's.
        if (ZELRbaScalarSlider* slider = GetWidthSlider(index); slider && c >= 0.0f)
            slider->SetCurrentValue(c, 0);
        if (ZELDlgCheckButton* check = GetEnableCheck(index))
            check->SetState(c == ColorCursorDisabled ? ZELDlgChkUnchecked : ZELDlgChkChecked, 0);
    }
}

void ZELRbaColorRamp::SetCursorColor(const int& index, Text3DRGB color, const int& update)
{
    if (!ValidIndex(index))
        return;
    color = NormaliseColor("ZELRbaColorRamp::SetCursorColor", color);
    _cursors[index].color = color;
    if (_mode == RampMode) {
        if (ZELRbaColorRampCursorRep* rep = GetCursorRep(index))
            rep->SetColor(color);
        if (update == 1)
            CreateAndUpdateRampColor();
        Redraw();
    } else if (_mode == ButtonMode) {
        if (ZELRbaCheckButton* button = GetColorButton(index))
            button->SetBackgroundColor(color.r, color.g, color.b);
    }
}

int ZELRbaColorRamp::IsInOtherPosition(const int& index, const double& coef) const
{
    if (coef == static_cast<double>(ColorCursorDisabled))
        return -1;
    for (int j = 0; j < _nbCursors; ++j) {
        if (j == index)
            continue;
        // The coefficient as the cursor is shown; where there is no representation (button
        // mode) the stored one, which is the same.
        const ZELRbaColorRampCursorRep* rep = GetCursorRep(j);
        const double cj = rep ? rep->GetCoef() : static_cast<double>(_cursors[j].coef);
        if (cj - PositionTolerance < coef && coef < cj + PositionTolerance)
            return j;
    }
    return -1;
}

void ZELRbaColorRamp::SetManipulatorPosition(const int& index)
{
    ZEL2DManipulator* manip = GetManipulator(index);
    if (!manip)
        return;
    ZELMathPoint2D origin(0.0, EnabledY);
    if (const ZELRbaColorRampCursorRep* rep = GetCursorRep(index)) {
        const double c = rep->GetCoef();
        origin = c == static_cast<double>(ColorCursorDisabled) ? ZELMathPoint2D(rep->GetIndex() * LabelColumn, DisabledY)
                                                               : ZELMathPoint2D(c * RampSpan, EnabledY);
    }
    manip->SetPosition(ZELMathAxis2D(origin));
}

void ZELRbaColorRamp::SetDisableManipulator(const int& index)
{
    if (_mode != RampMode || !ValidIndex(index))
        return;
    if (ZELRbaColorRampCursorRep* rep = GetCursorRep(index)) {
        rep->SetCoef(ColorCursorDisabled);
        _cursors[index].coef = ColorCursorDisabled;
        SetManipulatorPosition(index);
    }
    CreateAndUpdateRampColor();
    Redraw();
    AnnounceValueChange();
}

// ---------------------------------------------------------------------------------------
// The user's changes

bool ZELRbaColorRamp::Dispatch(int eventName, int index)
{
    const std::shared_ptr<bool> alive = GetAliveToken();
    ZELRef<ZELRbaColorRampNotification> notification =
        ZELRef<ZELRbaColorRampNotification>::Adopt(new ZELRbaColorRampNotification(eventName, index));
    if (ZELCallbackManager* manager = GetDefaultCallbackManager(this))
        manager->DispatchCallbacks(notification.get(), this);
    return Alive(alive);
}

bool ZELRbaColorRamp::DragCursor(int i)
{
    ZELRbaColorRampCursorRep* rep = GetCursorRep(i);
    ZEL2DManipulator* manip = GetManipulator(i);
    if (!rep || !manip)
        return false;
    const double old = rep->GetCoef();
    const bool wasDisabled = old == static_cast<double>(ColorCursorDisabled);
    const ZELMathPoint2D reference = wasDisabled ? ZELMathPoint2D(i * LabelColumn, DisabledY)
                                                 : ZELMathPoint2D(old * RampSpan, EnabledY);
    const ZELMathPoint2D origin = manip->GetPosition().GetOrigin();
    const double dx = origin.x - reference.x;
    const double dy = origin.y - reference.y;

    if (wasDisabled && dy < ReenableRise) {
        // Stays disabled until pulled up far enough.
    } else if (!wasDisabled && dy < DisableDrop) {
        rep->SetCoef(ColorCursorDisabled);
        _cursors[i].coef = ColorCursorDisabled;
    } else {
        double c = origin.x / RampSpan;
        if (c > 1.0 - PositionTolerance)
            c = 1.0;
        if (c < PositionTolerance)
            c = 0.0;
        // Stop short of a cursor it would land on, on the side it came from. Each step
        // moves past one cursor, so N steps find a free place if there is one; cursors
        // packed closer than the tolerance may leave none, and the cursor then stays.
        bool placed = false;
        for (int steps = 0; steps <= _nbCursors; ++steps) {
            const int j = IsInOtherPosition(i, c);
            if (j < 0) {
                placed = c >= 0.0 && c <= 1.0;
                break;
            }
            const ZELRbaColorRampCursorRep* other = GetCursorRep(j);
            const double cj = other ? other->GetCoef() : static_cast<double>(_cursors[j].coef);
            c = dx > 0 ? cj - PositionTolerance : cj + PositionTolerance;
        }
        if (placed) {
            rep->SetCoef(c);
            _cursors[i].coef = static_cast<float>(c);
        }
    }
    CreateAndUpdateRampColor();
    Redraw();
    AnnounceValueChange();
    return true;
}

void ZELRbaColorRamp::ReadRow(int i)
{
    if (!ValidIndex(i) || !_cursorFlags[i][EnableCheckFlag])
        return;
    ZELDlgCheckButton* check = GetEnableCheck(i);
    if (check && check->GetState() != ZELDlgChkChecked) {
        _cursors[i].coef = ColorCursorDisabled;
        return;
    }
    if (_cursorFlags[i][WidthSliderFlag]) {
        if (ZELRbaScalarSlider* slider = GetWidthSlider(i)) {
            // A typed value beyond the slider's range is brought back into it, and shown so.
            const float typed = slider->GetCurrentValue();
            const float c = std::isnan(typed) ? 0.0f : std::clamp(typed, 0.0f, 1.0f);
            if (c != typed)
                slider->SetCurrentValue(c, 0);
            _cursors[i].coef = c;
        }
        return;
    }
    _cursors[i].coef = static_cast<float>(i) * 0.25f;
}

void ZELRbaColorRamp::MoveCursorCB(ZELCommand* command, ZELNotification*, void* data)
{
    const int i = IndexOf(data);
    if (!command || !ValidIndex(i))
        return;
    if (_mode == ButtonMode) {
        ReadRow(i);
    } else if (_mode == RampMode) {
        if (!DragCursor(i))
            return;
        // Where the cursor is shown now; the drag itself goes on from the pointer.
        SetManipulatorPosition(i);
    }
    Dispatch(ZELRbaColorRampNotification::CursorChanged, i);
}

int ZELRbaColorRamp::NextKeyCursor(int from, int direction) const
{
    // Only the inner cursors move; a disabled one comes back by mouse only.
    for (int i = from + direction; i >= 1 && i < _nbCursors - 1; i += direction)
        if (_cursors[i].coef != ColorCursorDisabled)
            return i;
    return -1;
}

int ZELRbaColorRamp::ArrowKeyCursor() const
{
    if (ValidIndex(_keyCursor) && _cursors[_keyCursor].coef != ColorCursorDisabled)
        return _keyCursor;
    return NextKeyCursor(0, 1);
}

QRect ZELRbaColorRamp::FocusMark() const
{
    const ZELRbaColorRampCursorRep* rep = _mode == RampMode ? GetCursorRep(ArrowKeyCursor()) : nullptr;
    if (!rep || !_viewer)
        return QRect();
    const ZELMathPoint2Df tip = rep->GetArrowTip();
    const ZELMathPoint2D at = _viewer->GetMain2DViewpoint()->ModelToDevice(ZELMathPoint2D(tip.x, tip.y));
    if (!std::isfinite(at.x) || !std::isfinite(at.y))
        return QRect();
    // The arrow is 10 pixels long and about 7 wide below its tip: the ring keeps a pixel
    // clear of it all round.
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    return QRect(x - 5, y - 2, 11, 14);
}

bool ZELRbaColorRamp::KeyPress(const ZEL2DKeyEvent& event)
{
    using Key = ZEL2DKeyEvent::Key;
    if (_mode != RampMode)
        return false;
    switch (event.key) {
    case Key::Tab:
    case Key::BackTab: {
        const int direction = event.key == Key::Tab ? 1 : -1;
        const int start = _keyCursor >= 0 ? _keyCursor : (direction > 0 ? 0 : _nbCursors - 1);
        _keyCursor = NextKeyCursor(start, direction);
        AnnounceValueChange();
        FocusMarkChanged();
        return _keyCursor >= 0;
    }
    case Key::Left:
    case Key::Right: {
        _keyCursor = ArrowKeyCursor();
        ZEL2DManipulator* manip = GetManipulator(_keyCursor);
        if (!manip)
            return false;
        // What a drag by one unit does, through the same code.
        const ZELMathPoint2D at = manip->GetPosition().GetOrigin();
        manip->SetPosition(ZELMathAxis2D(ZELMathPoint2D(at.x + (event.key == Key::Right ? 1.0 : -1.0), at.y)));
        const int i = _keyCursor;
        const bool moved = DragCursor(i);
        SetManipulatorPosition(i);
        if (moved)
            Dispatch(ZELRbaColorRampNotification::CursorChanged, i);
        return true;
    }
    default:
        return false;
    }
}

ZEL2DAccessibleDescription ZELRbaColorRamp::Describe() const
{
    ZEL2DAccessibleDescription d;
    d.role = ZEL2DAccessibleDescription::Role::Slider;
    d.name = ZELRbaAccessibleName(this);
    // The cursor that Left and Right move, from the start (before any Tab); a ramp with no
    // movable cursor still tells where its first one is.
    const int i = ArrowKeyCursor() >= 0 ? ArrowKeyCursor() : 0;
    if (ValidIndex(i)) {
        d.name += " " + std::to_string(i + 1);
        d.hasValue = true;
        d.value = std::max(0.0f, _cursors[i].coef);
        d.maximum = 1.0;
        d.step = 1.0 / RampSpan;
        // Read out as its label shows it ("0.30", "1", the disabled text), not as the
        // column's exact fraction.
        d.valueText = ZELRbaColorRampCursorRep::LabelFor(_cursors[i].coef).ConvertToUtf8();
    }
    return d;
}

void ZELRbaColorRamp::CancelMoveCursorCB(ZELCommand* command, ZELNotification*, void* data)
{
    // A drag the viewer dropped ends where the pointer last was, as a release there
    // would: the cursor keeps what the last move gave it (already reported), and its
    // manipulator is put back on it, so nothing of the gesture is left half done.
    const int i = IndexOf(data);
    if (!command || !ValidIndex(i))
        return;
    SetManipulatorPosition(i);
}

// ---------------------------------------------------------------------------------------
// The colour editor

ZELColorEditorPanel* ZELRbaColorRamp::GetColorEditor() const
{
    return Alive(_colorEditorAlive.lock()) ? _colorEditor : nullptr;
}

void ZELRbaColorRamp::ChooseColorButtonEditCB(ZELCommand* command, ZELNotification*, void* data)
{
    const int i = IndexOf(data);
    if (!command || !ValidIndex(i))
        return;
    if (ZELColorEditorPanel* open = GetColorEditor()) {
        // The press toggled the button: the button of the cursor being edited stays
        // checked, any other goes back to unchecked.
        if (ZELRbaCheckButton* button = GetColorButton(i))
            button->SetState(i == _editorCursor ? ZELRbaButtonDown : ZELRbaButtonUp, 0);
        open->SetVisibility(ZELDlgShowRaised);
        return;
    }
    auto* editor = new ZELColorEditorPanel(this, "colorEditor", EditorStyle);
    _colorEditor = editor;
    _colorEditorAlive = editor->GetAliveToken();
    _editorCursor = i;
    const Text3DRGB& c = _cursors[i].color;
    // Rounded, not truncated: the bytes nearest to the cursor's colour.
    const float components[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k)
        _editorSeed[k] = static_cast<int>(std::lround(std::clamp(components[k], 0.0f, 1.0f) * 255.0f));
    editor->SetSelectedColor(_editorSeed[0], _editorSeed[1], _editorSeed[2]);
    editor->SetVisibility(ZELDlgShowRaised);
    AddAnalyseNotificationCB(editor, editor->GetDiaOKNotification(), &ZELRbaColorRamp::ColorEditorEditOKCB, data);
    AddAnalyseNotificationCB(editor, editor->GetDiaAPPLYNotification(), &ZELRbaColorRamp::ColorEditorEdittApplyCB,
                             data);
    AddAnalyseNotificationCB(editor, editor->GetDiaCANCELNotification(), &ZELRbaColorRamp::ColorEditorEditCancelCB,
                             data);
    AddAnalyseNotificationCB(editor, editor->GetWindCloseNotification(), &ZELRbaColorRamp::ColorEditorEditCancelCB,
                             data);
}

void ZELRbaColorRamp::ColorEditorEdittApplyCB(ZELCommand* command, ZELNotification*, void* data)
{
    const int i = IndexOf(data);
    ZELColorEditorPanel* editor = GetColorEditor();
    if (!command || !ValidIndex(i) || !editor)
        return;
    int r = 0, g = 0, b = 0, h = 0, s = 0, l = 0;
    editor->GetSelectedColor(r, g, b, h, s, l);
    // The editor's bytes are the cursor's colour rounded: a colour the user did not touch
    // stays exactly as it was, instead of coming back through the coarser HSL scale.
    if (r != _editorSeed[0] || g != _editorSeed[1] || b != _editorSeed[2]) {
        const float scale = static_cast<float>(ZELColorEditorPanel::HSLScale);
        Text3DRGB color;
        ConvertFloatHSLToFloatRGB(h / scale, s / scale, l / scale, &color.r, &color.g, &color.b);
        _cursors[i].color = color;
    }
    const Text3DRGB& color = _cursors[i].color;
    if (_mode == ButtonMode) {
        if (ZELRbaCheckButton* button = GetColorButton(i))
            button->SetBackgroundColor(color.r, color.g, color.b);
    } else if (_mode == RampMode) {
        if (ZELRbaColorRampCursorRep* rep = GetCursorRep(i))
            rep->SetColor(color);
        CreateAndUpdateRampColor();
        Redraw();
    }
    Dispatch(ZELRbaColorRampNotification::ColorApplied, i);
}

void ZELRbaColorRamp::ColorEditorEditOKCB(ZELCommand* command, ZELNotification* notification, void* data)
{
    const std::shared_ptr<bool> alive = GetAliveToken();
    ColorEditorEdittApplyCB(command, notification, data);
    if (Alive(alive))
        ColorEditorEditCancelCB(command, notification, data);
}

void ZELRbaColorRamp::ColorEditorEditCancelCB(ZELCommand*, ZELNotification*, void* data)
{
    const int i = IndexOf(data);
    if (ZELColorEditorPanel* editor = GetColorEditor()) {
        RemoveAllAnalyseNotificationCB(editor);
        editor->RequestDelayedDestruction();
    }
    _colorEditor = nullptr;
    _colorEditorAlive.reset();
    _editorCursor = -1;
    if (_mode == ButtonMode && ValidIndex(i))
        if (ZELRbaCheckButton* button = GetColorButton(i))
            button->SetState(ZELRbaButtonUp, 0);
}
