/*
 * Reads freedesktop.org key files (desktop files and the MIME lists) into groups of raw key/value
 * text, and reads values back as strings, localised strings, lists, booleans and commands. read
 * loads the bytes through textfile, and parse sorts the lines into groups. Each accessor goes
 * through raw, and escapes are resolved only when a value is read, in the way its kind needs:
 * string keeps "\;", while list makes it a plain ';'. execArguments expands an Exec value's field
 * codes for a start without files, and command supplies it with the entry's name, icon and the
 * given location.
 */
#include "platform/desktopentry.h"

namespace {

// A newline also ends an Exec argument; parse never sees one, because it works line by line.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// A group's name stands between "[" and "]" with nothing after but blanks; it holds no bracket
// and no control character. Null when line is no group line.
QString groupName(QStringView line) {
    if (!line.startsWith(u'['))
        return {};
    // The first ']' is the one taken, so "[a]b]" has text after it and is not a group line.
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return {};
    for (const QChar c : line.mid(close + 1)) {
        if (!isBlank(c))
            return {};
    }
    const QStringView name = line.mid(1, close - 1);
    for (const QChar c : name) {
        if (c == u'[' || c.category() == QChar::Other_Control)
            return {};
    }
    return name.toString();
}

QString unescaped(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[++i].unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        case u';':
            // Only lists give this one a meaning; a string keeps it as it was written.
            out += u'\\';
            out += u';';
            break;
        default:
            // Not an escape: both characters stand, as written.
            out += u'\\';
            out += value[i];
        }
    }
    return out;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString& path, QString* error, qint64 limit) {
    QByteArray bytes;
    if (!textfile::readBytes(path, bytes, error, limit))
        return std::nullopt;
    return parse(bytes);
}

DesktopEntry DesktopEntry::parse(const QByteArray& bytes) {
    DesktopEntry entry;
    QHash<QString, QString>* group = nullptr;
    const QString text = textfile::decode(bytes);
    for (const QString& whole : textfile::splitLines(text)) {
        // Lines are trimmed, so indented keys and group lines count, and a '#' starts a comment
        // only as the first character left.
        QStringView line = QStringView(whole).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const QString name = groupName(line);
            // A damaged group line: what follows belongs to no group rather than the last one.
            group = name.isNull() ? nullptr : &entry.groups[name];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Key lines before the first group, lines without '=', and lines that begin with '=' are
        // passed over.
        if (!group || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        // The first occurrence of a key wins and later duplicates are dropped; "Name = X" gives
        // the key "Name" and the value "X".
        if (key.isEmpty() || group->contains(key))
            continue;
        group->insert(key, line.mid(eq + 1).trimmed().toString());
    }
    return entry;
}

QStringList DesktopEntry::groupNames() const {
    // groups is a hash with no order of its own; sorting makes the order fixed.
    QStringList names = groups.keys();
    names.sort();
    return names;
}

QString DesktopEntry::raw(const QString& key, const QString& group) const {
    const auto g = groups.constFind(group);
    // A null result means the key is missing, while an empty one means it is present but blank;
    // string and localeString rely on that difference.
    if (g == groups.cend())
        return {};
    const auto v = g->constFind(key);
    return v == g->cend() ? QString() : *v;
}

QString DesktopEntry::string(const QString& key, const QString& group) const {
    const QString value = raw(key, group);
    return value.isNull() ? value : unescaped(value);
}

QString DesktopEntry::localeString(const QString& key, const QString& locale,
                                   const QString& group) const {
    // lang_COUNTRY.ENCODING@MODIFIER, each part but the language optional.
    QString lang = locale;
    QString modifier;
    const qsizetype at = lang.indexOf(u'@');
    if (at >= 0) {
        modifier = lang.mid(at);
        lang.truncate(at);
    }
    const qsizetype dot = lang.indexOf(u'.');
    if (dot >= 0)
        lang.truncate(dot);
    QString country;
    const qsizetype underscore = lang.indexOf(u'_');
    if (underscore >= 0) {
        country = lang.mid(underscore);
        lang.truncate(underscore);
    }
    // For "sr_RS@latin", the keys tried are Name[sr_RS@latin], Name[sr_RS], Name[sr@latin] and
    // Name[sr], then plain Name. For "de_DE.UTF-8", they are Name[de_DE], Name[de], then Name.
    QStringList tried;
    if (!lang.isEmpty()) {
        if (!country.isEmpty() && !modifier.isEmpty())
            tried << lang + country + modifier;
        if (!country.isEmpty())
            tried << lang + country;
        if (!modifier.isEmpty())
            tried << lang + modifier;
        tried << lang;
    }
    for (const QString& name : tried) {
        const QString value = string(key + u'[' + name + u']', group);
        // The first key present wins, even when its value is empty.
        if (!value.isNull())
            return value;
    }
    return string(key, group);
}

QStringList DesktopEntry::list(const QString& key, const QString& group) const {
    const QString value = raw(key, group);
    // "a;b\;c;;" gives "a", "b;c" and "": an empty item between two separators is kept, but a
    // final ';' adds no empty item after it.
    QStringList items;
    QString item;
    bool any = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            ++i;
            // Other escapes go through unescaped two characters at a time, so "\s" becomes a space
            // here too.
            item += value[i] == u';' ? QString(u';') : unescaped(QStringView(value).mid(i - 1, 2));
            any = true;
            continue;
        }
        if (c == u';') {
            items << item;
            item.clear();
            any = false;
            continue;
        }
        item += c;
        any = true;
    }
    if (any)
        items << item;
    return items;
}

bool DesktopEntry::boolean(const QString& key, const QString& group) const {
    // Only the exact lowercase "true" counts; "True" reads as false.
    return raw(key, group) == u"true";
}

std::optional<QStringList> DesktopEntry::execArguments(const QString& exec,
                                                       const ExecValues& values) {
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool started = false; // an argument has begun, an empty quoted one too
    int codes = 0;        // field codes in the argument
    QChar soleCode;       // the argument's field code, while nothing else is in it
    bool other = false;   // the argument holds more than field codes
    auto finish = [&] {
        const bool alone = codes == 1 && !other;
        if (!started) {
            // blanks between arguments
        } else if (alone && soleCode == u'i') {
            // The icon is two arguments, or none where the entry has no icon.
            if (!values.icon.isEmpty())
                args << QStringLiteral("--icon") << values.icon;
        } else if (!alone || soleCode == u'c' || soleCode == u'k') {
            // A lone %c or %k is kept even when its value is empty. An argument with other text is
            // always kept: "--file=%f" gives "--file=", while a lone "%f" is dropped.
            args << current;
        }
        // Else a list of files or addresses, of which there are none, or a deprecated code:
        // the argument goes.
        current.clear();
        started = false;
        codes = 0;
        soleCode = QChar();
        other = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'%') {
            // A '%' at the end of the value makes the whole command invalid.
            if (i + 1 == exec.size())
                return std::nullopt;
            const QChar code = exec[++i];
            started = true;
            switch (code.unicode()) {
            // "%%" counts as ordinary text, so an argument made of it is kept.
            case u'%':
                current += u'%';
                other = true;
                continue;
            case u'c':
                current += values.name;
                break;
            case u'k':
                current += values.location;
                break;
            case u'f':
            case u'F':
            case u'u':
            case u'U':
            case u'i':
            case u'd':
            case u'D':
            case u'n':
            case u'N':
            case u'v':
            case u'm':
                break;
            default:
                // An unknown field code makes the whole command invalid.
                return std::nullopt;
            }
            ++codes;
            soleCode = code;
            continue;
        }
        // Field codes are expanded inside quotes too, since '%' is checked before the quote state.
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < exec.size()) {
                current += exec[++i];
                other = true;
            } else {
                current += c;
                other = true;
            }
        } else if (c == u'"') {
            inQuotes = true;
            started = true;
            other = true;
        } else if (isBlank(c) || c == u'\n') {
            finish();
        } else {
            current += c;
            started = true;
            other = true;
        }
    }
    // An unclosed quote makes the command invalid.
    if (inQuotes)
        return std::nullopt;
    finish();
    // There must be a program to run: "Exec=%f" leaves no arguments and gives nullopt.
    if (args.isEmpty() || args.first().isEmpty())
        return std::nullopt;
    return args;
}

std::optional<QStringList> DesktopEntry::command(const QString& location,
                                                 const QString& locale) const {
    const QString exec = string(QStringLiteral("Exec"));
    if (exec.isEmpty())
        return std::nullopt;
    // %c takes the Name in the given locale, %i the Icon, and %k the location passed in.
    return execArguments(exec, {localeString(QStringLiteral("Name"), locale),
                                string(QStringLiteral("Icon")), location});
}
