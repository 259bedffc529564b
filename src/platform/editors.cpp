/*
 * Picks the text editor that edits a page. EditorPlaces::system fills in fixed candidate places
 * for the platform; on other systems than Windows it also adds the desktop's folders and its
 * terminal programs. find tries each place in order, then the desktop's default program for
 * "text/plain", and takes the first editor that has a window of its own. The first terminal editor
 * it meets is kept, and is started inside the first terminal that can be located. When neither
 * works, the Editor it returns holds only a message.
 */
#include "platform/editors.h"

#include <QFileInfo>

namespace {

// Editors that draw in a terminal and have no window of their own.
const char* const terminalEditors[] = {"vi",  "vim", "nvim",  "nano", "pico",   "micro",
                                       "ne",  "joe", "jed",   "mg",   "mcedit", "hx",
                                       "kak", "ed",  "elvis", "nvi",  "jove",   "zile"};

bool isKnownTerminalEditor(const QString& fileName) {
    // "vim.basic", "vim.tiny": the name up to the first full stop.
    const QString name = fileName.section(u'.', 0, 0);
    for (const char* editor : terminalEditors) {
        if (name == QLatin1String(editor))
            return true;
    }
    return false;
}

} // namespace

// The link's target counts too: for "/usr/bin/editor" pointing at "vim.basic" the name "vim" is
// matched. canonicalFilePath is empty when the path does not resolve, and then only the given name
// decides.
bool isTerminalEditor(const QString& path) {
    const QFileInfo info(path);
    if (isKnownTerminalEditor(info.fileName()))
        return true;
    const QString target = info.canonicalFilePath();
    return !target.isEmpty() && isKnownTerminalEditor(QFileInfo(target).fileName());
}

EditorPlaces EditorPlaces::system() {
#ifdef Q_OS_WIN
    QStringList places;
    // Each folder is tried on drives C, D and E, which gives six Pennolo paths ahead of Notepad.
    for (const char* folder : {"Program Files", "Program Files (x86)"}) {
        for (const char* drive : {"C", "D", "E"})
            places << QStringLiteral("%1:\\%2\\Pennolo\\Pennolo.exe")
                          .arg(QLatin1String(drive), QLatin1String(folder));
    }
    places << QStringLiteral("C:\\Windows\\System32\\notepad.exe");
    return {places};
#else
    const XdgDirs dirs = XdgDirs::system();
    const QStringList terminals = terminalPrograms(dirs);
    return {{QStringLiteral("/usr/bin/pennolo"), QStringLiteral("/usr/local/bin/pennolo"),
             QStringLiteral("/opt/pennolo/pennolo"), QStringLiteral("gnome-text-editor"),
             QStringLiteral("gedit"), QStringLiteral("kate"), QStringLiteral("mousepad"),
             QStringLiteral("xed"), QStringLiteral("featherpad"), QStringLiteral("leafpad")},
            dirs,
            {},
            terminals};
#endif
}

Editor EditorPlaces::find() const {
    // An editor that needs a terminal, kept in case no graphical one turns up.
    std::optional<Editor> inTerminal;
    // A graphical editor is returned at once. A terminal editor is stored only while none is, so
    // the earliest one found is kept. needsTerminal comes from the desktop entry's own flag.
    auto consider = [&](const QString& path, const QStringList& arguments, bool needsTerminal) {
        if (!needsTerminal && !isTerminalEditor(path))
            return std::optional<Editor>(Editor{path, arguments, {}});
        if (!inTerminal)
            inTerminal = Editor{path, arguments, {}};
        return std::optional<Editor>();
    };
    for (const QString& place : places) {
        const QString path = locateProgram(place, searchPath);
        if (path.isEmpty())
            continue;
        if (std::optional<Editor> editor = consider(path, {}, false))
            return *editor;
    }
    if (desktop) {
        const DesktopApps apps(*desktop);
        const QString id = apps.defaultApplication(QStringLiteral("text/plain"));
        const QStringList command = apps.command(id);
        // The command's first word is the program to locate; the words after it stay as its
        // arguments.
        const QString path =
            command.isEmpty() ? QString() : locateProgram(command.first(), searchPath);
        if (!path.isEmpty()) {
            if (std::optional<Editor> editor =
                    consider(path, command.mid(1), apps.runsInTerminal(id)))
                return *editor;
        }
    }
    if (!inTerminal)
        return {{},
                {},
                QStringLiteral("Rediger: der er ingen teksteditor at rette siden i. Installér en "
                               "teksteditor, fx gedit eller mousepad.")};
    // Terminals are tried in their listed order; the editor's program and arguments follow "-e".
    for (const QString& terminal : terminals) {
        const QString path = locateProgram(terminal, searchPath);
        if (!path.isEmpty())
            return {path,
                    QStringList{QStringLiteral("-e"), inTerminal->program} + inTerminal->arguments,
                    {}};
    }
    return {{},
            {},
            QStringLiteral("Rediger: teksteditoren %1 kører i en terminal, og der er ingen "
                           "terminal at vise den i. Installér en teksteditor med eget vindue, "
                           "fx gedit eller mousepad.")
                .arg(QFileInfo(inTerminal->program).fileName())};
}
