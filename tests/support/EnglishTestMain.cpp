// The entry of the test programs that see the window in English: the translation the program carries must be
// there, or none of their texts would mean anything.
#include "platform/QtTranslations.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!installInterfaceLanguage(application, InterfaceLanguage::English)) {
        std::fprintf(stderr, "The English translation is not built into the program.\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
