#include "platform/syncnames.h"

#include <QRegularExpression>

namespace syncnames {

bool isTemporary(const QString& name) {
    if (!name.endsWith(QLatin1StringView(".tmp")))
        return false;
    return name.startsWith(QLatin1StringView(".syncthing.")) ||
           name.startsWith(QLatin1StringView("~syncthing~"));
}

std::optional<QString> conflictOriginal(const QString& name) {
    // Looked at for every file of a folder: most names are passed over without a pattern.
    if (!name.contains(QLatin1StringView("sync-conflict-")) &&
        !name.contains(QLatin1StringView("conflicted copy"), Qt::CaseInsensitive))
        return std::nullopt;
    // Syncthing puts its mark before the last extension (none when the file had none); the
    // device is the first part of its identifier, capital letters and digits.
    static const QRegularExpression syncthing(
        QStringLiteral("^(.+)\\.sync-conflict-\\d{8}-\\d{6}-[A-Z0-9]+(\\.[^.]*)?$"));
    // Nextcloud and Dropbox put theirs in brackets before the extension, with or without the
    // name of whoever made the copy, and a date and time of their own forms.
    static const QRegularExpression bracketed(
        QStringLiteral("^(.+) \\((?:[^()]* )?conflicted copy(?: [^()]*)?\\)(\\.[^.]*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* pattern : {&syncthing, &bracketed}) {
        const QRegularExpressionMatch match = pattern->match(name);
        if (match.hasMatch())
            return match.captured(1) + match.captured(2);
    }
    return std::nullopt;
}

} // namespace syncnames
