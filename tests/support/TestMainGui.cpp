#include "support/OwnerActivation.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>

// Widget tests run on the offscreen platform unless told otherwise.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const OwnerActivation windowManagerStandIn;
    return RUN_ALL_TESTS();
}
