/*
 * Shows the registered hours in a read-only grid, narrowed and sorted by the radio buttons and
 * fields above it. A newly checked radio button runs SoortClick, which enables the matching
 * fields, sets the index and ends in FilterBouwen; an edited field goes straight to FilterBouwen.
 * That step turns the field contents into a filter through UrenFilter and puts it on TableUren,
 * which the grid displays. The tables belong to UrenDataModule, so that module has to exist before
 * the form is made and stay until the form is gone.
 */
#include "clients/offers/ovruren.h"

#include "clients/offers/offers.h"
#include "clients/offers/urendm.h"
#include "dialogs/zknalg.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using rix::dialogs::ZoekenAlg;

TUrenRaadplegenForm* UrenRaadplegenForm = nullptr;

using namespace rix::clients::offers;

namespace
{
template <class W> W* genoemd(W* w, const char* naam)
{
    w->setObjectName(QString::fromLatin1(naam));
    return w;
}
} // namespace

TUrenRaadplegenForm::TUrenRaadplegenForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("UrenRaadplegenForm"));
    setWindowTitle(QStringLiteral("Uren raadplegen"));
    setInstanceVariable(UrenRaadplegenForm);
    resize(900, 560);

    LatenZienGroupBox =
        genoemd(new QGroupBox(QStringLiteral("Laten zien per"), this), "LatenZienGroupBox");
    auto* kind = new QGridLayout(LatenZienGroupBox);
    OrdernummerRadioButton =
        genoemd(new QRadioButton(QStringLiteral("Ordernummer")), "OrdernummerRadioButton");
    WerknemerRadioButton =
        genoemd(new QRadioButton(QStringLiteral("Werknemer")), "WerknemerRadioButton");
    DatumRadioButton = genoemd(new QRadioButton(QStringLiteral("Datum")), "DatumRadioButton");
    VrijRadioButton = genoemd(new QRadioButton(QStringLiteral("Vrij invullen")), "VrijRadioButton");
    OrderEdit = genoemd(new QLineEdit, "OrderEdit");
    OrderEdit->setToolTip(QStringLiteral("F2 = Order zoeken"));
    // Digits still leave room for an empty field or a 0; UrenOrdernummer reads both as no order.
    rix::ui::setKeyFilter(OrderEdit, rix::ui::KeyFilter::Digits);
    WerknemerComboBox = genoemd(new QComboBox, "WerknemerComboBox");
    // Typed text reaches FilterBouwen at each change, and as long as it matches no employee it
    // sets no criterion.
    WerknemerComboBox->setEditable(true);
    VanDatePicker = genoemd(new rix::ui::DatePicker, "VanDatePicker");
    TmLabel = genoemd(new QLabel(QStringLiteral("t/m")), "TmLabel");
    TotDatePicker = genoemd(new rix::ui::DatePicker, "TotDatePicker");
    // Adding to this layout makes the group box the parent, and radio buttons exclude one another
    // per parent: the four kinds form one set, the two directions in the other box a second.
    kind->addWidget(OrdernummerRadioButton, 0, 0);
    kind->addWidget(OrderEdit, 0, 1);
    kind->addWidget(WerknemerRadioButton, 1, 0);
    kind->addWidget(WerknemerComboBox, 1, 1);
    kind->addWidget(DatumRadioButton, 2, 0);
    auto* periode = new QHBoxLayout;
    periode->addWidget(VanDatePicker);
    periode->addWidget(TmLabel);
    periode->addWidget(TotDatePicker);
    kind->addLayout(periode, 2, 1);
    kind->addWidget(VrijRadioButton, 3, 0);

    SorteerGroupBox =
        genoemd(new QGroupBox(QStringLiteral("Sorteer volgorde"), this), "SorteerGroupBox");
    auto* sorteer = new QVBoxLayout(SorteerGroupBox);
    OplopendRadioButton =
        genoemd(new QRadioButton(QStringLiteral("Laag -> Hoog")), "OplopendRadioButton");
    AflopendRadioButton =
        genoemd(new QRadioButton(QStringLiteral("Hoog -> Laag")), "AflopendRadioButton");
    sorteer->addWidget(OplopendRadioButton);
    sorteer->addWidget(AflopendRadioButton);

    UrenDBGrid = genoemd(new rix::ui::DBGrid(this), "UrenDBGrid");
    UrenDBGrid->setDataSource(UrenDataModule->DSUren);
    // OrderOmschrijving, Uuromschrijving, UurTarief and ManNaam are no columns of urenadm;
    // TUrenDataModule::urenBerekenen fills them per row.
    UrenDBGrid->setColumns(
        {{QStringLiteral("Nummer"), QStringLiteral("Order"), 60},
         {QStringLiteral("OrderOmschrijving"), QStringLiteral("Debiteur"), 200},
         {QStringLiteral("UrenSoort"), QStringLiteral("Uursoort"), 60},
         {QStringLiteral("Uuromschrijving"), QStringLiteral("Uur omschrijving"), 150},
         {QStringLiteral("UurTarief"), {}, 80},
         {QStringLiteral("Datum"), {}, 80},
         {QStringLiteral("ManNaam"), QStringLiteral("Werknemer"), 150},
         {QStringLiteral("Uren"), {}, 60}});
    UrenDBGrid->setEditing(false);

    AfsluitenBitBtn = rix::ui::button(this, "AfsluitenBitBtn", QStringLiteral("&Afsluiten"));
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, &QWidget::close);

    auto* boven = new QHBoxLayout;
    boven->addWidget(LatenZienGroupBox, 3);
    boven->addWidget(SorteerGroupBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boven);
    layout->addWidget(UrenDBGrid, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(AfsluitenBitBtn);
    layout->addLayout(knoppen);

    // the names in table order; a name may also be typed
    rix::db::Table* werknemers = UrenDataModule->TableWerknemers;
    for (werknemers->First(); !werknemers->Eof(); werknemers->Next())
        WerknemerComboBox->addItem(werknemers->FieldByName(QStringLiteral("Naam"))->AsString());
    // Qt selects the first item put into an empty combo box; -1 undoes that, so the form opens
    // with no employee chosen.
    WerknemerComboBox->setCurrentIndex(-1);

    const auto [maandag, zondag] = VorigeWeek(rix::sys::Clock::today());
    // Dates and radio buttons get their start values before the signals are connected; otherwise
    // these assignments would rebuild the filter on a half-prepared form.
    VanDatePicker->setDate(maandag);
    TotDatePicker->setDate(zondag);
    OrdernummerRadioButton->setChecked(true);
    OplopendRadioButton->setChecked(true);

    for (QRadioButton* b : {OrdernummerRadioButton, WerknemerRadioButton, DatumRadioButton,
                            VrijRadioButton, OplopendRadioButton, AflopendRadioButton})
        connect(b, &QRadioButton::toggled, this, [this](bool aan) {
            // A change of choice toggles two buttons, the old one off and the new one on; acting
            // on the latter alone runs SoortClick once.
            if (aan)
                SoortClick();
        });
    connect(OrderEdit, &QLineEdit::textChanged, this, &TUrenRaadplegenForm::FilterBouwen);
    connect(WerknemerComboBox, &QComboBox::currentTextChanged, this,
            &TUrenRaadplegenForm::FilterBouwen);
    connect(VanDatePicker, &QDateEdit::dateChanged, this, &TUrenRaadplegenForm::FilterBouwen);
    connect(TotDatePicker, &QDateEdit::dateChanged, this, &TUrenRaadplegenForm::FilterBouwen);
    // Nothing was connected while the start values were set, so the first index and filter are put
    // in place here.
    SoortClick();
}

UrenSoortOverzicht TUrenRaadplegenForm::Soort() const
{
    if (WerknemerRadioButton->isChecked())
        return UrenSoortOverzicht::Werknemer;
    if (DatumRadioButton->isChecked())
        return UrenSoortOverzicht::Datum;
    if (VrijRadioButton->isChecked())
        return UrenSoortOverzicht::VrijInvullen;
    return UrenSoortOverzicht::Ordernummer;
}

void TUrenRaadplegenForm::SoortClick()
{
    const UrenSoortOverzicht soort = Soort();
    const bool vrij = soort == UrenSoortOverzicht::VrijInvullen;
    OrderEdit->setEnabled(vrij || soort == UrenSoortOverzicht::Ordernummer);
    WerknemerComboBox->setEnabled(vrij || soort == UrenSoortOverzicht::Werknemer);
    for (QWidget* w : {static_cast<QWidget*>(VanDatePicker), static_cast<QWidget*>(TmLabel),
                       static_cast<QWidget*>(TotDatePicker)})
        w->setEnabled(vrij || soort == UrenSoortOverzicht::Datum);
    // AllIndex exists in one direction, so the choice of direction means nothing there.
    SorteerGroupBox->setEnabled(!vrij);
    rix::db::Table* uren = UrenDataModule->TableUren;
    uren->SetFiltered(false);
    // Werknemer with "Hoog -> Laag" gives ManNummerDes; the name has to match an index registered
    // for urenadm in registerTables.
    uren->SetIndexName(UrenIndex(soort, OplopendRadioButton->isChecked()));
    FilterBouwen();
}

void TUrenRaadplegenForm::FilterBouwen()
{
    rix::db::Table* uren = UrenDataModule->TableUren;
    rix::db::Table* werknemers = UrenDataModule->TableWerknemers;
    // Disabled fields are read too; UrenFilter looks just at those the kind calls for.
    const UrenCriteria criteria{OrderEdit->text(), WerknemerComboBox->currentText(),
                                VanDatePicker->date(), TotDatePicker->date()};
    const rix::db::Filter filter =
        UrenFilter(Soort(), criteria, [werknemers](const QString& naam) -> std::optional<int> {
            // Locate moves the cursor of TableWerknemers to the match, and Kode is read from that
            // row, so the two calls belong together. An empty name is turned away first.
            if (naam.isEmpty() ||
                !werknemers->Locate(QStringLiteral("Naam"), naam, rix::db::loCaseInsensitive))
                return std::nullopt;
            return werknemers->FieldByName(QStringLiteral("Kode"))->AsInteger();
        });
    uren->SetFilter(filter);
    // An empty filter means no restriction: Ordernummer with a blank order field lists the hours
    // of all orders.
    uren->SetFiltered(!filter.IsEmpty());
    uren->Refresh();
}

void TUrenRaadplegenForm::OrderZoeken()
{
    QString nummer;
    ZoekenAlg(QStringLiteral("Zoeken order"), QStringLiteral("Rix"),
              QStringLiteral("Select Nummer, Debiteurnaam From fcthfdho.db Order by Debiteurnaam"),
              {}, {QStringLiteral("Nummer"), QStringLiteral("Debiteurnaam")},
              QStringLiteral("Nummer"),
              UrenDataModule->TableUren->FieldByName(QStringLiteral("Nummer"))->AsString(), {},
              {50, 250}, false, nummer);
    // A changed text fires textChanged, which rebuilds the filter, so no separate call is needed.
    OrderEdit->setText(nummer);
}

void TUrenRaadplegenForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // F2 in the order field is used up here: key becomes 0 and the base form is skipped. Other
    // keys, and F2 elsewhere, keep the base handling.
    if (key == Qt::Key_F2 && sender == OrderEdit) {
        key = 0;
        OrderZoeken();
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}
