/*
 * Holds the Danish messages and questions shared by the windows where elements are entered, and
 * the entry path itself. enterTypedElement reads the two fields and checks them with
 * store::checkEntry, reporting a failed check through informFailedEntry. It then calls
 * Model::insertElement with confirmOverwrite as its callback and reports an unusable name or a
 * file error; only a result not stopped there clears the fields. enterDroppedElement sends a drop
 * down the same path by filling the fields first. Shell execute codes become text through
 * shellErrorText and are shown by ErrorInfo.
 */
#include "ui/dialogs/report.h"

#include "platform/toolkit/filedialog.h"
#include "platform/toolkit/messagebox.h"
#include "store/entrycheck.h"
#include "store/model.h"
#include "store/result.h"
#include "ui/dialogs/infUnit.h"
#include "ui/dialogs/spmUnit.h"
#include "ui/windowcontext.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// The Danish text for an error code of the shell's execute.
QString shellErrorText(int Nr) {
    QString text;
    // Each listed code maps to one fixed text, and any other code, negative ones included, falls
    // to the default. Line breaks inside a text are single carriage returns, and ErrorInfo can cut
    // at them.
    switch (Nr) {
    case 0:
        text = QStringLiteral("Operationssystemet er løbet tør for hukommelse eller resourcer.");
        break;
    case 2:
        text = QStringLiteral("Den specificerede fil blev ikke fundet.");
        break;
    case 3:
        text = QStringLiteral("Stien blev ikke fundet.");
        break;
    case 5:
        text = QStringLiteral("Operationssystemet forbød adgang til filen.");
        break;
    case 8:
        text = QStringLiteral("Der var ikke hukommelse nok til at fuldføre operationen.");
        break;
    case 11:
        text =
            QStringLiteral("Invalid exe fil (non-Microsoft Win32 .exe eller fejl i .exe image).");
        break;
    case 26:
        text = QStringLiteral("Der opstod en \"sharing violation\".");
        break;
    case 27:
        text = QStringLiteral("Filnavnsassociatonen er ukomplet eller invalid");
        break;
    case 28:
        text = QStringLiteral(
            "\"DDE transaction\" kunne ikke udføres fordi \"the request timed out\".");
        break;
    case 29:
        text = QStringLiteral("\"DDE transaction\" mislykkedes.");
        break;
    case 30:
        text =
            QStringLiteral("Den \"Dynamic Data Exchange (DDE) transaction\" kunne ikke fuldføres\r"
                           "fordi andre \"DDE transactions\" skulle udføres.");
        break;
    case 31:
        text = QStringLiteral("Der er ikke associeret noget program til givne filefternavn.\r"
                              "Der er muligvist valgt: For redigering.\r"
                              "Der skal muligvist vælges: For kørsel.");
        break;
    case 32:
        text = QStringLiteral("Det specificerede \"dynamic-link library (DLL)\" blev ikke fundet.");
        break;
    default:
        text = QStringLiteral("Meningsløs operation eller ukendt fejl.");
        break;
    }
    return text;
}
} // namespace

bool showFileError(const store::Result& result) {
    QString what;
    // Only the four file-failure kinds produce a box. Every other kind, success included, returns
    // false and shows nothing, so callers use the return value to decide whether to stop.
    switch (result.kind) {
    case store::Result::FileNotRead:
        what = QStringLiteral("Kan ikke læse filen");
        break;
    case store::Result::FileNotCreated:
        what = QStringLiteral("Kan ikke oprette filen");
        break;
    case store::Result::FileNotDeleted:
        what = QStringLiteral("Kan ikke slette filen");
        break;
    case store::Result::FolderNotCreated:
        what = QStringLiteral("Kan ikke oprette mappen");
        break;
    default:
        return false;
    }
    // The box gets the fixed Danish phrase together with the path and the system's reason carried
    // in the result.
    MessageBox::fileError(what, result.path, result.error);
    return true;
}

bool confirmOverwrite(Tspform& spform, const QString& navn) {
    // The text uses "\r" as its line break, like the other messages; the answer from ask is passed
    // on unchanged.
    return spform.ask(QStringLiteral("Skal \"") + navn +
                      QStringLiteral("\" overskrives?\r\r\"Dato\" og \"Besøg\" "
                                     "nul-stilles, hvis elementet overskrives."));
}

bool confirmChangedElement(Tspform& spform, const QString& navn) {
    return spform.ask(QStringLiteral("Elementet \"") + navn +
                      QStringLiteral("\" er ændret et andet sted, siden det blev vist.\r\r"
                                     "Skal din rettelse alligevel gemmes?"));
}

bool informFailedEntry(Tinfform& infform, store::EntryCheck check, EntryForm form) {
    // Only the short-name and no-address faults are worded differently for the main window; the
    // other faults read the same on both forms.
    const bool main = form == EntryForm::MainWindow;
    QString text;
    switch (check) {
    case store::EntryCheck::Ok:
        // A passing check returns before any text is set, so nothing is shown.
        return false;
    case store::EntryCheck::ShortName:
        text = main ? QStringLiteral("Kort navn: Minimum 3 tegn!")
                    : QStringLiteral("Der mangler et kort navn!");
        break;
    case store::EntryCheck::NoAddress:
        text = main ? QStringLiteral("Der mangler en gyldig webadresse!")
                    : QStringLiteral("Der mangler en webadresse!");
        break;
    case store::EntryCheck::InvalidAddress:
        text = QStringLiteral("Der mangler en gyldig webadresse!");
        break;
    case store::EntryCheck::NoProgram:
        text = QStringLiteral("Der mangler et program!");
        break;
    case store::EntryCheck::ProgramMissing:
        text = QStringLiteral("Filen kunne ikke findes!");
        break;
    }
    infform.inform(text);
    return true;
}

void enterTypedElement(const WindowContext& context, EntryForm form, QLineEdit* adresseEdit,
                       QLineEdit* navnEdit) {
    store::Model& model = context.model;
    // Without a current group nothing is checked or entered, and no message is shown here;
    // enterDroppedElement gives its own message before it calls this.
    if (!model.hasGroup())
        return;
    const QString adresse = adresseEdit->text();
    const QString navn = navnEdit->text();
    // The main window asks for a name of three characters at least, the entry tab for one.
    const int minNameLength = form == EntryForm::MainWindow ? 3 : 1;
    if (informFailedEntry(*context.infform,
                          store::checkEntry(model.funkNo(), adresse, navn, minNameLength,
                                            *context.services.urlCheck),
                          form))
        return;
    // The lambda lets the model ask confirmOverwrite's question in the question window during the
    // insert; context is captured by reference and used only while insertElement runs.
    const store::Result result = model.insertElement(
        adresse, navn, [&context](const QString& name) { return confirmOverwrite(*context.spform, name); });
    // An unusable name is reported in the message window, not the error box, and the fields keep
    // their text.
    if (result.kind == store::Result::UnusableName) {
        context.infform->inform(unusableFileName());
        return;
    }
    // A failed write keeps what was typed, so it can be tried again.
    if (showFileError(result))
        return;
    // Any result not stopped above empties both fields, ready for the next entry.
    adresseEdit->clear();
    navnEdit->clear();
}

void enterDroppedElement(const WindowContext& context, EntryForm form, QLineEdit* adresseEdit,
                         QLineEdit* navnEdit, const QString& adresse, const QString& navn) {
    if (!context.model.hasGroup()) {
        context.infform->inform(
            QStringLiteral("Vælg først den gruppe, elementet skal indføres i."));
        return;
    }
    // Entered as if typed into the two fields and entered: the same checks, question and
    // messages, and what could not be entered stays in the fields to be mended.
    adresseEdit->setText(adresse);
    navnEdit->setText(navn);
    enterTypedElement(context, form, adresseEdit, navnEdit);
}

QString chooseProgram(QWidget* parent) {
    const QString file = FileDialog::open(parent, QStringLiteral("Vælg program"), QDir::rootPath());
    // The result is empty when the dialog was cancelled or the path is not an existing regular
    // file, such as a folder. Otherwise it is the path with the platform's separators, e.g.
    // backslashes on Windows.
    return !file.isEmpty() && QFileInfo(file).isFile() ? QDir::toNativeSeparators(file) : QString();
}

void ErrorInfo(int Nr, ShellErrorAdvice advice) {
    QString text = shellErrorText(Nr);
    // For code 31 with WithoutFileTypes, section(u'\r', 0, 0) keeps only the text before the first
    // carriage return and drops the two advice lines; every other code is shown whole.
    if (Nr == 31 && advice == ShellErrorAdvice::WithoutFileTypes)
        text = text.section(u'\r', 0, 0);
    MessageBox::show(QStringLiteral("Fejlinformation"), text);
}
