/*
 * Builds and runs the program's main window: a top strip with an address field, a name field and
 * picture buttons, the table of the current group's elements, and the list of group names. The
 * constructor lays out the controls first, then the actions, which borrow shortcuts from the
 * fields and drive the buttons. It then connects to the model's signals so the widgets redraw
 * whenever the model changes, and reads the saved options; the group file itself is loaded only
 * when the window is first shown. Clicks and keys on the lists and buttons reach action handlers,
 * which ask the model to change group, change mode or record a visit, and hand web addresses or
 * programs to the shell service. Closing the window writes the options back and ends the
 * application.
 */
#include "ui/main/main.h"

#include "platform/browserprofiles.h"
#include "platform/textcompare.h"
#include "platform/toolkit/filedialog.h"
#include "platform/toolkit/listchoice.h"
#include "platform/toolkit/messagebox.h"
#include "platform/toolkit/progresswindow.h"
#include "platform/toolkit/stylemanager.h"
#include "platform/toolkit/updateaction.h"
#include "platform/urlcheck.h"
#include "settings/options.h"
#include "settings/programsettings.h"
#include "settings/userfolders.h"
#include "store/bookmarks.h"
#include "store/elementlistmodel.h"
#include "store/entrycheck.h"
#include "store/groups.h"
#include "store/model.h"
#include "store/profilebookmarks.h"
#include "ui/dialogs/infUnit.h"
#include "ui/dialogs/report.h"
#include "ui/dialogs/spmUnit.h"
#include "ui/widgets/dropentry.h"
#include "ui/widgets/groupdelegate.h"
#include "ui/widgets/pictures.h"
#include "ui/widgets/place.h"
#include "ui/widgets/screenfit.h"
#include "ui/windowcontext.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The heading shown over the element table while no group is current; showCurrentGroup puts it
// back whenever the model has none.
const QString noGroupCaption = QStringLiteral("Valgt gruppe");

// The label has no parent here; it gets one when the caller adds it to a layout.
QLabel* boldCentred(const QString& text) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// All three small buttons and Button2 share the 23-pixel height, so with the strip's 2-pixel top
// and bottom margins they fill the 27-pixel top strip exactly.
QToolButton* smallButton(const char* name, int width) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(width, 23);
    b->setAutoRaise(false);
    return b;
}
} // namespace

// The order below matters: buildActions needs the fields and buttons that buildControls makes, and
// the connections below touch webEdit1, webEdit2, infoBar and gruppenavnLabel.
Tmainform::Tmainform(WindowContext& context_)
    : context(context_), settings(context_.settings), model(context_.model),
      bookmarkTransfer(context_, this) {
    // With CustomizeWindowHint only the listed decorations appear: a title, the system menu,
    // minimise and close, but no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(tahoma(8));
    // 595 by 380 is both the minimum and the starting size, so the window opens at its smallest.
    setFittingMinimumSize(this, QSize(595, 380));
    // This position and size hold only until hentOpt applies the saved place.
    move(120, 120);
    resize(595, 380);
    buildControls();
    buildActions();

    // The lists, headings and fields follow the model.
    connect(&model, &store::Model::groupListsChanged, this, &Tmainform::showGroupLists);
    connect(&model, &store::Model::currentGroupChanged, this, &Tmainform::showCurrentGroup);
    // A newly loaded group starts with empty fields, so actionIL, which needs both fields filled,
    // stays disabled until the user types or drops a new entry.
    connect(&model, &store::Model::groupLoaded, this, [this] {
        webEdit1->clear();
        webEdit2->clear();
    });
    connect(&model, &store::Model::modeChanged, this, &Tmainform::showMode);
    // What the model did on its own, such as merging a sync engine's conflict copy.
    connect(&model, &store::Model::notice, infoBar, [this](const QString& text) {
        infoBar->showMessage(text);
    });
    // A shelved current group leaves the heading empty.
    connect(&model, &store::Model::groupShelved, gruppenavnLabel, &QLabel::clear);

    // Creating the main window: folders, options, the content mode's group lists.
    opstart = true;
    // Folder errors are reported before the options path inside the options folder is formed and
    // read.
    makeOptdir();
    optFilnavn = mainOptionsPath(settings.optdir());
    hentOpt();
    // setMappe runs after restore has given the model the saved group names and mode; a file error
    // it reports is shown at once.
    showFileError(model.setMappe());
}

void Tmainform::buildControls() {
    // The frame first: a widget moved into a window under a style sheet is polished anew, with
    // all its children.
    auto* central = new QWidget;
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(3, 3, 3, 0);
    outer->setSpacing(0);

    auto* topBar = new QWidget;
    topBar->setFixedHeight(27);
    auto* top = new QHBoxLayout(topBar);
    top->setContentsMargins(0, 2, 0, 2);
    top->setSpacing(3);
    // A split button: a click on its main part triggers actionAW (connected in buildActions), and
    // its arrow opens popupMenu.
    Button2 = smallButton("Button2", 36);
    Button2->setPopupMode(QToolButton::MenuButtonPopup);
    Button2->setIcon(pictures::icon(pictures::Admin));
    Label1 = new QLabel(QStringLiteral("&Url"));
    Label1->setObjectName(QStringLiteral("Label1"));
    webEdit1 = new QLineEdit;
    webEdit1->setObjectName(QStringLiteral("webEdit1"));
    // The ampersand in "&Url" together with the buddy lets Alt+U move the focus to webEdit1;
    // "&Navn" and webEdit2 work the same way with Alt+N.
    Label1->setBuddy(webEdit1);
    Button3 = smallButton("Button3", 22);
    insertKnap = smallButton("insertKnap", 22);
    Label3 = new QLabel(QStringLiteral("&Navn"));
    Label3->setObjectName(QStringLiteral("Label3"));
    webEdit2 = new QLineEdit;
    webEdit2->setObjectName(QStringLiteral("webEdit2"));
    webEdit2->setFixedWidth(160);
    Label3->setBuddy(webEdit2);
    Button1 = smallButton("Button1", 22);
    for (QWidget* w : std::initializer_list<QWidget*>{Button2, Label1, webEdit1, Button3,
                                                      insertKnap, Label3, webEdit2, Button1})
        top->addWidget(w);
    // Only webEdit1 takes the extra width when the window grows; the name field stays 160 pixels
    // wide.
    top->setStretchFactor(webEdit1, 1);
    outer->addWidget(topBar);

    auto* body = new QHBoxLayout;
    // With the window's own 3-pixel margin the left list starts 12 pixels in.
    body->setContentsMargins(9, 0, 0, 6);
    body->setSpacing(0);

    auto* left = new QWidget;
    // The 9-pixel left margin, this 358-pixel panel, the 9-pixel gap and the 188-pixel right panel
    // need 564 pixels, plus the window's 3 and 3, which makes 570 of the 595-pixel minimum width.
    left->setFixedWidth(358);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);
    gruppenavnLabel = boldCentred(noGroupCaption);
    gruppenavnLabel->setObjectName(QStringLiteral("gruppenavnLabel"));
    Listen = new QTableView;
    Listen->setObjectName(QStringLiteral("Listen"));
    // These captions hold until the first modeChanged; showMode then replaces the name column's
    // caption according to the mode.
    model.elements()->setCaptions({QStringLiteral("Dato"), QStringLiteral("Klokken"),
                                   QStringLiteral("Besøg"), QStringLiteral("Hjemmeside")});
    Listen->setModel(model.elements());
    // A link dragged from a browser (or a program from a file manager) is entered here.
    Listen->viewport()->setAcceptDrops(true);
    Listen->verticalHeader()->hide();
    Listen->verticalHeader()->setDefaultSectionSize(18);
    // The table is shown unsorted and straight on model.elements(), so a view row is used directly
    // as an index into model.Web() throughout this window.
    Listen->horizontalHeader()->setSectionsClickable(false);
    Listen->horizontalHeader()->setHighlightSections(false);
    Listen->horizontalHeader()->setStretchLastSection(true);
    Listen->setColumnWidth(0, 72);
    Listen->setColumnWidth(1, 48);
    Listen->setColumnWidth(2, 48);
    Listen->setShowGrid(true);
    Listen->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listen->setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing is edited in the table itself; elements change only through the fields and the
    // actions.
    Listen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listen->setWordWrap(false);
    // Tab leaves the list, as in every other list, instead of stepping from cell to cell.
    Listen->setTabKeyNavigation(false);
    Listen->setItemDelegate(new ActiveSelectionDelegate(Listen));
    Listen->setStatusTip(
        QStringLiteral("Vælg element og dobbeltklik eller tryk [Enter] eller [Mellemrum] for Go"));
    Listen->setAccessibleName(QStringLiteral("Elementer"));
    // A mouse click copies the row's address into the field; keys reach the same handler through
    // the connection below.
    connect(Listen, &QTableView::clicked, this, &Tmainform::ListenClick);
    // A row chosen with the keys is chosen as a clicked one is: the address field follows it.
    connect(Listen->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The focus check keeps selections made from code, such as selectRow in
                // visitElement, from overwriting the field; visitElement calls ListenClick itself.
                if (current.isValid() && Listen->hasFocus())
                    ListenClick();
            });
    leftLayout->addWidget(gruppenavnLabel);
    leftLayout->addWidget(Listen);
    body->addWidget(left);
    body->addSpacing(9);

    auto* right = new QWidget;
    right->setFixedWidth(188);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);
    Label2 = boldCentred(QStringLiteral("&Gruppenavne"));
    Label2->setObjectName(QStringLiteral("Label2"));
    gruppeBoksen = new QListWidget;
    gruppeBoksen->setObjectName(QStringLiteral("gruppeBoksen"));
    gruppeBoksen->setSelectionMode(QAbstractItemView::SingleSelection);
    GroupItemDelegate::install(gruppeBoksen);
    gruppeBoksen->setStatusTip(
        QStringLiteral("Vælg relevante gruppe og tryk [Enter] eller [Mellemrum] for at aktivere"));
    gruppeBoksen->setAccessibleName(QStringLiteral("Gruppenavne"));
    Label2->setBuddy(gruppeBoksen);
    rightLayout->addWidget(Label2);
    rightLayout->addWidget(gruppeBoksen);
    body->addWidget(right);
    // Widening the window widens only this strip; both lists keep their widths.
    body->addStretch(1);
    outer->addLayout(body, 1);

    // The hints of the lists, buttons and actions appear in this bar.
    infoBar = new QStatusBar;
    infoBar->setObjectName(QStringLiteral("infoBar"));
    infoBar->setFixedHeight(19);
    infoBar->setSizeGripEnabled(false);
    setStatusBar(infoBar);

    // Double-clicks, Enter and Space on both lists go to the window's own handlers.
    for (QAbstractItemView* list :
         {static_cast<QAbstractItemView*>(Listen), static_cast<QAbstractItemView*>(gruppeBoksen)}) {
        // Both are needed: key presses go to the view itself, while mouse events arrive at its
        // viewport.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
}

void Tmainform::buildActions() {
    // Each action is added to the window so its shortcut works wherever the focus is inside it;
    // the rule decides when it is enabled, and the handler is what runs on trigger.
    auto make = [this](const char* name, const QString& caption, const QString& hint,
                       UpdateAction::Rule rule, UpdateAction::Handler handler) {
        auto* action = new UpdateAction(this, caption, hint, std::move(rule), std::move(handler));
        action->setObjectName(QString::fromLatin1(name));
        addAction(action);
        return action;
    };
    // Enabled only with a row selected and a non-empty address field; Ctrl+G and F9 both trigger
    // it.
    webUrl = make(
        "webUrl", QString(), QStringLiteral("Besøg valgte url: Ctrl+G"),
        [this] { return selectedRow() >= 0 && !webEdit1->text().isEmpty(); },
        [this] { webUrlExecute(); });
    webUrl->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::Key_F9)});
    webUrl->setIcon(pictures::icon(pictures::Visit));
    actionAW = make("actionAW", QStringLiteral("Administrer grupper og elementer"),
                    QStringLiteral("Administrer webadresser: Ctrl+A"), nullptr,
                    [this] { actionAWExecute(); });
    actionAW->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // Ctrl+A opens the administration window from the two fields too, not select-all.
    actionAW->takeShortcutsFrom(webEdit1);
    actionAW->takeShortcutsFrom(webEdit2);
    actionAW->setIcon(pictures::icon(pictures::Admin));
    // Enabled only when both fields hold text and a group is current, because the entry is
    // inserted into that group.
    actionIL = make(
        "actionIL", QString(), QStringLiteral("Indsæt indførte i aktuelle liste: Ctrl+I"),
        [this] {
            return !webEdit1->text().isEmpty() && !webEdit2->text().isEmpty() && model.hasGroup();
        },
        [this] { actionILExecute(); });
    actionIL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    actionIL->setIcon(pictures::icon(pictures::Insert));
    // The mode switch is reached only from the menu or Ctrl+S.
    actionSI = make("actionSI", QStringLiteral("Skift indhold"),
                    QStringLiteral("Skift mellem webadresser og programmer: Ctrl+S"), nullptr,
                    [this] { actionSIExecute(); });
    actionSI->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actionSI->setIcon(pictures::icon(pictures::Switch));
    actionInfo = make("actionInfo", QStringLiteral("Information"),
                      QStringLiteral("Information: F1"), nullptr, [this] { actionInfoExecute(); });
    actionInfo->setShortcut(QKeySequence(Qt::Key_F1));
    actionInfo->setIcon(pictures::icon(pictures::Help));
    webBrowser = make(
        "webBrowser", QString(),
        QStringLiteral(
            "Åben browser eller Stifinder for at indføre en url eller et program: Ctrl+B"),
        [this] { return model.hasGroup(); }, [this] { webBrowserExecute(); });
    webBrowser->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    webBrowser->setIcon(pictures::icon(pictures::LookUp));
    // Bookmarks are web addresses: both are offered while the web addresses are shown.
    aImportBookmarks = make(
        "aImportBookmarks", QStringLiteral("Importér bogmærker..."),
        QStringLiteral("Indfør bogmærker fra en browsers bogmærkefil som grupper af webadresser"),
        [this] { return model.funkNo() == 0; }, [this] { bookmarkTransfer.importFile(); });
    aImportBookmarks->setIcon(pictures::icon(pictures::Import));
    aImportProfile = make(
        "aImportProfile", QStringLiteral("Importér fra browser..."),
        QStringLiteral("Indfør bogmærker fra en browsers egen profil som grupper af webadresser"),
        [this] { return model.funkNo() == 0; }, [this] { bookmarkTransfer.importProfile(); });
    aImportProfile->setIcon(pictures::icon(pictures::Import));
    aExportBookmarks = make(
        "aExportBookmarks", QStringLiteral("Eksportér bogmærker..."),
        QStringLiteral("Gem aktuelle gruppe eller alle grupper som bogmærkefil til en browser"),
        [this] { return model.funkNo() == 0 && !model.gruppeliste().isEmpty(); },
        [this] { bookmarkTransfer.exportGroups(); });
    aExportBookmarks->setIcon(pictures::icon(pictures::Export));

    // The menu holds administration, mode switch, information, the three bookmark actions and,
    // last, aFind, separated into groups.
    popupMenu = new QMenu(this);
    popupMenu->setObjectName(QStringLiteral("popupMenu"));
    popupMenu->addAction(actionAW);
    popupMenu->addSeparator();
    popupMenu->addAction(actionSI);
    popupMenu->addSeparator();
    popupMenu->addAction(actionInfo);
    popupMenu->addSeparator();
    popupMenu->addAction(aImportBookmarks);
    popupMenu->addAction(aImportProfile);
    popupMenu->addAction(aExportBookmarks);
    Button2->setMenu(popupMenu);
    // The button's hint and accessible name are those of actionAW, the action its click triggers.
    Button2->setStatusTip(actionAW->statusTip());
    Button2->setAccessibleName(actionAW->statusTip());
    connect(Button2, &QToolButton::clicked, actionAW, &QAction::trigger);
    // The menu opens by keys too, as a menu button's does: the menu key, Shift+F10, Alt+Down.
    Button2->installEventFilter(this);

    // With a default action each button mirrors its action's icon, hint and enabled state, so a
    // rule that disables an action greys its button too.
    for (auto [button, action] :
         {std::pair{Button3, webUrl}, {insertKnap, webBrowser}, {Button1, actionIL}}) {
        button->setDefaultAction(action);
        // A button showing only a picture is named by what it does.
        button->setAccessibleName(action->statusTip());
    }

    // Finding any element of any group: the last item of the menu.
    aFind = make("aFind", QStringLiteral("Find element..."),
                 QStringLiteral("Find et element i alle grupper ved at skrive: Ctrl+F"), nullptr,
                 [this] { emit findRequested(); });
    aFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    aFind->setIcon(pictures::icon(pictures::Find));
    popupMenu->addSeparator();
    popupMenu->addAction(aFind);
}

void Tmainform::makeOptdir() {
    // The title carries the user name; each folder error gets a message box of its own.
    setWindowTitle(QStringLiteral("Lenkaro: ") + settings.brugernavn());
    for (const QString& error : settings.folders().errors)
        MessageBox::show(QStringLiteral("Lenkaro"), error);
}

void Tmainform::hentOpt() {
    // Without a saved design name the current style stays as it is.
    const MainOptions o = readMainOptions(optFilnavn, settings.baseDir());
    if (o.designname)
        setDesign(*o.designname);
    applyPlace(this, o.place);
    model.restore(o.gruppenavn, o.gruppenavn0, o.gruppenavn1, o.funkNo);
}

void Tmainform::setDesign(const QString& name) {
    // Kept in the settings as well, so gemOpt writes the chosen design back.
    settings.setDesignname(name);
    StyleManager::setStyle(name);
}

void Tmainform::gemOpt() {
    // The place is measured from the outer frame and stored as top, left, width and height, in the
    // order MainOptionValues takes them.
    const QRect place = outerPlace(this);
    const MainOptionValues values{settings.designname(), place.y(),           place.x(),
                                  place.width(),         place.height(),      model.gruppenavn(),
                                  model.gruppenavn0(),   model.gruppenavn1(), model.funkNo()};
    QString error;
    if (!writeMainOptions(optFilnavn, values, &error))
        MessageBox::fileError(QStringLiteral("Kan ikke oprette filen"), optFilnavn, error);
    // The administration window's options are saved even when ours could not be.
    emit optionsSaved();
}

void Tmainform::showGroupLists() {
    // Clearing the list drops its selection, so the current group is marked again afterwards.
    gruppeBoksen->clear();
    gruppeBoksen->addItems(model.gruppeliste());
    showCurrentGroup();
}

void Tmainform::showCurrentGroup() {
    gruppenavnLabel->setText(model.hasGroup() ? model.gruppenavn() : noGroupCaption);
    // The highlighted group is the current one.
    const qsizetype row = store::groupIndex(model.gruppeliste(), model.gruppenavn());
    // The bounds check covers a name missing from the list (groupIndex gives -1) and a list that
    // is out of step with the model; in both cases nothing is highlighted.
    if (model.hasGroup() && row >= 0 && row < gruppeBoksen->count())
        gruppeBoksen->setCurrentRow(int(row));
    else
        gruppeBoksen->clearSelection();
}

void Tmainform::showMode() {
    // The current captions are read back from the model so that only the name column changes:
    // "Program" in mode 1, "Webside" in any other mode.
    QStringList captions;
    for (int c = 0; c < store::ElementListModel::ColumnCount; ++c)
        captions << model.elements()->headerData(c, Qt::Horizontal).toString();
    captions[store::ElementListModel::NavnColumn] =
        model.funkNo() == 1 ? QStringLiteral("Program") : QStringLiteral("Webside");
    model.elements()->setCaptions(captions);
}

int Tmainform::selectedRow() const {
    // With single selection at most one row is selected; none gives -1.
    const QModelIndexList rows = Listen->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool Tmainform::event(QEvent* event) {
    // Becoming the active window, this window's status bar takes over the hints afresh.
    if (event->type() == QEvent::WindowActivate)
        infoBar->clearMessage();
    return QMainWindow::event(event);
}

namespace {
// The keys that open a focused control's menu.
bool opensMenu(const QEvent* event) {
    // A context-menu event is taken only when the keyboard caused it; one from the mouse is left
    // alone.
    if (event->type() == QEvent::ContextMenu)
        return static_cast<const QContextMenuEvent*>(event)->reason() ==
               QContextMenuEvent::Keyboard;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad flag is dropped, so Alt+Down on the numeric keypad counts as Alt+Down.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) ||
           (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}
} // namespace

bool Tmainform::eventFilter(QObject* watched, QEvent* event) {
    // Every drag event on the table is consumed except DragLeave, which still goes on to the view.
    if (watched == Listen->viewport() && DragReader::isDragEvent(event)) {
        const std::optional<DroppedEntry> entry = drags.handle(event, model.funkNo());
        if (entry) {
            // Handled once the drag has ended, so the source is not kept waiting by a question.
            QTimer::singleShot(0, this, [this, e = *entry] { enterDropped(e.adresse, e.navn); });
        }
        return event->type() != QEvent::DragLeave;
    }
    if (watched == Button2 && opensMenu(event)) {
        Button2->showMenu();
        return true;
    }
    const bool listen = watched == Listen || watched == Listen->viewport();
    const bool groups = watched == gruppeBoksen || watched == gruppeBoksen->viewport();
    // Returning false lets the list handle the double-click first, so the zero-delay timer acts on
    // the row it has just selected.
    if (event->type() == QEvent::MouseButtonDblClick && (listen || groups)) {
        // Let the list select the row under the mouse first, then act on the selection.
        QTimer::singleShot(0, this,
                           listen ? &Tmainform::ListenDblClick : &Tmainform::gruppeBoksenDblClick);
        return false;
    }
    // Only the views get key presses, since the viewports never take the focus.
    if (event->type() == QEvent::KeyPress && (watched == Listen || watched == gruppeBoksen)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (listen)
                ListenKeyPress(key);
            else
                gruppeBoksenKeyPress(key);
            // The key is consumed, so the list does not also act on Enter or Space itself.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tmainform::ListenClick() {
    const int row = selectedRow();
    // Only in web mode does a chosen row fill the address field; in program mode the field keeps
    // what was typed.
    if (model.funkNo() == 0 && row >= 0)
        webEdit1->setText(model.Web()[row].Url);
}

void Tmainform::ListenDblClick() {
    if (selectedRow() < 0)
        return;
    // Web mode opens the address through webUrl; program mode starts the program.
    if (model.funkNo() == 0)
        webUrl->execute();
    else
        runProgrammer();
}

void Tmainform::ListenKeyPress(int key) {
    // Return, Enter and Space all act as a double-click on the selected row.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        ListenDblClick();
}

void Tmainform::gruppeBoksenDblClick() {
    QListWidgetItem* item = gruppeBoksen->currentItem();
    // A double-click acts only on a selected row; the keys, below, act on the current row even
    // when it is not selected.
    if (!item || !item->isSelected())
        return;
    // Both group lists mark the chosen group when the model has made it current.
    model.selectGroup(item->text());
}

void Tmainform::gruppeBoksenKeyPress(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return;
    // The keys choose the row they are on, selected or not: with no group current (after a
    // delete) the list has a row the keys are on and none selected.
    if (const QListWidgetItem* item = gruppeBoksen->currentItem())
        model.selectGroup(item->text());
}

void Tmainform::actionAWExecute() {
    emit adminRequested();
}

void Tmainform::actionSIExecute() {
    // Mode 1 goes to 0, and any other mode to 1; the model reports any file error, which is shown.
    showFileError(model.switchMode(model.funkNo() == 1 ? 0 : 1));
}

void Tmainform::actionInfoExecute() {
    Information(QStringLiteral("Lenkaro"));
}

void Tmainform::Information(const QString& S) {
    // The caption is passed on with the help request.
    emit helpRequested(S);
}

void Tmainform::visitElement(const QString& gruppe, const QString& sourceFile) {
    // Loaded anew from its folder, so the element is visited as it is on disk now.
    model.selectGroup(gruppe);
    // The row is looked up by the element's file path, because after the reload a row number from
    // before need not point to the same element; the first match is taken.
    int row = -1;
    for (int i = 0; i < model.Web().size(); ++i) {
        if (model.Web()[i].file.path == sourceFile) {
            row = i;
            break;
        }
    }
    if (row < 0) {
        context.infform->inform(QStringLiteral("Elementet findes ikke længere i gruppen."));
        return;
    }
    Listen->selectRow(row);
    Listen->scrollTo(model.elements()->index(row, 0));
    // The two clicks of a double-click on the row.
    ListenClick();
    ListenDblClick();
}

void Tmainform::enterDropped(const QString& adresse, const QString& navn) {
    // The same entry routine serves the dialogs, and the form tag says which window the entry
    // comes from; dropped entries are also handled here.
    enterDroppedElement(context, EntryForm::MainWindow, webEdit1, webEdit2, adresse, navn);
}

void Tmainform::actionILExecute() {
    enterTypedElement(context, EntryForm::MainWindow, webEdit1, webEdit2);
}

void Tmainform::webBrowserExecute() {
    // In web mode the browser is started; in program mode a chosen file's path goes into the
    // address field, and a cancelled choice (empty path) leaves the field as it was.
    if (model.funkNo() == 0) {
        startChosenBrowser();
        return;
    }
    const QString file = chooseProgram(this);
    if (!file.isEmpty())
        webEdit1->setText(file);
}

void Tmainform::startChosenBrowser() {
    // Started without an address: the user finds the page and copies its address.
    const BrowserCommand browser = context.services.browsers.find(settings.browserValg());
    // If no browser is found for the saved choice, nothing is started and nothing is shown.
    if (!browser.isEmpty())
        runFilname(browser.program, browser.parameters());
}

bool Tmainform::recordVisit(int row) {
    // The date is taken first, then the time.
    const QString date = context.services.clock->dateText();
    const QString time = context.services.clock->timeText();
    // True only when the model stored the visit without a file error; the caller opens nothing
    // otherwise.
    return !showFileError(model.recordVisit(row, date, time));
}

bool Tmainform::webUrlBeforeBrowse() {
    // The checks run in order: the web mode, a selected row, a valid address, and an address that
    // is not a program. Only then is the visit recorded, and the first failure stops the rest.
    const int row = selectedRow();
    if (model.funkNo() != 0)
        return false;
    if (row < 0) {
        context.infform->inform(QStringLiteral("Der mangler en webadresse!"));
        return false;
    }
    if (!context.services.urlCheck->IsValidURL(model.Web()[row].Url)) {
        context.infform->inform(QStringLiteral("Der mangler en gyldig webadresse!"));
        return false;
    }
    // A web address is opened as a browser opens a link, and a browser never runs a file. The
    // shell refuses such a file as well; here the user is told why nothing happens.
    if (addressTarget(model.Web()[row].Url) == AddressTarget::Program) {
        context.infform->inform(QStringLiteral(
            "Adressen peger på et program. Programmer startes ikke fra en webadresse."));
        return false;
    }
    return recordVisit(row);
}

void Tmainform::webUrlExecute() {
    // Nothing is opened unless every check has passed and the visit has been recorded.
    if (!webUrlBeforeBrowse())
        return;
    // Whether the browser opens is not looked at.
    context.services.shell->execute(QString(), model.Web()[model.WebNo()].Url, QString(), QString(),
                                    Shell::ShowNormal);
}

void Tmainform::runProgrammer() {
    if (model.funkNo() != 1)
        return;
    const int row = selectedRow();
    if (row < 0) {
        context.infform->inform(QStringLiteral("Vælg et item!"));
        return;
    }
    const QString program = model.Web()[row].Url;
    // A missing path or a folder is refused before any visit is recorded.
    if (!QFileInfo(program).isFile()) {
        context.infform->inform(QStringLiteral("Programmet blev ikke fundet."));
        return;
    }
    // The visit is recorded before the shell is asked, so a refused start still counts.
    if (!recordVisit(row))
        return;
    runFilname(program);
}

void Tmainform::runFilname(const QString& aFilename, const QString& parameters) {
    // The program is opened with the "open" verb and any parameters, such as a browser's; results
    // of 32 or less go to ErrorInfo.
    const int result = context.services.shell->execute(QStringLiteral("open"), aFilename,
                                                       parameters, QString(), Shell::ShowNormal);
    if (result <= 32)
        ErrorInfo(result);
}

void Tmainform::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The group file is loaded once, when the window is first on screen; later show events, such
    // as a restore after minimising, do not load it again.
    if (opstart) {
        opstart = false;
        model.loadGruppefil();
    }
}

void Tmainform::closeEvent(QCloseEvent* event) {
    // The options are saved first; quit then ends the event loop even while other top-level
    // windows are still open.
    gemOpt();
    event->accept();
    QCoreApplication::quit();
}
