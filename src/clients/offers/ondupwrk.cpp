/*
 * Shows the hours of one employee and lets them be changed as one batch. A code typed, searched or
 * picked with the navigator ends up as the text of WerknemerEdit, whose change handler locates the
 * employee and filters the hours table. A change locks the employee record and holds the hour rows
 * in cached updates; saving or cancelling ends it, releases the lock and returns to browsing, with
 * bewerken_ telling the two states apart. The tables belong to the shared UrenDataModule, which
 * has to exist before the form is made and whose cursor, filter and cache state the form alters.
 */
#include "clients/offers/ondupwrk.h"

#include "clients/offers/ovruren_regels.h"
#include "clients/offers/urendm.h"
#include "dialogs/zknalg.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/button.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;

TOnderhoudUrenPerWerknemerForm* OnderhoudUrenPerWerknemerForm = nullptr;

using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{
// Column positions as the grid reports them. They must follow the order of the setColumns list in
// the constructor: a column moved there but not here would put the grey cells, the Tab jumps and
// the F2 search on the wrong columns.
enum Kolom {
    KolomOrder,
    KolomOrderOmschrijving,
    KolomBestemdVoor,
    KolomUursoort,
    KolomUurOmschrijving,
    KolomUren,
    KolomDatum
};

// The text for the error box. A database error gives its own message; another exception only has
// what(), read as UTF-8. The cast is on a pointer, so a different type yields null instead of
// throwing.
QString foutTekst(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const rix::db::DatabaseError*>(&e))
        return d->message();
    return QString::fromStdString(e.what());
}
} // namespace

TOnderhoudUrenPerWerknemerForm::TOnderhoudUrenPerWerknemerForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("OnderhoudUrenPerWerknemerForm"));
    setWindowTitle(QStringLiteral("Uren Per Werknemer"));
    setInstanceVariable(OnderhoudUrenPerWerknemerForm);
    resize(860, 520);

    auto* werknemerLabel = new QLabel(QStringLiteral("Werknemer:"), this);
    WerknemerEdit = new QLineEdit(this);
    WerknemerEdit->setObjectName(QStringLiteral("WerknemerEdit"));
    WerknemerEdit->setToolTip(QStringLiteral("F2 = Werknemer zoeken"));
    // At most eight digits, so the largest code that can be entered, 99999999, still fits the int
    // that WerknemerEditChange converts it to.
    WerknemerEdit->setMaxLength(8);
    rix::ui::setKeyFilter(WerknemerEdit, rix::ui::KeyFilter::Digits);
    NaamLabel = new QLabel(this);
    NaamLabel->setObjectName(QStringLiteral("NaamLabel"));
    NaamLabel->setMinimumWidth(250);
    NaamLabel->setFrameShape(QFrame::Panel);
    NaamLabel->setFrameShadow(QFrame::Sunken);
    ZoekenBitBtn = rix::ui::button(this, "ZoekenBitBtn", QStringLiteral("Zoeken"));
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(UrenDataModule->DSWerknemers);

    UrenDBGrid = new rix::ui::DBGrid(this);
    UrenDBGrid->setObjectName(QStringLiteral("UrenDBGrid"));
    UrenDBGrid->setToolTip(QStringLiteral("F2 = Order zoeken"));
    UrenDBGrid->setDataSource(UrenDataModule->DSUren);
    // Built apart from the list so that the key filter can be set by name; inside the list every
    // value before it would have to be spelled out, as for the order and hour type columns.
    rix::ui::Column uren{QStringLiteral("Uren"), {}, 60};
    uren.Keys = rix::ui::KeyFilter::Decimal;
    UrenDBGrid->setColumns(
        {{QStringLiteral("Nummer"), QStringLiteral("Order"), 60, false, true, false, false,
          QStringLiteral("J"), QStringLiteral("N"), rix::ui::KeyFilter::Digits},
         {QStringLiteral("OrderOmschrijving"), QStringLiteral("Order Omschrijving"), 180, true},
         {QStringLiteral("OrderBestemdVoor"), QStringLiteral("Bestemd Voor"), 180, true},
         {QStringLiteral("UrenSoort"), QStringLiteral("Uursoort"), 60, false, true, false, false,
          QStringLiteral("J"), QStringLiteral("N"), rix::ui::KeyFilter::Digits},
         {QStringLiteral("Uuromschrijving"), QStringLiteral("Uur omschrijving"), 150, true},
         uren,
         {QStringLiteral("Datum"), {}, 80}});
    UrenDBGrid->OnDrawCell = [](const rix::ui::GridRow&, int kolom, bool, rix::ui::CellColors& c) {
        if (kolom == KolomOrderOmschrijving || kolom == KolomBestemdVoor ||
            kolom == KolomUurOmschrijving)
            c.background = QColor(Qt::lightGray);
    };
    // Order (0) jumps to Uursoort (3) and Uursoort to Uren (5); from other columns, or with Shift
    // held, Tab is left alone. Setting key to 0 marks it as used up.
    UrenDBGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        // Tab past the looked-up descriptions
        if (key != Qt::Key_Tab || shift != Qt::NoModifier)
            return;
        if (UrenDBGrid->SelectedIndex() == KolomOrder) {
            key = 0;
            UrenDBGrid->SetSelectedIndex(KolomUursoort);
        } else if (UrenDBGrid->SelectedIndex() == KolomUursoort) {
            key = 0;
            UrenDBGrid->SetSelectedIndex(KolomUren);
        }
    };

    InvoegenBitBtn = rix::ui::button(this, "InvoegenBitBtn", QStringLiteral("&Nieuw"));
    WijzigenBitbtn = rix::ui::button(this, "WijzigenBitbtn", QStringLiteral("&Wijzigen"));
    VerwijderenBitBtn = rix::ui::button(this, "VerwijderenBitBtn", QStringLiteral("&Verwijderen"));
    OpslaanBitBtn = rix::ui::button(this, "OpslaanBitBtn", QStringLiteral("&Opslaan"));
    AnnulerenBitBtn = rix::ui::button(this, "AnnulerenBitBtn", QStringLiteral("&Annuleren"));
    AfsluitenBitBtn = rix::ui::button(this, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"));
    InvoegenBitBtn->hide();
    VerwijderenBitBtn->hide();

    auto* boven = new QHBoxLayout;
    boven->addWidget(werknemerLabel);
    boven->addWidget(WerknemerEdit);
    boven->addWidget(NaamLabel, 1);
    boven->addWidget(ZoekenBitBtn);
    boven->addWidget(DBNavigator1);
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {InvoegenBitBtn, WijzigenBitbtn, VerwijderenBitBtn, OpslaanBitBtn,
                           AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boven);
    layout->addWidget(UrenDBGrid, 1);
    layout->addLayout(knoppen);

    connect(WerknemerEdit, &QLineEdit::textChanged, this,
            &TOnderhoudUrenPerWerknemerForm::WerknemerEditChange);
    connect(ZoekenBitBtn, &QPushButton::clicked, this,
            &TOnderhoudUrenPerWerknemerForm::ZoekenBitBtnClick);
    connect(WijzigenBitbtn, &QPushButton::clicked, this,
            &TOnderhoudUrenPerWerknemerForm::WijzigenBitbtnClick);
    connect(OpslaanBitBtn, &QPushButton::clicked, this,
            &TOnderhoudUrenPerWerknemerForm::OpslaanBitBtnClick);
    connect(AnnulerenBitBtn, &QPushButton::clicked, this,
            &TOnderhoudUrenPerWerknemerForm::AnnulerenBitBtnClick);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, &QWidget::close);
    // Copying the code of the navigator's current record into the edit takes the same path as
    // typing it, so the name, filter and buttons follow.
    DBNavigator1->OnClick = [this](rix::ui::DBNavigator::NavigateBtn) {
        WerknemerEdit->setText(
            UrenDataModule->TableWerknemers->FieldByName(QStringLiteral("Kode"))->AsString());
    };

    // A new row belongs to the employee shown, today; the engine numbers Regel when it is
    // written.
    UrenDataModule->TableUren->OnNewRecord = [this](rix::db::DataSet& d) {
        if (!werknemer_)
            return;
        d.FieldByName(QStringLiteral("Mannummer"))->SetAsInteger(*werknemer_);
        d.FieldByName(QStringLiteral("Datum"))->SetAsDate(rix::sys::Clock::today());
    };

    rix::db::Table* werknemers = UrenDataModule->TableWerknemers;
    werknemers->First();
    WerknemerEdit->setText(werknemers->IsEmpty()
                               ? QString()
                               : werknemers->FieldByName(QStringLiteral("Kode"))->AsString());
    // setText emits textChanged only when the text differs, so with an empty employee table the
    // handler would not run; the direct call sets the filter and the grid in that case too.
    WerknemerEditChange();
    // Comes after the call above, because "&Wijzigen" is enabled from the werknemer_ set there.
    naarBladeren();
}

TOnderhoudUrenPerWerknemerForm::~TOnderhoudUrenPerWerknemerForm()
{
    // The handler captures this form but hangs on a table of the data module, so it has to come
    // off before the form goes. The module itself may already be gone, hence the test.
    if (UrenDataModule)
        UrenDataModule->TableUren->OnNewRecord = nullptr;
}

// Makes kode the employee shown, or none. The hours are filtered and read again in both cases, so
// the rows of the previous employee do not stay on screen, and the grid is enabled only with an
// employee.
void TOnderhoudUrenPerWerknemerForm::toonWerknemer(std::optional<int> kode)
{
    werknemer_ = kode;
    rix::db::Table* uren = UrenDataModule->TableUren;
    // an unknown code shows no rows (employee 0 has none)
    uren->SetFilter(rix::clients::offers::WerknemerFilter(kode.value_or(0)));
    uren->SetFiltered(true);
    uren->Refresh();
    UrenDBGrid->setEnabled(kode.has_value());
}

// Runs on each change of the text: while 123 is typed, 1 and 12 are looked up first. Text that is
// empty, no number or an unknown code clears the name and leaves no employee. During a change it
// does nothing, as the rows on screen belong to the locked employee.
void TOnderhoudUrenPerWerknemerForm::WerknemerEditChange()
{
    if (bewerken_)
        return;
    rix::db::Table* werknemers = UrenDataModule->TableWerknemers;
    const auto kode = rix::sys::tryStrToInt(WerknemerEdit->text().trimmed());
    // Locate also moves the employee table to the record found, which is why Naam can be read from
    // it directly.
    if (kode && werknemers->Locate(QStringLiteral("Kode"), *kode)) {
        NaamLabel->setText(werknemers->FieldByName(QStringLiteral("Naam"))->AsString());
        toonWerknemer(kode);
    } else {
        NaamLabel->clear();
        toonWerknemer(std::nullopt);
    }
    WijzigenBitbtn->setEnabled(werknemer_.has_value());
}

void TOnderhoudUrenPerWerknemerForm::ZoekenBitBtnClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken werknemer"), QStringLiteral("Rix"),
              QStringLiteral("SELECT * FROM wrknemer ORDER BY Naam"), {}, QStringLiteral("Naam"),
              QStringLiteral("Kode"), WerknemerEdit->text(), {}, {50, 150}, false, kode);
    // Empty when nothing was chosen; the employee shown then stays. A different code is shown
    // through the textChanged handler.
    if (!kode.isEmpty())
        WerknemerEdit->setText(kode);
}

// Sets the controls for browsing and touches no table. Saving and cancelling therefore end the
// cached updates and release the employee before calling this, since it opens the employee
// selection again.
void TOnderhoudUrenPerWerknemerForm::naarBladeren()
{
    bewerken_ = false;
    UrenDBGrid->setEditing(false);
    for (QWidget* w : {static_cast<QWidget*>(WerknemerEdit), static_cast<QWidget*>(ZoekenBitBtn),
                       static_cast<QWidget*>(DBNavigator1), static_cast<QWidget*>(AfsluitenBitBtn)})
        w->setEnabled(true);
    WijzigenBitbtn->setEnabled(werknemer_.has_value());
    OpslaanBitBtn->setEnabled(false);
    AnnulerenBitBtn->setEnabled(false);
}

// Starts a change: lock the employee, cache the hours, read them again, and only then switch the
// controls. A failure on the way undoes the steps taken and leaves the form browsing.
void TOnderhoudUrenPerWerknemerForm::WijzigenBitbtnClick()
{
    if (bewerken_ || !werknemer_)
        return;
    rix::db::Table* werknemers = UrenDataModule->TableWerknemers;
    rix::db::Table* uren = UrenDataModule->TableUren;
    try {
        // the employee's record lock keeps a second workstation off these hours
        if (!werknemers->Locate(QStringLiteral("Kode"), *werknemer_))
            throw rix::db::DatabaseError(QStringLiteral("Record/Key deleted."));
        // Edit serves only for the lock. No field of the employee is set, which is why a
        // successful save also ends with Cancel on this table, not Post.
        werknemers->Edit();
        uren->SetCachedUpdates(true);
        // Read once the lock is held, so the change starts from the rows as stored now, not from
        // those on screen since an earlier refresh.
        uren->Refresh();
    } catch (const std::exception& e) {
        // The failure may have come before Edit succeeded; only a table that left browse state has
        // something to cancel.
        if (werknemers->State() != rix::db::DataSetState::Browse)
            werknemers->Cancel();
        uren->SetCachedUpdates(false);
        MessageDlg(foutTekst(e), MsgType::Error);
        return;
    }
    bewerken_ = true;
    UrenDBGrid->setEditing(true);
    for (QWidget* w : {static_cast<QWidget*>(WerknemerEdit), static_cast<QWidget*>(ZoekenBitBtn),
                       static_cast<QWidget*>(DBNavigator1), static_cast<QWidget*>(WijzigenBitbtn),
                       static_cast<QWidget*>(AfsluitenBitBtn)})
        w->setEnabled(false);
    OpslaanBitBtn->setEnabled(true);
    AnnulerenBitBtn->setEnabled(true);
    UrenDBGrid->setFocus();
}

// Writes the batch. On an error it returns with bewerken_, the cached rows and the lock unchanged,
// so the user can correct and save again, or cancel.
void TOnderhoudUrenPerWerknemerForm::OpslaanBitBtnClick()
{
    if (!bewerken_)
        return;
    rix::db::Table* uren = UrenDataModule->TableUren;
    try {
        // Text still in a cell goes into the record first, then the open row is posted to the
        // cache. ApplyUpdates follows both, or the last entry would not be part of the batch.
        UrenDBGrid->UpdateData();
        if (uren->State() != rix::db::DataSetState::Browse)
            uren->Post();
        // every row in one transaction: all written, or none and the rows stay to try again
        uren->ApplyUpdates();
    } catch (const std::exception& e) {
        MessageDlg(foutTekst(e), MsgType::Error);
        return;
    }
    uren->SetCachedUpdates(false);
    // Released only after the rows are written; any earlier, another workstation could start on
    // these hours before they are stored.
    UrenDataModule->TableWerknemers->Cancel();
    naarBladeren();
    uren->Refresh();
}

// Drops the open row first, then the cached rows, then caching itself and the lock. The final
// refresh brings back the stored rows. FormCloseQuery uses it too.
void TOnderhoudUrenPerWerknemerForm::AnnulerenBitBtnClick()
{
    if (!bewerken_)
        return;
    rix::db::Table* uren = UrenDataModule->TableUren;
    if (uren->State() != rix::db::DataSetState::Browse)
        uren->Cancel();
    uren->CancelUpdates();
    uren->SetCachedUpdates(false);
    UrenDataModule->TableWerknemers->Cancel();
    naarBladeren();
    uren->Refresh();
}

// Searches for the column the cursor is in, an order or an hour type, and puts the chosen key in
// the current row. In other columns it does nothing.
void TOnderhoudUrenPerWerknemerForm::GridZoeken()
{
    rix::db::Table* uren = UrenDataModule->TableUren;
    QString gekozen;
    if (UrenDBGrid->SelectedIndex() == KolomOrder) {
        ZoekenAlg(QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
                  QStringLiteral("Select Nummer, Debiteurnaam,BestemdVoor From fcthfdho.db Order "
                                 "by Debiteurnaam"),
                  {},
                  {QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam"),
                   QStringLiteral("BestemdVoor")},
                  QStringLiteral("Nummer"), uren->FieldByName(QStringLiteral("Nummer"))->AsString(),
                  {}, {50, 200, 200}, false, gekozen);
        if (!gekozen.isEmpty()) {
            // A row already being edited or inserted keeps that state; only a row at rest has to
            // be put in edit before its field can be set.
            if (uren->State() == rix::db::DataSetState::Browse)
                uren->Edit();
            uren->FieldByName(QStringLiteral("Nummer"))->SetAsString(gekozen);
        }
    } else if (UrenDBGrid->SelectedIndex() == KolomUursoort) {
        ZoekenAlg(
            QStringLiteral("Zoeken uursoort"), QStringLiteral("Rix"),
            QStringLiteral("Select Kode, Omschrijving From uursoort.db Order by Omschrijving"), {},
            {QStringLiteral("Kode"), QStringLiteral("Omschrijving")}, QStringLiteral("Kode"),
            uren->FieldByName(QStringLiteral("UrenSoort"))->AsString(), {}, {50, 250}, false,
            gekozen);
        if (!gekozen.isEmpty()) {
            if (uren->State() == rix::db::DataSetState::Browse)
                uren->Edit();
            uren->FieldByName(QStringLiteral("UrenSoort"))->SetAsString(gekozen);
        }
    }
}

// F2 searches an employee while browsing, and an order or hour type while changing. The sender may
// be the grid or a widget inside it, such as a cell editor. Keys not handled here go on to the
// base form.
void TOnderhoudUrenPerWerknemerForm::FormKeyDown(QObject* sender, int& key,
                                                 Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_F2) {
        if (sender == WerknemerEdit && !bewerken_) {
            key = 0;
            ZoekenBitBtnClick();
            return;
        }
        if (bewerken_ &&
            (sender == UrenDBGrid || UrenDBGrid->isAncestorOf(qobject_cast<QWidget*>(sender)))) {
            key = 0;
            GridZoeken();
            return;
        }
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}

// Does not refuse or ask. "&Afsluiten" is disabled during a change, so the discard concerns a
// window closed in another way.
bool TOnderhoudUrenPerWerknemerForm::FormCloseQuery()
{
    // closing while changing discards the change and lets the employee go
    if (bewerken_)
        AnnulerenBitBtnClick();
    return true;
}
