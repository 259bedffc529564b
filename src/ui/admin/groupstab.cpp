/*
 * Manages the group list: choosing the current group, creating, deleting, renaming and sorting
 * groups, switching between web addresses and programs, and choosing the window design. The list
 * and the selected-group field are redrawn from the model's signals. User actions call
 * store::Model methods that return a store::Result, and each kind is turned into a message, a
 * question or a file-error report. The group field stays read-only until Rediger is ticked, and
 * that state decides whether delete or save is allowed. A successful rename is announced through
 * groupRenamed and a new design through designChosen.
 */
#include "ui/admin/groupstab.h"

#include "platform/textcompare.h"
#include "platform/toolkit/stylemanager.h"
#include "settings/programsettings.h"
#include "store/groups.h"
#include "store/model.h"
#include "ui/admin/tabcontrols.h"
#include "ui/dialogs/infUnit.h"
#include "ui/dialogs/report.h"
#include "ui/dialogs/spmUnit.h"
#include "ui/widgets/groupdelegate.h"
#include "ui/windowcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using namespace tabcontrols;

// Shared by the create and rename paths.
const QString unusableFolderName = QStringLiteral("Navnet kan ikke bruges som mappenavn.");
} // namespace

GroupsTab::GroupsTab(WindowContext& context_, QWidget* parent)
    : QWidget(parent), context(context_), model(context_.model), settings(context_.settings) {
    setObjectName(QStringLiteral("groupsTab"));
    buildControls();
    buildActions();

    // The list and fields follow the model.
    connect(&model, &store::Model::groupListsChanged, this, &GroupsTab::showGroupLists);
    connect(&model, &store::Model::currentGroupChanged, this, &GroupsTab::showCurrentGroup);
    connect(&model, &store::Model::groupLoaded, gEdit, &QLineEdit::clear);
    connect(&model, &store::Model::modeChanged, this, &GroupsTab::showMode);
    // Also marks the current group, because showGroupLists ends with showCurrentGroup.
    showGroupLists();

    // Ticking the box switches the content mode as a click would.
    connect(funkCheck, &QCheckBox::toggled, this, &GroupsTab::funkCheckClick);
    funkCheck->setChecked(model.funkNo() == 1);
    // The design list is loaded after the settings are in hand, so it can select the saved design.
    loadDesign();

    connect(gruppeBoks, &QListWidget::itemClicked, this, &GroupsTab::gruppeBoksClick);
    gruppeBoks->installEventFilter(this);
    gEdit->installEventFilter(this);
    connect(designBox, &QComboBox::activated, this, &GroupsTab::designBoxChange);
    connect(redigerCheck, &QCheckBox::toggled, this, &GroupsTab::redigerCheckClick);
    connect(sorterKnap, &QToolButton::clicked, this, &GroupsTab::sorterKnapClick);
    connect(sbInformationsKnap, &QToolButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("Grupper")); });
}

void GroupsTab::buildControls() {
    auto* left = new QWidget;
    auto* right = new QWidget;
    splitPage(this, left, right);
    left->setMinimumWidth(188);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(3, 3, 3, 3);
    gruppeBoks = named(new QListWidget, "gruppeBoks");
    gruppeBoks->setMinimumWidth(182);
    gruppeBoks->setSelectionMode(QAbstractItemView::SingleSelection);
    GroupItemDelegate::install(gruppeBoks);
    leftLayout->addWidget(buddyLabel(QStringLiteral("&Eksisterende grupper"), gruppeBoks));
    leftLayout->addWidget(gruppeBoks, 1);

    right->setMinimumWidth(259);
    auto* rows = new QVBoxLayout(right);
    rows->setContentsMargins(6, 3, 3, 3);
    rows->setSpacing(3);

    valgtGruppeEdit = shownField("valgtGruppeEdit", 160);
    rows->addWidget(buddyLabel(QStringLiteral("&Valgt gruppe"), valgtGruppeEdit));
    sletKnap = actionButton("sletKnap", 75);
    rows->addLayout(row({valgtGruppeEdit, sletKnap}));
    redigerCheck = named(new QCheckBox(QStringLiteral("&Rediger")), "redigerCheck");
    redigerCheck->setStatusTip(QStringLiteral("Muliggør redigering af gruppenavnet"));
    redigerKnap = actionButton("redigerKnap", 75);
    rows->addLayout(row({redigerCheck, redigerKnap}));
    rows->addWidget(separator());

    rows->addWidget(new QLabel(QStringLiteral("Indfør ny gruppe")));
    gEdit = edit("gEdit", 160);
    rows->addLayout(row({buddyLabel(QStringLiteral("Gruppe &navn"), gEdit), gEdit}));
    nyGruppeKnap = actionButton("nyGruppeKnap", 75);
    rows->addLayout(row({nyGruppeKnap, new QLabel(QStringLiteral("Minimum 3 bogstaver"))}));
    rows->addWidget(separator());

    sbInformationsKnap = flatButton("sbInformationsKnap", QStringLiteral("Information"),
                                    QStringLiteral("Information: Grupper"), pictures::Help);
    sorterKnap = flatButton("sorterKnap", QStringLiteral("Sorter listen"),
                            QStringLiteral("Sorter listen alfabetisk"), pictures::Sort);
    rows->addLayout(row({sbInformationsKnap, sorterKnap}));
    designBox = named(new QComboBox, "designBox");
    designBox->setFixedWidth(136);
    designBox->setMaxVisibleItems(11);
    designBox->setAccessibleName(QStringLiteral("Design"));
    rows->addLayout(row({buddyLabel(QStringLiteral("&Design"), designBox), designBox}));
    rows->addStretch();
    funkCheck = named(new QCheckBox(QStringLiteral("&Programmer")), "funkCheck");
    funkCheck->setStatusTip(QStringLiteral("Skift mellem webadresser og programmer: Ctrl+S"));
    rows->addWidget(funkCheck);
}

void GroupsTab::buildActions() {
    // Needs at least three characters, as the "Minimum 3 bogstaver" label says; "Ab" keeps the
    // action disabled, and "Abc" enables it.
    aNyGruppe = action(
        this, "aNyGruppe", QStringLiteral("Indfør"), QStringLiteral("Opret ny gruppe"),
        pictures::NewGroup, [this] { return gEdit->text().size() > 2; }, [this] { NyGruppe(); });
    // Delete is allowed only while the name is not being edited and a group exists.
    aSletGruppe = action(
        this, "aSletGruppe", QStringLiteral("Slet"), QStringLiteral("Slet aktuelle gruppe"),
        pictures::Delete, [this] { return valgtGruppeEdit->isReadOnly() && model.hasGroup(); },
        [this] { SletGruppe(); });
    // Save is allowed only while the name field is editable.
    aRedigerGruppe = action(
        this, "aRedigerGruppe", QStringLiteral("Gem"),
        QStringLiteral("Indfør det nye gruppenavn efter redigering"), pictures::Save,
        [this] { return !valgtGruppeEdit->isReadOnly(); },
        [this] {
            RedigerGruppe();
            // Whatever the rename did, the field is locked again.
            redigerCheck->setChecked(false);
            // Called directly as well, because setChecked(false) emits toggled only when the box
            // was ticked.
            redigerCheckClick();
        });
    bind(sletKnap, aSletGruppe);
    bind(redigerKnap, aRedigerGruppe);
    bind(nyGruppeKnap, aNyGruppe);
    // The check box's hint promises Ctrl+S, as in the main window: the key ticks or clears it,
    // and the switch follows from the tick as after a click.
    UpdateAction* aSkiftIndhold = action(
        this, "aSkiftIndhold", QStringLiteral("Skift indhold"),
        QStringLiteral("Skift mellem webadresser og programmer: Ctrl+S"), pictures::Switch,
        [] { return true; }, [this] { funkCheck->toggle(); });
    aSkiftIndhold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

bool GroupsTab::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == gruppeBoks) {
        // A character key selects the group highlighted now; a key that moves the highlight
        // selects the group it moved to.
        const int before = gruppeBoks->currentRow();
        // Control keys give text below a space, such as "\t" for Tab, so they do not count as
        // characters.
        const bool character = !key->text().isEmpty() && key->text().front() >= u' ';
        // The keys choose the row they are on, selected or not: with no group current (after
        // a delete) the list has a row the keys are on and none selected.
        if ((enter || character) && gruppeBoks->currentItem())
            model.selectGroup(gruppeBoks->currentItem()->text());
        // After the list has handled the key, a change of current row is treated as a click.
        QTimer::singleShot(0, this, [this, before] {
            if (gruppeBoks->currentRow() != before)
                gruppeBoksClick();
        });
        // The list still gets every key, for its own navigation and search.
        return false;
    }
    // Enter in the new-group field creates the group only under the same three-character rule, and
    // the key is then consumed.
    if (enter && watched == gEdit && gEdit->text().size() > 2) {
        NyGruppe();
        return true;
    }
    return false;
}

void GroupsTab::showGroupLists() {
    fill(gruppeBoks, model.gruppeliste());
    showCurrentGroup();
}

void GroupsTab::showCurrentGroup() {
    const QString& navn = model.gruppenavn();
    valgtGruppeEdit->setText(navn);
    // The highlighted group is the current one.
    const qsizetype row = store::groupIndex(model.gruppeliste(), navn);
    // Otherwise the selection is cleared but the current row stays, which is the case eventFilter
    // handles.
    if (model.hasGroup() && row >= 0 && row < gruppeBoks->count())
        gruppeBoks->setCurrentRow(int(row));
    else
        gruppeBoks->clearSelection();
}

void GroupsTab::showMode() {
    // The blocker keeps this model-driven update from emitting toggled, which would call
    // switchMode again.
    const QSignalBlocker quiet(funkCheck);
    funkCheck->setChecked(model.funkNo() == 1);
}

void GroupsTab::gruppeBoksClick() {
    QListWidgetItem* item = gruppeBoks->currentItem();
    // After a delete the current item may be unselected, and then nothing is chosen.
    if (!item || !item->isSelected())
        return;
    model.selectGroup(item->text());
}

void GroupsTab::funkCheckClick() {
    // A ticked box means mode 1, programs; an unticked box means mode 0, web addresses.
    showFileError(model.switchMode(funkCheck->isChecked() ? 1 : 0));
}

void GroupsTab::loadDesign() {
    QStringList names = StyleManager::styleNames();
    // The names are sorted without regard to case.
    names.sort(Qt::CaseInsensitive);
    designBox->clear();
    designBox->addItems(names);
    // A fixed-string match ignores case.
    designBox->setCurrentIndex(designBox->findText(settings.designname(), Qt::MatchFixedString));
}

void GroupsTab::designBoxChange() {
    // Index -1 means nothing is chosen, so nothing is sent.
    if (designBox->currentIndex() < 0)
        return;
    const QString name = designBox->currentText();
    // A design is sent only when it differs from the current one by sameTextAZ.
    if (!sameTextAZ(name, settings.designname()))
        emit designChosen(name);
}

namespace {
// Builds the question in three forms, for zero, one and several elements. For example, 4 elements
// give " med 4 elementer" and "dens elementer".
QString takeBackQuestion(const QString& navn, int elements) {
    const QString start =
        QStringLiteral("Gruppen \"%1\" er slettet fra listen, men dens mappe findes stadig")
            .arg(navn);
    if (elements == 0)
        return start + QStringLiteral(", uden elementer.\rSkal gruppen tages med i listen igen?");
    if (elements == 1)
        return start +
               QStringLiteral(
                   " med 1 element.\rSkal gruppen og dens element tages med i listen igen?");
    return start +
           QStringLiteral(
               " med %1 elementer.\rSkal gruppen og dens elementer tages med i listen igen?")
               .arg(elements);
}
} // namespace

void GroupsTab::NyGruppe() {
    const QString navn = gEdit->text();
    const store::Result result = model.NyGruppe(navn);
    switch (result.kind) {
    case store::Result::UnusableName:
        context.infform->inform(unusableFolderName);
        return;
    case store::Result::Exists:
        // A deleted group's folder stays, with its elements, and would block its name for
        // good: the user may take it back instead.
        if (const auto unlisted = model.unlistedGroup(navn);
            unlisted && context.spform->ask(takeBackQuestion(unlisted->navn, unlisted->elements))) {
            // The field is cleared only when taking the group back reported no file error.
            if (!showFileError(model.takeBackGroup(unlisted->navn)))
                gEdit->clear();
            return;
        }
        context.infform->inform(QStringLiteral(
            "Der findes allerede en gruppe med angivne navn!\rKald gruppen noget andet."));
        return;
    // For any other kind, a reported file error keeps the typed name; otherwise the field is
    // cleared.
    default:
        if (showFileError(result))
            return;
    }
    gEdit->clear();
}

void GroupsTab::SletGruppe() {
    // The question names the current group.
    const QString question =
        QStringLiteral("Skal programgruppen ") + model.gruppenavn() + QStringLiteral(" slettes?");
    if (context.spform->ask(question))
        showFileError(model.deleteGruppefil());
}

void GroupsTab::redigerCheckClick() {
    // Called from the toggled signal and directly after a save.
    valgtGruppeEdit->setReadOnly(!redigerCheck->isChecked());
    // While the name may be edited, Tab reaches it as well as a click.
    valgtGruppeEdit->setFocusPolicy(redigerCheck->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void GroupsTab::RedigerGruppe() {
    const QString nytNavn = valgtGruppeEdit->text();
    const store::Result result = model.RedigerGruppe(nytNavn);
    switch (result.kind) {
    case store::Result::Done:
        // The field and the highlight are redrawn from the model's new name, which is the one sent
        // on.
        showCurrentGroup();
        emit groupRenamed(model.gruppenavn());
        return;
    case store::Result::UnusableName:
        context.infform->inform(unusableFolderName);
        return;
    case store::Result::Exists:
        context.infform->inform(
            QStringLiteral("Gruppen ") + nytNavn +
            QStringLiteral(" eksisterer allerede.\rDet nye gruppenavn skal være "
                           "unikt."));
        return;
    case store::Result::RenameRefused:
        // The folder keeps its old name, and so do the list, its file and the selected group.
        context.infform->inform(QStringLiteral("En mappe kunne ikke omdøbes af ukendte årsager."));
        return;
    default:
        showFileError(result);
        return;
    }
}

void GroupsTab::sorterKnapClick() {
    // Sorts under the default locale's collation.
    showFileError(model.sortGroups(QLocale()));
}
