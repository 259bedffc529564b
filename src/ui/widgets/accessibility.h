#pragma once

// What a screen reader meets in every window of the program, set up once per run; later calls
// do nothing:
// - the windows made as plain widgets are announced as windows, named by their title, as the
//   main windows and dialogs are;
// - every control's hint, the text the status bar shows for it, is also its description, so
//   it is read out when the control takes the focus;
// - a line drawn between sections is announced as a separator, not as an unnamed frame;
// - a drop-down list the program names is read by that name, the entry chosen as its value;
// - an entry of the program's menus has its hint as description, as a control has;
// - a list without the keyboard focus (in a window behind another, or hidden) does not tell
//   a screen reader that its current row has the focus.
void installAccessibility();

class QLineEdit;
class QString;

// A caption as it is read: without the mark of its Alt letter ("&&" stands for an "&").
QString withoutMnemonic(const QString& caption);

// Names the button that clears edit, which the field shows once something is typed.
void nameClearButton(QLineEdit* edit);
