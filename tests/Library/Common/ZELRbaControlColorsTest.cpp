// The drawn controls' colours: the classic ones in headless runs, the running style's
// palette when the configuration asks for it, followed when the palette changes.
#include "ZEL2DViewer.h"
#include "ZELDlgFrame.h"
#include "ZELRbaConfiguration.h"
#include "ZELRbaPushButton.h"
#include "ZELRbaSlider.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A user configuration of the test's own, over the project's defaults.
class ControlColors : public ::testing::Test
{
protected:
    ControlColors() : original(QApplication::palette())
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            savedHome = old;
        QDir(home.path()).mkpath("zelrba");
        setenv("XDG_CONFIG_HOME", home.path().toStdString().c_str(), 1);
        ZELRbaConfiguration::ClearCache();
        root = std::make_unique<ZELDlgFrame>(nullptr, "root", 0);
    }
    ~ControlColors() override
    {
        root.reset();
        if (savedHome.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedHome.c_str(), 1);
        ZELRbaConfiguration::ClearCache();
        QApplication::setPalette(original);
    }
    void WriteUser(const std::string& text) const
    {
        std::ofstream(home.path().toStdString() + "/zelrba/ZELRbaConfiguration.toml", std::ios::trunc) << text;
        ZELRbaConfiguration::ClearCache();
    }
    // What a running application delivers to every widget when its palette changes
    // (Qt spreads the change only once its event loop has started).
    void ChangePalette(const QPalette& palette) const
    {
        QApplication::setPalette(palette);
        for (QWidget* w : QApplication::allWidgets()) {
            QEvent change(QEvent::PaletteChange);
            QApplication::sendEvent(w, &change);
        }
    }
    static QPalette Palette(QColor button, QColor dark, QColor light)
    {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Button, button);
        p.setColor(QPalette::Dark, dark);
        p.setColor(QPalette::Light, light);
        return p;
    }

    QPalette original;
    std::string savedHome;
    QTemporaryDir home;
    std::unique_ptr<ZELDlgFrame> root;
};

} // namespace

TEST_F(ControlColors, ButtonsFollowThePaletteWhenConfiguredSoAndKeepTheirOwnBackground)
{
    auto* plain = new ZELRbaPushButton(root.get(), "plain", 24, 24, 0);
    auto* swatch = new ZELRbaPushButton(root.get(), "swatch", 24, 24, 0);
    swatch->SetBackgroundColor(1.0f, 0.0f, 0.0f);
    // Headless: classic, whatever the palette says.
    ChangePalette(Palette(QColor(10, 20, 30), QColor(1, 2, 3), QColor(200, 201, 202)));
    QImage image = plain->GetViewer()->RenderToImage();
    EXPECT_EQ(QColor(image.pixel(12, 12)), QColor(212, 208, 200));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(255, 255, 255));

    // Asked for the palette, the controls take it at its next change.
    WriteUser("[SystemColors]\nSource = \"palette\"\n");
    ChangePalette(Palette(QColor(60, 70, 80), QColor(5, 6, 7), QColor(220, 221, 222)));
    image = plain->GetViewer()->RenderToImage();
    EXPECT_EQ(QColor(image.pixel(12, 12)), QColor(60, 70, 80));   // face
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(220, 221, 222));  // lit top-left band
    EXPECT_EQ(QColor(image.pixel(23, 23)), QColor(5, 6, 7));      // shaded bottom-right band
    const QImage red = swatch->GetViewer()->RenderToImage();
    EXPECT_EQ(QColor(red.pixel(12, 12)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(red.pixel(0, 0)), QColor(220, 221, 222));

    // A control made now draws with the palette of the moment.
    auto* slider = new ZELRbaSlider(root.get(), "slider", 107, 10, 0);
    EXPECT_EQ(QColor(slider->GetViewer()->RenderToImage().pixel(0, 0)), QColor(60, 70, 80));
}
