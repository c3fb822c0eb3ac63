// Test entry point: one QApplication for the whole run, on the offscreen platform
// unless the caller chose another, so widget views exist without a display.
#include "ZELFileServices.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ZELEnsureRuntimeDirectory();
    QApplication app(argc, argv);
    // QApplication takes the locale from the environment; numbers in texts, catalogs
    // and files are always written and read with a point.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
