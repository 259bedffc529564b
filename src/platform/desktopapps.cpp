/*
 * Finds which installed program opens a MIME type on a freedesktop.org desktop, and what command
 * starts it. XdgDirs::system reads the base directories from the environment, and DesktopApps
 * turns them into applications folders and mimeapps.list paths. It resolves a desktop file ID to a
 * file and reads that file's Exec and Terminal keys through DesktopEntry. defaultApplication tries
 * the type, then its ancestors, each through firstUsable: the defaults first, then added
 * associations minus removed ones, then mimeinfo.cache or the scanned desktop files. An ID counts
 * only when command() gives it arguments; locateProgram and terminalPrograms stand on their own.
 */
#include "platform/desktopapps.h"

#include "platform/desktopentry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

// A key file, or an empty one when it cannot be read. A desktop file is a few lines.
DesktopEntry readKeyFile(const QString& path, qint64 limit = DesktopEntry::largestEntry) {
    // An unreadable or oversized file gives an entry with no groups, so callers find no keys
    // instead of handling an error.
    return DesktopEntry::read(path, nullptr, limit).value_or(DesktopEntry{});
}

// mimeapps.list and mimeinfo.cache, which grow long on a desktop with many programs: taken at
// the size of any list the program reads.
DesktopEntry readList(const QString& path) {
    return readKeyFile(path, textfile::largestFile);
}

// The items of a list value, blanks around them left out and empty ones passed over.
QStringList listValue(const DesktopEntry& file, const QString& key, const QString& group) {
    QStringList items = file.list(key, group);
    for (QString& item : items)
        item = item.trimmed();
    // QString() compares equal to an empty string, so this drops the items that trimming left
    // empty: "a.desktop; ;b.desktop" gives "a.desktop" and "b.desktop".
    items.removeAll(QString());
    return items;
}

// The arguments of a desktop file's Exec value (its string escapes resolved first):
// blank-separated, double quotes group, and inside quotes a backslash takes the next character
// literally.
QStringList splitExec(const QString& exec) {
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            // A backslash is special only inside quotes; outside them it is kept as an ordinary
            // character.
            if (c == u'\\' && i + 1 < exec.size())
                current += exec[++i];
            else if (c == u'"')
                inQuotes = false;
            else
                current += c;
        } else if (c == u'"') {
            inQuotes = true;
            // any records that quotes were opened, so "" still yields one empty argument, which a
            // mere check of current would lose.
            any = true;
        } else if (c.isSpace()) {
            // A run of blanks yields no empty arguments, because both any and current are unset
            // after the first one.
            if (any || !current.isEmpty())
                args << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        args << current;
    return args;
}

// An argument with its field codes (%f, %u, %i and the like) left out and "%%" made "%".
// Empty when the argument was nothing but a field code.
QString withoutFieldCodes(const QString& arg, bool* onlyCode) {
    QString out;
    for (qsizetype i = 0; i < arg.size(); ++i) {
        // A '%' drops itself and the character after it, and only "%%" leaves a '%': "--file=%f"
        // gives "--file=", and "%U" gives "". A lone trailing '%' is kept.
        if (arg[i] == u'%' && i + 1 < arg.size()) {
            if (arg[i + 1] == u'%')
                out += u'%';
            ++i;
            continue;
        }
        out += arg[i];
    }
    *onlyCode = out.isEmpty() && !arg.isEmpty();
    return out;
}

QStringList envDirs(const char* name, const QStringList& fallback) {
    const QString value = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
    // An unset or empty variable, or one that is all colons, gives the fallback.
    const QStringList dirs = value.split(u':', Qt::SkipEmptyParts);
    return dirs.isEmpty() ? fallback : dirs;
}

} // namespace

XdgDirs XdgDirs::system() {
    XdgDirs dirs;
    // The user's own folder comes before the system ones, so the user's lists and desktop files
    // win.
    dirs.configDirs << QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    << envDirs("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    dirs.dataDirs << QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                  << envDirs("XDG_DATA_DIRS",
                             {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    // XDG_CURRENT_DESKTOP is colon-separated too: "ubuntu:GNOME" gives "ubuntu" and "gnome". When
    // it is unset, no desktop-specific lists are read.
    for (const QString& desktop : envDirs("XDG_CURRENT_DESKTOP", {}))
        dirs.desktops << desktop.toLower();
    return dirs;
}

DesktopApps::DesktopApps(XdgDirs dirs_) : dirs(std::move(dirs_)) {}

QStringList DesktopApps::applicationDirs() const {
    QStringList result;
    for (const QString& dir : dirs.dataDirs)
        result << dir + QStringLiteral("/applications");
    return result;
}

QStringList DesktopApps::mimeappsLists() const {
    // In each folder the running desktop's own list comes before the common one; the
    // configuration folders come before the data folders' applications folders.
    QStringList folders = dirs.configDirs;
    folders << applicationDirs();
    QStringList lists;
    // With desktops "gnome" and a config folder ~/.config, the first two paths are
    // ~/.config/gnome-mimeapps.list and then ~/.config/mimeapps.list.
    for (const QString& folder : folders) {
        for (const QString& desktop : dirs.desktops)
            lists << folder + u'/' + desktop + QStringLiteral("-mimeapps.list");
        lists << folder + QStringLiteral("/mimeapps.list");
    }
    return lists;
}

QString DesktopApps::desktopFile(const QString& desktopId) const {
    // An ID with a slash is refused, so only names inside the applications folders are looked up.
    if (desktopId.isEmpty() || desktopId.contains(u'/'))
        return {};
    // An ID names a file in an applications folder, or in a subfolder with "-" for the "/".
    QStringList relative{desktopId};
    // Each dash after the first character is turned into a slash on its own, never two at once:
    // "org-kde-foo.desktop" also tries "org/kde-foo.desktop" and "org-kde/foo.desktop".
    for (qsizetype dash = desktopId.indexOf(u'-'); dash > 0;
         dash = desktopId.indexOf(u'-', dash + 1)) {
        QString nested = desktopId;
        nested[dash] = u'/';
        relative << nested;
    }
    // Folders come most important first and the first existing path wins, so a user's file hides a
    // system file of the same ID.
    for (const QString& dir : applicationDirs()) {
        for (const QString& name : relative) {
            const QString path = dir + u'/' + name;
            if (QFile::exists(path))
                return path;
        }
    }
    return {};
}

QStringList DesktopApps::command(const QString& desktopId) const {
    const QString path = desktopFile(desktopId);
    if (path.isEmpty())
        return {};
    const DesktopEntry entry = readKeyFile(path);
    // Hidden=true marks the entry as deleted; it is compared exactly, while Terminal below ignores
    // case.
    if (entry.raw(QStringLiteral("Hidden")) == QStringLiteral("true"))
        return {};
    QStringList args;
    // For example, "Exec=firefox %u" gives just "firefox".
    for (const QString& arg : splitExec(entry.string(QStringLiteral("Exec")))) {
        bool onlyCode = false;
        const QString kept = withoutFieldCodes(arg, &onlyCode);
        if (!onlyCode)
            args << kept;
    }
    return args;
}

bool DesktopApps::runsInTerminal(const QString& desktopId) const {
    const QString path = desktopFile(desktopId);
    return !path.isEmpty() && readKeyFile(path)
                                      .raw(QStringLiteral("Terminal"))
                                      .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString DesktopApps::firstUsable(const QString& mimeType) const {
    const QString defaults = QStringLiteral("Default Applications");
    const QString added = QStringLiteral("Added Associations");
    const QString removed = QStringLiteral("Removed Associations");
    QList<DesktopEntry> lists;
    for (const QString& path : mimeappsLists())
        lists << readList(path);
    // An ID is usable when its desktop file is found, is not hidden and has a command left after
    // its field codes go.
    auto usable = [this](const QString& id) { return !command(id).isEmpty(); };

    // Every list's defaults are tried before any association, so a default in a system list
    // outranks an association the user added.
    for (const DesktopEntry& list : lists) {
        for (const QString& id : listValue(list, mimeType, defaults)) {
            if (usable(id))
                return id;
        }
    }
    // A removal in any list rules out that ID among the candidates below, though not among the
    // defaults above.
    QStringList unwanted;
    QStringList candidates;
    for (const DesktopEntry& list : lists) {
        unwanted << listValue(list, mimeType, removed);
        candidates << listValue(list, mimeType, added);
    }
    // Then what the installed programs say they open, folder by folder.
    for (const QString& dir : applicationDirs()) {
        const QString cache = dir + QStringLiteral("/mimeinfo.cache");
        // When a folder has a cache, its desktop files are not scanned.
        if (QFile::exists(cache)) {
            candidates << listValue(readList(cache), mimeType, QStringLiteral("MIME Cache"));
            continue;
        }
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList found;
        while (it.hasNext()) {
            const QString path = it.next();
            const QStringList types =
                listValue(readKeyFile(path), QStringLiteral("MimeType"), DesktopEntry::mainGroup);
            if (types.contains(mimeType))
                found << QDir(dir).relativeFilePath(path).replace(u'/', u'-');
        }
        // The sort gives a fixed order whatever order the directory listing returns.
        found.sort();
        candidates << found;
    }
    for (const QString& id : candidates) {
        if (!unwanted.contains(id) && usable(id))
            return id;
    }
    return {};
}

QString DesktopApps::defaultApplication(const QString& mimeType) const {
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    // An unknown name is tried as it stands and alone; a known one is tried by its canonical name
    // and then by each type it is a kind of, so a type that has no program of its own falls back
    // to one for text/plain.
    QStringList types{type.isValid() ? type.name() : mimeType};
    if (type.isValid())
        types << type.allAncestors();
    for (const QString& name : types) {
        const QString id = firstUsable(name);
        if (!id.isEmpty())
            return id;
    }
    return {};
}

QString locateProgram(const QString& place, const QStringList& searchPath) {
    // Only existence as a file is checked for a full path; findExecutable also requires that the
    // file be executable.
    if (QDir::isAbsolutePath(place))
        return QFileInfo(place).isFile() ? place : QString();
    return QStandardPaths::findExecutable(place, searchPath);
}

QStringList terminalPrograms(const XdgDirs& dirs) {
    QStringList terminals{QStringLiteral("x-terminal-emulator")};
    const std::pair<const char*, const char*> desktopTerminals[] = {
        {"gnome", "gnome-terminal"}, {"gnome", "kgx"},
        {"kde", "konsole"},          {"xfce", "xfce4-terminal"},
        {"lxqt", "qterminal"},       {"lxde", "lxterminal"},
        {"mate", "mate-terminal"},   {"x-cinnamon", "gnome-terminal"}};
    for (const QString& desktop : dirs.desktops) {
        // One desktop can add more than one terminal, as "gnome" adds gnome-terminal and then kgx,
        // and a name can appear twice across desktops.
        for (auto [name, terminal] : desktopTerminals) {
            if (desktop == QLatin1String(name))
                terminals << QString::fromLatin1(terminal);
        }
    }
    terminals << QStringLiteral("xterm");
    return terminals;
}
