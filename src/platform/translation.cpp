#include "platform/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

namespace {
// The words the toolkit's Danish catalogue lacks: Qt 6 moved the file dialog's kinds of entry
// (its "Type" column) to a context of their own, which Debian's qtbase_da.qm does not have yet,
// so a Danish dialog said "Folder". Only this context is answered; every other text is left to
// the catalogues.
class MissingDanishTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || !sourceText)
            return {};
        static const std::pair<const char*, const char*> words[] = {
            {"Drive", "Drev"},           {"File", "Fil"},    {"Folder", "Mappe"},
            {"File Folder", "Filmappe"}, {"Alias", "Alias"}, {"Shortcut", "Genvej"},
            {"Unknown", "Ukendt"},
        };
        for (const auto& [english, danish] : words) {
            if (qstrcmp(sourceText, english) == 0)
                return QString::fromUtf8(danish);
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};
} // namespace

bool installDanishToolkitTexts() {
    static const bool installed = [] {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        const QLocale danish(QLocale::Danish, QLocale::Denmark);
        bool any = false;
        // qtbase holds the dialogs and widgets; the web engine's context menu has its own
        // catalogue, shipped for a few languages only.
        for (const char* catalogue : {"qtbase", "qtwebengine"}) {
            auto* translator = new QTranslator(QCoreApplication::instance());
            if (translator->load(danish, QString::fromLatin1(catalogue), QStringLiteral("_"),
                                 folder) &&
                QCoreApplication::installTranslator(translator)) {
                any = any || QLatin1String(catalogue) == QLatin1String("qtbase");
                continue;
            }
            delete translator;
        }
        // Installed last, so it is asked first; it answers only what the catalogue lacks.
        QCoreApplication::installTranslator(new MissingDanishTexts(QCoreApplication::instance()));
        return any;
    }();
    return installed;
}

} // namespace platform
