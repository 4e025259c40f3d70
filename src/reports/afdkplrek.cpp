/*
 * Lets the user choose the range and the form of the cost-centre report and prints it. The
 * constructor builds the fields and then calls FormCreate for the starting values. A click on the
 * print button turns the fields into a filter through MutatieFilter; when that succeeds,
 * KostenplaatsRapport makes the document and Uitvoeren takes it further.
 */
#include "reports/afdkplrek.h"

#include "data/hoofddm.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/edits.h"
#include "reports/afdkplrek_regels.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

TAfdrukkenkostenplaatsrekeningForm* AfdrukkenkostenplaatsrekeningForm = nullptr;

using namespace rix::reports;

using namespace rix::dialogs;

// The fields are created in the order of the calls below, and the member pointers have no value
// before their own call.
TAfdrukkenkostenplaatsrekeningForm::TAfdrukkenkostenplaatsrekeningForm(QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setWindowTitle(QStringLiteral("Afdrukken kostenplaats"));
    setProperty("helpContext", 68);
    VanafKostEdit =
        NummerVeld("VanafKostEdit", QStringLiteral("Vanaf kostenplaats"), 8, Toetsen::Vrij);
    TotenMetKostEdit =
        NummerVeld("TotenMetKostEdit", QStringLiteral("Tot en met kostenplaats"), 8, Toetsen::Vrij);
    VanafDatumEdit = DatumVeld("VanafDatumEdit", QStringLiteral("Vanaf datum"), "DateTimePicker",
                               OngeldigeDatum::LeegMaken);
    TotenmetDatum = DatumVeld("TotenmetDatum", QStringLiteral("Tot en met datum"),
                              "DateTimePicker1", OngeldigeDatum::LeegMaken);
    // The casts give the braced list a single element type, without which the loop would not
    // compile. The filter limits typing in both date fields to digits and dots.
    for (QLineEdit* d :
         {static_cast<QLineEdit*>(VanafDatumEdit), static_cast<QLineEdit*>(TotenmetDatum)})
        rix::ui::setKeyFilter(d, rix::ui::KeyFilter::DigitsAndDot);
    JaarEdit = NummerVeld("JaarEdit", QStringLiteral("Vanaf boekjaar "), 4, Toetsen::Vrij);
    EditTotJaar =
        NummerVeld("EditTotJaar", QStringLiteral("Tot en met boekjaar"), 4, Toetsen::Vrij);
    PeriodeEdit = NummerVeld("PeriodeEdit", QStringLiteral("Vanaf periode "), 4, Toetsen::Vrij);
    TotPeriodeEdit =
        NummerVeld("TotPeriodeEdit", QStringLiteral("Tot en met periode "), 4, Toetsen::Vrij);
    PeriodeTekstEdit =
        NummerVeld("PeriodeTekstEdit", QStringLiteral("Periode tekst"), 10, Toetsen::Vrij);

    // Both radio buttons have this box as parent, so Qt makes them exclude each other: checking
    // one clears the other.
    auto* vorm = new QGroupBox(this);
    auto* vormLayout = new QVBoxLayout(vorm);
    UitgebreidRadioButton = new QRadioButton(QStringLiteral("Uitgebreid"), vorm);
    UitgebreidRadioButton->setObjectName(QStringLiteral("UitgebreidRadioButton"));
    VerkortRadioButton = new QRadioButton(QStringLiteral("Verkort"), vorm);
    VerkortRadioButton->setObjectName(QStringLiteral("VerkortRadioButton"));
    // The short form is the default; AfdrukBitBtnClick therefore passes false for the full form
    // until the user picks the other button.
    VerkortRadioButton->setChecked(true);
    vormLayout->addWidget(UitgebreidRadioButton);
    vormLayout->addWidget(VerkortRadioButton);
    OptieLayout->addWidget(vorm);
    // Comes last because it writes to the fields created above.
    FormCreate();
}

void TAfdrukkenkostenplaatsrekeningForm::FormCreate()
{
    // Read once, so that the dates and the book years below come from the same day, also around
    // midnight at the turn of the year.
    const QDate vandaag = rix::sys::Clock::today();
    // The range starts at 1, so cost centre 0 falls outside it until the user lowers the bound.
    VanafKostEdit->setText(QStringLiteral("1"));
    TotenMetKostEdit->setText(QStringLiteral("99999999"));
    // Both bounds are today: the form opens on a single day, and the user widens the range for a
    // longer report.
    VanafDatumEdit->setDate(vandaag);
    TotenmetDatum->setDate(vandaag);
    JaarEdit->setText(QString::number(vandaag.year()));
    EditTotJaar->setText(QString::number(vandaag.year()));
    PeriodeEdit->setText(QStringLiteral("0"));
    TotPeriodeEdit->setText(QStringLiteral("9999"));
}

void TAfdrukkenkostenplaatsrekeningForm::AfdrukBitBtnClick()
{
    // Lives until the method returns, so it also spans the early return below and the making of
    // the report.
    Uitvoering run(this);
    const std::optional<BereikFilter> f = MutatieFilter(
        VanafDatumEdit, TotenmetDatum, JaarEdit, EditTotJaar, PeriodeEdit, TotPeriodeEdit,
        {{VanafKostEdit, TotenMetKostEdit, QStringLiteral("Kostenplaats"), VeldSoort::Geheel}});
    // Without a filter nothing is queried or printed, and the form keeps what was typed.
    if (!f)
        return;
    const KostenplaatsKop kop{BedrijfKop(), PeriodeTekstEdit->text(), rix::sys::Clock::today()};
    // The query runs inside KostenplaatsRapport, so the document is complete before Uitvoeren
    // receives it. The Verkort button needs no reading, as it is the opposite of this one.
    Uitvoeren(KostenplaatsRapport(*Hoofddatamodule->RixDatabase, *f, kop,
                                  UitgebreidRadioButton->isChecked()),
              FinancieleGroep, QStringLiteral("Kostenplaatsoverzicht"));
}
