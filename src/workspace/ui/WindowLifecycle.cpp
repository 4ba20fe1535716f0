/*
 * Connects signals of the window and the application to the workspace, which is also the context
 * object of the connections, so they end with it and the captured reference is not used
 * afterwards.
 */
#include "workspace/ui/WindowLifecycle.h"

#include "app/StartDetached.h"
#include "app/ui/MainWindow.h"
#include "workspace/Workspace.h"

#include <QCoroTask>
#include <QGuiApplication>

void wireWindowLifecycle(MainWindow &window, Workspace &workspace)
{
    QObject::connect(&window, &MainWindow::firstFrameShown, &workspace, [&workspace] {
        startDetached(workspace.reopenLastMatch());
    });
    QObject::connect(qGuiApp,
                     &QGuiApplication::applicationStateChanged,
                     &workspace,
                     [&workspace](Qt::ApplicationState state) {
                         // Inactive, hidden and suspended all count as leaving.
                         if (state != Qt::ApplicationActive)
                             workspace.saveMatchNow();
                     });
    QObject::connect(&window, &MainWindow::closing, &workspace, &Workspace::close);
}
