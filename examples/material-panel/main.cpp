// The material panel in a Qt main window of the program's own.
//
//   material-panel                       shows the window (needs a display)
//   material-panel --headless [out.png]  no display: plays a few user gestures on the
//                                        controls, checks what the panel heard and the
//                                        values, writes the window to out.png; exit 0
//                                        when everything is as expected
#include "MaterialPanel.h"

#include "ZEL2DInputInjector.h"
#include "ZELApplicationFrame.h"
#include "ZELDlgFrame.h"
#include "ZELDlgPushButton.h"
#include "ZELDlgSpinner.h"
#include "ZELFileServices.h"
#include "ZELInteractiveApplication.h"
#include "ZELRbaCheckButton.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaDlgComponentVersion.h"
#include "ZELRbaWheel.h"
#include "ZELResourceLocator.h"
#include "ZELRbaSlider.h"

#include <QApplication>
#include <QMainWindow>
#include <QVBoxLayout>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int failures = 0;

void Expect(bool ok, const char* what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok)
        ++failures;
}

bool Heard(const MaterialPanel& panel, const std::string& line)
{
    for (const std::string& heard : panel.GetHeard())
        if (heard == line)
            return true;
    return false;
}

// What a user does, through the same paths as real input: typing into the spinner,
// turning the wheel, dragging the slider's cursor and clicking the check button.
void PlayGestures(MaterialPanel& panel)
{
    // The headers and the loaded library are of one version.
    std::printf("ZELRbaDlgComponent %s (headers %s)\n", ZELRbaDlgComponentVersion(), ZELRBADLGCOMPONENT_VERSION_STRING);
    Expect(std::strcmp(ZELRbaDlgComponentVersion(), ZELRBADLGCOMPONENT_VERSION_STRING) == 0,
           "the library loaded is the one built against");

    // The texts of the wheel's reset button come from its message catalog, one of the
    // resources the library finds beside itself once installed.
    const ZELDlgPushButton* reset = panel.GetThickness()->GetWheel()->GetResetButton();
    Expect(reset && reset->GetHelp() == ZELUnicodeString("Sets the value back to its reset value"),
           "the wheel's texts come from its installed catalog");
    std::printf("resources: %s\n", ZELResourceLocator::GetBuiltInDirectory());

    // Typed into the spinner, the number is read in the unit it shows.
    panel.GetThickness()->GetSpinner()->SimulateUserType("12.5");
    Expect(std::abs(panel.GetThickness()->GetValue() - 0.0125) < 1e-12, "12.5 typed in mm is 0.0125 m");
    Expect(Heard(panel, "thickness modify 12.5 mm"), "the panel heard the typed thickness");

    // A drag to the right on the wheel turns it up.
    ZEL2DInputInjector wheel(panel.GetThickness()->GetWheel()->GetViewer());
    wheel.Drag(63.0, 11.0, 83.0, 11.0, 4);
    const double thickness = panel.GetThickness()->GetValue();
    char line[64];
    std::snprintf(line, sizeof line, "thickness modify %.4g mm", thickness * 1000.0);
    Expect(thickness > 0.0125, "turning the wheel to the right makes the thickness grow");
    Expect(Heard(panel, line), "the panel heard the new thickness");

    // The slider's cursor sits at x = 6 + value / scale, scale = 1 / (120 - 7) per pixel.
    ZEL2DInputInjector slider(panel.GetRoughness()->GetViewer());
    const double from = 6.0 + 0.3 * 113.0;
    // Released one pixel beside the cursor: a release exactly on it reports nothing.
    slider.Drag(from, 9.0, 6.0 + 0.8 * 113.0 + 1.0, 9.0, 4);
    Expect(std::abs(panel.GetRoughness()->GetValue() - 0.8) < 1e-9, "the dragged roughness is 0.80");
    Expect(Heard(panel, "roughness modify 0.80"), "the panel heard the roughness");

    ZEL2DInputInjector button(panel.GetTwoSided()->GetViewer());
    button.Click(8.0, 8.0);
    Expect(panel.GetTwoSided()->GetState() == ZELRbaButtonDown, "one click checks two-sided");
    Expect(Heard(panel, "twoSided on"), "the panel heard two-sided");
}

} // namespace

int main(int argc, char** argv)
{
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    if (headless) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Without a desktop session Qt would warn that XDG_RUNTIME_DIR is not set.
        ZELEnsureRuntimeDirectory();
    }

    QApplication app(argc, argv);
    // Numbers in texts and files are written and read with a point, whatever the locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setFont(QFont("DejaVu Sans", 9));

    // The host's application (idle tasks run from the Qt event loop) and its frame,
    // whose main window parents the controls' modal windows.
    ZELInteractiveApplication application("material-panel");
    ZELApplicationFrame frame("material-panel");

    MaterialPanel panel;

    // The panel inside a window of the program's own: the frame's Qt widget is an
    // ordinary QWidget. The frame keeps owning it; it is taken back before both go.
    QMainWindow window;
    window.setWindowTitle("Material panel");
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(panel.GetFrame()->GetView());
    layout->addStretch();
    window.setCentralWidget(central);
    window.resize(440, 160);
    window.show();

    int result = 0;
    if (headless) {
        QApplication::processEvents();
        PlayGestures(panel);
        QApplication::processEvents();
        if (argc > 2)
            Expect(window.grab().save(argv[2], "PNG"), "the window was written");
        std::printf("material-panel: %d failed\n", failures);
        result = failures == 0 ? 0 : 1;
    } else {
        result = app.exec();
    }
    layout->removeWidget(panel.GetFrame()->GetView());
    panel.GetFrame()->GetView()->setParent(nullptr);
    return result;
}
