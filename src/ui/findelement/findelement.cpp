/*
 * Provides a window that searches the elements of all groups by text and opens the chosen one.
 * FoundElements is a table model over an ElementIndex: it stores each hit as a group and entry
 * position in the index and resolves it again on each read. It resets when the search text, its
 * shown state or the index changes. Tfindelementform owns the search field, the table and the
 * buttons, passes typing to FoundElements, keeps the selection across resets by source file, and
 * emits visitRequested or helpRequested for others to act on. The index is opened when the window
 * shows, and again after reactivation or a mode change; the window's place is read at construction
 * and written on close.
 */
#include "ui/findelement/findelement.h"

#include "platform/toolkit/messagebox.h"
#include "platform/toolkit/updateaction.h"
#include "settings/findoptions.h"
#include "store/model.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/groupdelegate.h"
#include "ui/widgets/pictures.h"
#include "ui/widgets/place.h"
#include "ui/widgets/screenfit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using store::ElementIndex;

FoundElements::FoundElements(const ElementIndex& index_, QObject* parent)
    : QAbstractTableModel(parent), index(index_) {
    // The rows point into the index: they are let go of before it changes.
    connect(&index, &ElementIndex::aboutToChange, this, [this] {
        // aboutToChange may arrive more than once before changed; the flag pairs beginResetModel
        // with exactly one endResetModel.
        if (!resetting) {
            resetting = true;
            beginResetModel();
        }
    });
    connect(&index, &ElementIndex::changed, this, [this] {
        // The hits are found again even when no reset began, because the index has already
        // changed; while the window is hidden the list stays empty.
        hits = shown ? index.find(text_) : QList<ElementIndex::Hit>{};
        if (resetting) {
            resetting = false;
            endResetModel();
        }
    });
}

void FoundElements::setText(const QString& text) {
    text_ = text;
    refind();
}

void FoundElements::refind() {
    // This is a full reset and not row inserts, because any row may change. The view loses its
    // selection, which the form restores through modelAboutToBeReset and modelReset.
    beginResetModel();
    hits = shown ? index.find(text_) : QList<ElementIndex::Hit>{};
    endResetModel();
}

void FoundElements::setShown(bool shown_) {
    shown = shown_;
    refind();
}

int FoundElements::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(hits.size());
}

int FoundElements::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const ElementIndex::Entry* FoundElements::element(int row, QString* gruppe) const {
    // Out-of-range rows, such as -1 for no selection, return null, and callers rely on this
    // instead of checking selectedRow themselves.
    if (row < 0 || row >= hits.size())
        return nullptr;
    const ElementIndex::Hit& hit = hits[row];
    // A switch of content mode changes the index's groups before anyone is told.
    const QList<ElementIndex::Group>& groups = index.groups();
    // Each hit is checked against the current groups, so a stale hit gives null instead of reading
    // past the end.
    if (hit.group >= groups.size() || hit.entry >= groups[hit.group].entries.size())
        return nullptr;
    // gruppe is optional; callers pass null when only the entry is wanted.
    if (gruppe)
        *gruppe = groups[hit.group].navn;
    return &groups[hit.group].entries[hit.entry];
}

int FoundElements::rowOf(const QString& sourceFile) const {
    for (int row = 0; row < hits.size(); ++row) {
        // This is a linear search on the source file, the key kept across resets, returning the
        // first matching row or -1.
        if (const ElementIndex::Entry* e = element(row); e && e->sourceFile == sourceFile)
            return row;
    }
    return -1;
}

QVariant FoundElements::data(const QModelIndex& cell, int role) const {
    QString gruppe;
    // Each cell resolves its hit again, and a row whose hit no longer resolves shows empty.
    const ElementIndex::Entry* e = cell.isValid() ? element(cell.row(), &gruppe) : nullptr;
    if (!e)
        return {};
    if (role == Qt::DisplayRole) {
        switch (cell.column()) {
        case NavnColumn:
            return e->navn;
        case GruppeColumn:
            return gruppe;
        case DatoColumn:
            return e->dato;
        case VisitsColumn:
            // Visits are shown as plain digits, aligned right by the TextAlignmentRole branch
            // below.
            return QString::number(e->visits);
        }
    }
    // The name cell's tooltip shows the element's web address.
    if (role == Qt::ToolTipRole && cell.column() == NavnColumn)
        return e->url;
    if (role == Qt::TextAlignmentRole && cell.column() == VisitsColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FoundElements::headerData(int section, Qt::Orientation orientation, int role) const {
    // The view hides row headers, so vertical requests get nothing.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case NavnColumn:
            return QStringLiteral("Navn");
        case GruppeColumn:
            return QStringLiteral("Gruppe");
        case DatoColumn:
            return QStringLiteral("Dato");
        case VisitsColumn:
            return QStringLiteral("Besøg");
        }
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == VisitsColumn ? Qt::AlignRight | Qt::AlignVCenter
                                                           : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

namespace {
// The topic sent with helpRequested when F1 is pressed.
const QString helpTopic = QStringLiteral("Find element");
}

Tfindelementform::Tfindelementform(store::Model& model_, ElementIndex& index_,
                                   const QString& optdir, QWidget* mainWindow_, const bool& ending_)
    : QWidget(nullptr, Qt::Window), model(model_), index(index_), mainWindow(mainWindow_),
      ending(ending_), found(new FoundElements(index_, this)) {
    setObjectName(QStringLiteral("Tfindelementform"));
    setWindowTitle(QStringLiteral("Find element"));
    setFont(tahoma(8));
    setFittingMinimumSize(this, QSize(360, 220));
    resize(520, 360);
    buildControls();

    // The other content mode has groups of its own.
    connect(&model, &store::Model::modeChanged, this, [this] {
        // Only a visible window reopens the index now; a hidden one catches up in showEvent.
        if (isVisible()) {
            index.open();
            found->refind();
        }
    });

    optfilnavn = findOptionsPath(optdir);
    // optfilnavn has to be set before hentOpt reads it.
    hentOpt();
}

void Tfindelementform::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 6, 6, 3);
    layout->setSpacing(4);
    outer->addWidget(body, 1);

    auto* top = new QHBoxLayout;
    soegLabel = new QLabel(QStringLiteral("&Søg"));
    soegLabel->setObjectName(QStringLiteral("soegLabel"));
    soegEdit = new QLineEdit;
    soegEdit->setObjectName(QStringLiteral("soegEdit"));
    soegEdit->setPlaceholderText(QStringLiteral("Navn eller adresse"));
    soegEdit->setClearButtonEnabled(true);
    nameClearButton(soegEdit);
    soegEdit->setStatusTip(
        QStringLiteral("Skriv ord fra elementets navn eller adresse; [Pil ned] går til listen"));
    soegLabel->setBuddy(soegEdit);
    top->addWidget(soegLabel);
    top->addWidget(soegEdit, 1);
    layout->addLayout(top);

    resultatListe = new QTableView;
    resultatListe->setObjectName(QStringLiteral("resultatListe"));
    resultatListe->setModel(found);
    resultatListe->verticalHeader()->hide();
    resultatListe->verticalHeader()->setDefaultSectionSize(18);
    QHeaderView* header = resultatListe->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    // Navn takes whatever width the three fixed-width columns leave.
    header->setSectionResizeMode(FoundElements::NavnColumn, QHeaderView::Stretch);
    resultatListe->setColumnWidth(FoundElements::GruppeColumn, 120);
    resultatListe->setColumnWidth(FoundElements::DatoColumn, 72);
    resultatListe->setColumnWidth(FoundElements::VisitsColumn, 48);
    resultatListe->setShowGrid(true);
    resultatListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultatListe->setSelectionMode(QAbstractItemView::SingleSelection);
    resultatListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultatListe->setWordWrap(false);
    // Tab leaves the table for the buttons instead of moving between cells.
    resultatListe->setTabKeyNavigation(false);
    resultatListe->setItemDelegate(new ActiveSelectionDelegate(resultatListe));
    resultatListe->setStatusTip(
        QStringLiteral("Vælg element og dobbeltklik eller tryk [Enter] for at åbne det"));
    resultatListe->setAccessibleName(QStringLiteral("Fundne elementer"));
    layout->addWidget(resultatListe, 1);

    auto* buttons = new QHBoxLayout;
    aabnKnap = new QPushButton;
    aabnKnap->setObjectName(QStringLiteral("aabnKnap"));
    lukKnap = new QPushButton(QStringLiteral("Luk"));
    lukKnap->setObjectName(QStringLiteral("lukKnap"));
    lukKnap->setStatusTip(QStringLiteral("Luk vinduet: Esc"));
    for (QPushButton* b : {aabnKnap, lukKnap}) {
        b->setFixedSize(75, 25);
        b->setAutoDefault(false);
    }
    buttons->addWidget(aabnKnap);
    buttons->addStretch(1);
    buttons->addWidget(lukKnap);
    layout->addLayout(buttons);

    infoBar = new QStatusBar;
    infoBar->setObjectName(QStringLiteral("infoBar"));
    infoBar->setFixedHeight(19);
    infoBar->setSizeGripEnabled(false);
    antalLabel = new QLabel;
    antalLabel->setObjectName(QStringLiteral("antalLabel"));
    antalLabel->setContentsMargins(0, 0, 6, 0);
    infoBar->addPermanentWidget(antalLabel);
    outer->addWidget(infoBar);

    // The rule enables Åbn only while at least one hit is listed; with no selection it opens the
    // first row (see aAabnExecute).
    aAabn = new UpdateAction(
        this, QStringLiteral("Åbn"), QStringLiteral("Åbn valgte element: Enter"),
        [this] { return found->rowCount() > 0; }, [this] { aAabnExecute(); });
    aAabn->setObjectName(QStringLiteral("aAabn"));
    aAabn->drive(aabnKnap);
    connect(lukKnap, &QPushButton::clicked, this, &Tfindelementform::lukKnapClick);

    auto* luk = new QAction(this);
    luk->setObjectName(QStringLiteral("aLuk"));
    // These are window actions, so Escape and F1 fire wherever the focus is inside the window.
    luk->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(luk, &QAction::triggered, this, &Tfindelementform::lukKnapClick);
    addAction(luk);
    auto* info = new QAction(this);
    info->setObjectName(QStringLiteral("aInfo"));
    info->setShortcut(QKeySequence(Qt::Key_F1));
    connect(info, &QAction::triggered, this, [this] { emit helpRequested(helpTopic); });
    addAction(info);

    connect(soegEdit, &QLineEdit::textChanged, this, &Tfindelementform::soegEditChange);
    // The selected element stays selected when the rows are found again (after a visit its
    // count, and so its place, changes).
    auto kept = std::make_shared<QString>();
    connect(found, &QAbstractItemModel::modelAboutToBeReset, this, [this, kept] {
        QString gruppe;
        const ElementIndex::Entry* e = found->element(selectedRow(), &gruppe);
        *kept = e ? e->sourceFile : QString();
    });
    connect(found, &QAbstractItemModel::modelReset, this, [this, kept] {
        // If the element is no longer among the hits, nothing is selected.
        if (const int row = kept->isEmpty() ? -1 : found->rowOf(*kept); row >= 0)
            resultatListe->selectRow(row);
        // The count shown follows each reset.
        showCount();
    });

    // The filters give the field and the table their own Enter and arrow handling. The viewport is
    // filtered separately because mouse double-clicks go to it, not to the table.
    soegEdit->installEventFilter(this);
    resultatListe->installEventFilter(this);
    resultatListe->viewport()->installEventFilter(this);
    setTabOrder(soegEdit, resultatListe);
    setTabOrder(resultatListe, aabnKnap);
    setTabOrder(aabnKnap, lukKnap);
}

void Tfindelementform::hentOpt() {
    // Read as far as it goes: a bad line ends the reading, what came before it stays.
    const WindowPlace place = readFindOptions(optfilnavn);
    // A zero top or left counts as no stored place, so showEvent centres the window on the main
    // window; for example, top 0 with left 200 is treated as unplaced.
    placed = place.top && place.left;
    applyPlace(this, place);
}

bool Tfindelementform::gemOpt() {
    QString error;
    // The frame's place and the outer size, as the other windows keep theirs.
    const QRect outer = outerPlace(this);
    // On failure, error holds the system's reason, which is shown with the file path.
    if (writeFindOptions(optfilnavn, outer.y(), outer.x(), outer.width(), outer.height(), &error))
        return true;
    MessageBox::fileError(QStringLiteral("Kan ikke oprette filen"), optfilnavn, error);
    return false;
}

void Tfindelementform::open() {
    // raise and activateWindow bring an already open window forward, and the selected search text
    // is replaced by the next typing.
    show();
    raise();
    activateWindow();
    soegEdit->setFocus();
    soegEdit->selectAll();
}

void Tfindelementform::soegEditChange() {
    // Each change of the text searches again through a full reset.
    found->setText(soegEdit->text());
}

int Tfindelementform::selectedRow() const {
    const QModelIndexList rows = resultatListe->selectionModel()->selectedRows();
    // With single selection this is the selected row, or -1 when none is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Tfindelementform::aAabnExecute() {
    // With nothing selected, the first row is opened and then selected, so the user sees which
    // one.
    const int row = selectedRow() >= 0 ? selectedRow() : 0;
    QString gruppe;
    const ElementIndex::Entry* e = found->element(row, &gruppe);
    // With no hits, nothing happens.
    if (!e)
        return;
    if (selectedRow() < 0)
        resultatListe->selectRow(row);
    // Copied: the visit changes the index, and with it the rows.
    const QString file = e->sourceFile;
    // The window only asks; whoever receives visitRequested opens the element.
    emit visitRequested(gruppe, file);
}

void Tfindelementform::lukKnapClick() {
    close();
}

void Tfindelementform::showCount() {
    const int n = found->rowCount();
    // An empty or blank search shows no text instead of "Ingen fundet"; for example, "  " counts
    // as empty.
    if (n == 0)
        antalLabel->setText(found->text().trimmed().isEmpty() ? QString()
                                                              : QStringLiteral("Ingen fundet"));
    else if (n == 1)
        antalLabel->setText(QStringLiteral("1 element"));
    else
        antalLabel->setText(QStringLiteral("%1 elementer").arg(n));
}

bool Tfindelementform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == resultatListe->viewport()) {
        // Let the list select the row under the mouse first, then act on the selection.
        QTimer::singleShot(0, this, [this] {
            if (selectedRow() >= 0)
                aAabn->execute();
        });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == soegEdit) {
        // Enter in the field opens the selected row, or the first one if none is selected.
        if (enter) {
            aAabn->execute();
            return true;
        }
        // Down or PageDown with no hits is left to the field.
        if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && found->rowCount() > 0) {
            // Down goes on into the results, at the first one the first time.
            resultatListe->setFocus();
            if (selectedRow() < 0)
                resultatListe->selectRow(0);
            return true;
        }
    } else if (watched == resultatListe) {
        // Enter is consumed even without a selection, so it never reaches the view.
        if (enter) {
            if (selectedRow() >= 0)
                aAabn->execute();
            return true;
        }
        // selectedRow() <= 0 covers both the first row and no selection.
        if (key == Qt::Key_Up && selectedRow() <= 0) {
            // Up from the first result goes back to the field, for more typing.
            soegEdit->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Tfindelementform::event(QEvent* e) {
    // Coming back from another window, where files may have been written (bookmarks imported
    // into groups, an element file edited by hand), the index looks at the disk again.
    if (e->type() == QEvent::WindowDeactivate)
        diskSeen = false;
    // Only the first activation after a deactivation reopens the index. showEvent sets diskSeen
    // itself, so a show followed by its activation reads only once.
    if (e->type() == QEvent::WindowActivate && !diskSeen && isVisible()) {
        diskSeen = true;
        index.open();
    }
    // hintsToStatusBar is tried first; when it takes the event, QWidget::event is not called.
    return hintsToStatusBar(e, infoBar) || QWidget::event(e);
}

void Tfindelementform::showEvent(QShowEvent* e) {
    if (!shownBefore) {
        shownBefore = true;
        // Loaded when first needed, not at program start.
        aAabn->setIcon(pictures::icon(pictures::Visit));
        // Without a place of its own, the window comes up over the middle of the main window.
        if (!placed && mainWindow) {
            const QRect main = mainWindow->frameGeometry();
            // For example, a main window centred at (640, 400) and this window at 520×360 put its
            // top-left at (380, 220).
            move(main.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QWidget::showEvent(e);
    // Read once; at each later opening only what changed on disk is read again.
    const bool first = !index.isOpen();
    if (first)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    index.open();
    diskSeen = true;
    // Showing turns the hits on; hideEvent turns them off again and empties the table.
    found->setShown(true);
    if (first)
        QApplication::restoreOverrideCursor();
}

void Tfindelementform::hideEvent(QHideEvent* e) {
    // A hidden window keeps no hits, so index changes while it is hidden start no search.
    found->setShown(false);
    QWidget::hideEvent(e);
}

void Tfindelementform::closeEvent(QCloseEvent* e) {
    // When the program is ending, the window closes without writing its place.
    if (ending) {
        e->accept();
        return;
    }
    // When the place cannot be written the window stays open, so it is not lost unseen.
    if (gemOpt())
        e->accept();
    else
        e->ignore();
}
