// The program from launch to exit: declares the file types, creates the application object
// with its menu bar and About handlers, opens the About window as the only window and runs
// the event loop.
#pragma once

namespace tandelo::shell {

class HandleAboutMenu;

// Registers the application's menu handlers and opens the About window, the first and only
// window (the program's icon follows its first frame); the main window follows when the About
// window steps aside.
void StartUp(HandleAboutMenu& application);

// Runs the program; returns its exit status.
int RunTandelo(int& argc, char** argv);

}  // namespace tandelo::shell
