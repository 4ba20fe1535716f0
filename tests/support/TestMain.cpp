/*
 * Runs the tests under a QCoreApplication, for those that need no widgets.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    // Must follow the application object, whose constructor can adopt the environment's locale and
    // with it a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
