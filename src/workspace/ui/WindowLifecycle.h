#pragma once

class MainWindow;
class Workspace;

// Ties the match to the life of the window: the last match reopens after the first frame, the
// match is saved whenever the application stops being the active one, and closing the window
// closes the workspace (which saves it).
void wireWindowLifecycle(MainWindow &window, Workspace &workspace);
