#pragma once

// main() for widget tests: they run offscreen unless a display is chosen, and
// the platform is set before the QApplication exists, also when CTest lists
// the tests without the test's environment.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

#define HORAVOX_GUI_TEST_MAIN()                                                                                        \
    int main(int argc, char** argv) {                                                                                  \
        if (!std::getenv("QT_QPA_PLATFORM"))                                                                           \
            setenv("QT_QPA_PLATFORM", "offscreen", 1);                                                                 \
        QApplication app(argc, argv);                                                                                  \
        ::testing::InitGoogleTest(&argc, argv);                                                                        \
        return RUN_ALL_TESTS();                                                                                        \
    }
