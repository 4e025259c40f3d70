/*
 * Runs the screen on which shipment rows are selected, corrected and saved. The form keeps no data
 * of its own: ZendingOnderhoud owns the table, the locks and the change set, and the grid shows
 * that table through a data source. The user first filters, then starts changing, and ends with
 * saving or cancelling. Each button handler passes the work on and then calls ToonStaat, which
 * derives what is enabled from the state of Onderhoud.
 */
#include "invoicing/ondzen.h"

#include "data/hoofddm.h"
#include "invoicing/ondzen_regels.h"
#include "invoicing/selectiegrenzen.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

TOndZenForm* OndZenForm = nullptr;

TOndZenForm::TOndZenForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("OndZenForm"));
    setWindowTitle(QStringLiteral("Onderhoud zendingen"));
    setInstanceVariable(OndZenForm);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    // Created before the data source, which needs its table. As a child of the form it is
    // destroyed with it, and its destructor then cancels a change still under way.
    Onderhoud = new rix::invoicing::ZendingOnderhoud(*Hoofddatamodule->RixDatabase, this);
    bron_ = new rix::ui::DataSource(Onderhoud->Tabel(), this);

    auto* velden = new QGridLayout;
    // Builds one row of the grid: label in column 0, edit in column 1, with a length limit and a
    // key filter for digits and the dot.
    const auto veld = [this, velden](const char* naam, const QString& label, int lengte, int rij) {
        velden->addWidget(new QLabel(label, this), rij, 0);
        auto* e = named(new QLineEdit(this), naam);
        e->setMaxLength(lengte);
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::DigitsAndDot);
        velden->addWidget(e, rij, 1);
        return e;
    };
    JaarEdit = veld("JaarEdit", QStringLiteral("Jaar"), 4, 0);
    VanafEdit = veld("VanafEdit", QStringLiteral("Zending vanaf"), 3, 1);
    TotEdit = veld("TotEdit", QStringLiteral("t/m"), 3, 2);
    FilterBitBtn = named(new QPushButton(QStringLiteral("&Filter"), this), "FilterBitBtn");
    velden->addWidget(FilterBitBtn, 2, 2);

    ZendingGrid = named(new rix::ui::DBGrid(this), "ZendingGrid");
    ZendingGrid->setDataSource(bron_);
    using rix::ui::Column;
    using rix::ui::KeyFilter;
    // This column has to stay editable: emptying the number is how a row is marked for deletion on
    // saving.
    Column nr{QStringLiteral("ZendingNr"), QStringLiteral("ZendingNr")};
    nr.Keys = KeyFilter::DigitsAndDot;
    Column bedrag{QStringLiteral("Bedrag"), QStringLiteral("Bedrag")};
    bedrag.Keys = KeyFilter::Decimal;
    ZendingGrid->setColumns({nr,
                             {QStringLiteral("Jaartal"), QStringLiteral("Jaar")},
                             {QStringLiteral("InkoopVerkoop"), QStringLiteral("ink./verk.")},
                             {QStringLiteral("Faktuurnr"), QStringLiteral("Faktnr.")},
                             {QStringLiteral("DebnrCrednr"), QStringLiteral("Debnr./Crednr.")},
                             bedrag});

    WijzigenBitBtn = named(new QPushButton(QStringLiteral("&Wijzigen"), this), "WijzigenBitBtn");
    OpslaanBitBtn = named(new QPushButton(QStringLiteral("&Opslaan"), this), "OpslaanBitBtn");
    OpslaanBitBtn->setToolTip(QStringLiteral("Opslaan"));
    AnnulerenBitBtn = named(new QPushButton(QStringLiteral("&Annuleren"), this), "AnnulerenBitBtn");
    AnnulerenBitBtn->setToolTip(QStringLiteral("Annuleren"));
    AfsluitenBitBtn = named(new QPushButton(QStringLiteral("&Afsluiten"), this), "AfsluitenBitBtn");
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {WijzigenBitBtn, OpslaanBitBtn, AnnulerenBitBtn, AfsluitenBitBtn})
        knoppen->addWidget(b);
    knoppen->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(velden);
    layout->addWidget(ZendingGrid, 1);
    layout->addLayout(knoppen);
    resize(640, 420);

    connect(FilterBitBtn, &QPushButton::clicked, this, [this] { FilterBitBtnClick(); });
    connect(WijzigenBitBtn, &QPushButton::clicked, this, [this] { WijzigenBitBtnClick(); });
    connect(OpslaanBitBtn, &QPushButton::clicked, this, [this] { OpslaanBitBtnClick(); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this, [this] { AnnulerenBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { close(); });

    // The bounds are filled in, but the table is not opened yet. Until the first click on Filter
    // the table is inactive, so ToonStaat leaves Wijzigen disabled.
    JaarEdit->setText(QString::number(rix::sys::Clock::today().year()));
    VanafEdit->setText(QStringLiteral("011"));
    TotEdit->setText(QStringLiteral("523"));
    ToonStaat();
}

TOndZenForm::~TOndZenForm() = default;

void TOndZenForm::ToonStaat()
{
    // Read afresh on each call, so the buttons follow the real state after a failure too. While
    // rows are being changed Filter and Afsluiten are off, which keeps the selection equal to the
    // locked rows.
    const bool wijzigt = Onderhoud->inWijziging();
    const bool open = Onderhoud->Tabel()->Active();
    ZendingGrid->setEditing(wijzigt);
    // While changing, the grid is disabled when the selection has no rows, so there is no row to
    // type in.
    ZendingGrid->setEnabled(!wijzigt || (open && !Onderhoud->Tabel()->IsEmpty()));
    WijzigenBitBtn->setEnabled(!wijzigt && open);
    OpslaanBitBtn->setEnabled(wijzigt);
    AnnulerenBitBtn->setEnabled(wijzigt);
    AfsluitenBitBtn->setEnabled(!wijzigt);
    FilterBitBtn->setEnabled(!wijzigt);
}

void TOndZenForm::FilterBitBtnClick()
{
    // All three bounds are read before the table is touched. The first field that fails ends the
    // click, and the rows shown stay as they were.
    std::optional<int> jaar, van, tot;
    if (!rix::invoicing::GeheleGrens(JaarEdit, jaar) ||
        !rix::invoicing::GeheleGrens(VanafEdit, van) || !rix::invoicing::GeheleGrens(TotEdit, tot))
        return;
    Onderhoud->filter(jaar, van, tot);
    ToonStaat();
}

void TOndZenForm::WijzigenBitBtnClick()
{
    if (!Onderhoud->Tabel()->Active())
        return;
    try {
        // Locks all rows of the selection or none. When another user holds one, the message names
        // that user.
        Onderhoud->wijzigen();
    } catch (const rix::db::RecordLockedError& e) {
        MessageDlg(QStringLiteral("Scherm is in gebruik door: ") + e.user() +
                       QStringLiteral(".\rProbeer het later nog eens"),
                   MsgType::Information);
        // The locks already taken were released by wijzigen itself; cancelling also drops pending
        // edits and refreshes the rows, so the screen shows what is stored now.
        AnnulerenBitBtnClick();
        return;
    }
    ToonStaat();
}

void TOndZenForm::OpslaanBitBtnClick()
{
    try {
        // A cell still open in the editor is put into the record first, so that the value being
        // typed takes part in the save.
        if (ZendingGrid->EditorMode())
            ZendingGrid->UpdateData();
        Onderhoud->opslaan();
    } catch (const rix::db::DatabaseError& e) {
        // a key that is taken: the rows stay as typed, still being changed
        MessageDlg(e.message(), MsgType::Error);
        // When the save is refused, inWijziging is still true, so Opslaan and Annuleren stay
        // enabled and the user can correct the row and try again.
        ToonStaat();
        return;
    }
    ToonStaat();
}

void TOndZenForm::AnnulerenBitBtnClick()
{
    Onderhoud->annuleren();
    ToonStaat();
}
