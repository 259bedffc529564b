#pragma once

#include <QString>
#include <QStringList>

// F1 to the help page painted, cold and warm, and the memory the help adds.
namespace benchhelp {

// The measure: five runs of the program, each a process of its own on an X display.
int measure(const QStringList& args);

// One run, in the started process: the program on base with its real page view, F1 pressed in
// the main window twice, the help window closed between. Prints the two times and the memory
// grown by the first; does not return when all went well.
int child(const QString& base);

} // namespace benchhelp
