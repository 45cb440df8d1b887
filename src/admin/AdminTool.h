#pragma once

#include <QStringList>

// hanvara-admin: the care of the store from the command line, through the
// same core classes as the program's maintenance and report menus.
//   hanvara-admin [--home 폴더] 명령 [인자] [옵션]
namespace AdminTool {

// Runs the command the arguments name (arguments[0] is the program) and
// returns the exit code (AdminExit).
int run(const QStringList& arguments);

} // namespace AdminTool
