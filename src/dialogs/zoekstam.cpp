/*
 * Builds a search dialog around one read-only data set that the grid, the navigator and the filter
 * share, so moving or narrowing in one place shows in the others. The constructor picks the data
 * set and opens it; derived classes then add edits through ZoekEditToevoegen, whose changes call
 * their PasFilterToe, which passes a filter to ZetFilter. Choosing a row sends its key to
 * Teruggeven, and the outcome is left in Geselecteerd before the data set and the dialog close.
 */
#include "dialogs/zoekstam.h"

#include "data/hoofddm.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

TZoekenStamForm::TZoekenStamForm(const rix::dialogs::ZoekStamInstelling& instelling,
                                 QWidget* parent)
    : rix::ui::Form(parent), instelling_(instelling)
{
    setWindowTitle(instelling.Caption);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    rix::db::Database* db = Hoofddatamodule->RixDatabase;
    // The first source that is set wins: Data, then Sql, then the table itself, and last a query
    // put together from Tabel, Kolommen and Volgorde.
    if (instelling.Data) {
        ZoekData = instelling.Data(this);
    } else if (!instelling.Sql.isEmpty()) {
        ZoekData = new rix::db::Query(db, instelling.Sql, this);
    } else if (instelling.EigenTabel) {
        auto* t = new rix::db::Table(db, instelling.Tabel, this);
        t->SetRecordLocks(false);
        t->SetIndexFieldNames(instelling.Volgorde);
        ZoekData = t;
    } else {
        QStringList kolommen;
        for (const rix::ui::Column& k : instelling.Kolommen)
            kolommen << k.FieldName;
        // Columns A and B with Volgorde B on table T give "SELECT A, B FROM T ORDER BY LOWER(B)",
        // with T written as sqlTableName returns it. The names become SQL text, not bound values,
        // so they must come from code and not from input.
        ZoekData = new rix::db::Query(db,
                                      QStringLiteral("SELECT %1 FROM %2 ORDER BY LOWER(%3)")
                                          .arg(kolommen.join(QStringLiteral(", ")),
                                               rix::db::Database::sqlTableName(instelling.Tabel),
                                               instelling.Volgorde),
                                      this);
    }
    // A data set that already carries a name keeps it.
    if (ZoekData->Name().isEmpty())
        ZoekData->SetName(QStringLiteral("ZoekData"));
    ZoekData->SetReadOnly(true);
    ZoekDS = new rix::ui::DataSource(ZoekData, this);

    auto* hoofd = new QVBoxLayout(this);
    ZoekPanel = new QWidget(this);
    ZoekPanel->setObjectName(QStringLiteral("ZoekPanel"));
    ZoekPanelLayout = new QVBoxLayout(ZoekPanel);
    ZoekPanelLayout->setContentsMargins(0, 0, 0, 0);
    hoofd->addWidget(ZoekPanel);

    auto* knoppen = new QHBoxLayout;
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(ZoekDS);
    knoppen->addWidget(DBNavigator1);
    knoppen->addStretch();
    SelecterenBitBtn = new QPushButton(QStringLiteral("  &Selecteren"), this);
    SelecterenBitBtn->setObjectName(QStringLiteral("SelecterenBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    for (QPushButton* b : {SelecterenBitBtn, AfsluitenBitBtn}) {
        // Stops these buttons from becoming the dialog's automatic default for Return, a key that
        // FormKeyDown treats as selecting.
        b->setAutoDefault(false);
        knoppen->addWidget(b);
    }
    hoofd->addLayout(knoppen);
    connect(SelecterenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(SelecterenBitBtn, [this] { SelecterenBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AfsluitenBitBtn, [this] { AfsluitenBitBtnClick(); }); });

    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSource(ZoekDS);
    hoofd->addWidget(DBGrid1, 1);
    connect(DBGrid1, &QTableView::doubleClicked, this,
            [this] { rix::ui::guarded(DBGrid1, [this] { SelecterenBitBtnClick(); }); });

    // Opened without a filter: PasFilterToe is pure virtual here and the derived class has not yet
    // made its edits.
    ZoekData->Open();
    DBGrid1->setColumns(instelling.Kolommen);
    // wide enough for every column, so none is cut ("Woonplaats", not "Woo"), as far as the
    // screen allows
    int breedte = DBGrid1->verticalHeader()->width() + 2 * DBGrid1->frameWidth() +
                  DBGrid1->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < instelling.Kolommen.size(); ++i)
        if (!DBGrid1->isColumnHidden(i))
            breedte += DBGrid1->columnWidth(i);
    const QMargins marges = hoofd->contentsMargins();
    breedte += marges.left() + marges.right();
    if (const QScreen* scherm = QGuiApplication::primaryScreen())
        breedte = std::min(breedte, scherm->availableGeometry().width());
    // The minimum of 460 is applied last, so it also holds where the screen limit came out lower.
    resize(std::max(460, breedte), 420);
}

TZoekenStamForm::~TZoekenStamForm() = default;

QLineEdit* TZoekenStamForm::ZoekEditToevoegen(const QString& naam, const QString& label,
                                              int maxLengte)
{
    auto* rij = new QHBoxLayout;
    auto* l = new QLabel(label, ZoekPanel);
    l->setMinimumWidth(90);
    auto* edit = new QLineEdit(ZoekPanel);
    edit->setObjectName(naam);
    rix::ui::setUpperCase(edit, true);
    if (maxLengte > 0)
        edit->setMaxLength(maxLengte);
    l->setBuddy(edit);
    rij->addWidget(l);
    rij->addWidget(edit, 1);
    ZoekPanelLayout->addLayout(rij);
    // textChanged also fires when code changes the text, so clear() or setText() narrows the list
    // just as typing does.
    connect(edit, &QLineEdit::textChanged, this,
            [this, edit] { rix::ui::guarded(edit, [this] { PasFilterToe(); }); });
    ZoekEdits << edit;
    return edit;
}

void TZoekenStamForm::ZetFilter(const rix::db::Filter& filter)
{
    // Typed text only ever reaches the data set as a bound value of the predicate.
    ZoekData->SetFilter(filter);
    ZoekData->SetFiltered(!filter.IsEmpty());
    if (ZoekData->Active())
        ZoekData->First();
}

bool TZoekenStamForm::LocateInModule(rix::db::Table* tabel, const QString& veld,
                                     const QVariant& kode)
{
    // A null or closed table counts as a miss and is not refreshed.
    if (!tabel || !tabel->Active())
        return false;
    tabel->Refresh(); // rows deleted elsewhere meanwhile are a miss
    return tabel->Locate(veld, kode);
}

void TZoekenStamForm::FormShow()
{
    // Only a table is read again here; a query keeps the rows it fetched when the constructor
    // opened it.
    if (qobject_cast<rix::db::Table*>(ZoekData))
        ZoekData->Refresh();
    PasFilterToe();
    if (!ZoekEdits.isEmpty()) {
        // The focus goes to the first enabled edit in the order they were added, since a derived
        // search may have disabled some.
        for (QLineEdit* e : ZoekEdits)
            if (e->isEnabled()) {
                e->setFocus();
                break;
            }
    }
}

void TZoekenStamForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        SelecterenBitBtnClick();
        return;
    case Qt::Key_Escape:
        key = 0;
        AfsluitenBitBtnClick();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down move the list only when pressed in a search edit. For another sender the
        // cast gives null, which the list does not hold, and the key is left untouched.
        if (ZoekEdits.contains(qobject_cast<QLineEdit*>(sender)) && ZoekData->Active()) {
            if (key == Qt::Key_Up)
                ZoekData->Prior();
            else
                ZoekData->Next();
            key = 0;
        }
        return;
    default:
        return;
    }
}

// Takes the key from the first column of the current row. A missing row, a null or empty key and a
// refusal by Teruggeven all end in the same branch, with Geselecteerd false.
void TZoekenStamForm::SelecterenBitBtnClick()
{
    Geselecteerd = false;
    QVariant kode;
    if (ZoekData->Active() && !ZoekData->IsEmpty())
        kode = ZoekData->FieldByName(instelling_.Kolommen.first().FieldName)->Value();
    // The order of the tests matters: Teruggeven is reached only with a key that has text.
    if (!kode.isNull() && !kode.toString().isEmpty() && Teruggeven(kode)) {
        Geselecteerd = true;
    } else if (!instelling_.Melding.isEmpty()) { // a search without its own message just closes
        rix::ui::MessageDlg(instelling_.Melding, rix::ui::MsgType::Information);
        // Returning here leaves both the data set and the dialog open, so the user can choose
        // again.
        if (instelling_.OpenZonderKeuze)
            return;
    }
    ZoekData->Close();
    close();
}

void TZoekenStamForm::AfsluitenBitBtnClick()
{
    Geselecteerd = false;
    // Called while ZoekData is still open, so an override can still read the current row.
    Afgesloten();
    ZoekData->Close();
    close();
}
