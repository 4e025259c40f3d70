/*
 * Collects the selection for the trial balance and prints it, and serves as base for the column
 * balance form. Both constructors end up in the protected one, which builds the fields and has
 * FormCreate fill them from the database. A click on the print button makes a filter, sums the
 * accounts with SaldiPerRekening and passes them to the virtual MaakRapport. The title, the
 * company line and the report itself come from virtual methods, so a derived form reuses the whole
 * sequence.
 */
#include "reports/afdsaldi.h"

#include "data/hoofddm.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"

#include <QLineEdit>

TAfdrukkenSaldibalansForm* AfdrukkenSaldibalansForm = nullptr;

using namespace rix::reports;

using namespace rix::dialogs;

// Delegates the building of the fields with the key rule of this form's account fields, then sets
// its own title and help number.
TAfdrukkenSaldibalansForm::TAfdrukkenSaldibalansForm(QWidget* parent)
    : TAfdrukkenSaldibalansForm(parent, Toetsen::RekeningLeegt)
{
    setWindowTitle(QStringLiteral("Afdrukken saldibalans"));
    setProperty("helpContext", 95);
}

// Derived forms enter here with their own key rule for the two account fields; the other fields
// are the same for each form. The window title and help number are left to the calling
// constructor.
TAfdrukkenSaldibalansForm::TAfdrukkenSaldibalansForm(QWidget* parent, Toetsen rekeningToetsen)
    : TAfdrukSelectieForm(parent)
{
    JaarEdit = NummerVeld("JaarEdit", QStringLiteral("Vanaf boekjaar "), 4, Toetsen::Cijfers);
    EditTotJaar =
        NummerVeld("EditTotJaar", QStringLiteral("Tot en met boekjaar"), 4, Toetsen::Cijfers);
    PeriodeEdit = NummerVeld("PeriodeEdit", QStringLiteral("Vanaf periode "), 4, Toetsen::Cijfers);
    TotPeriodeEdit =
        NummerVeld("TotPeriodeEdit", QStringLiteral("Tot en met periode "), 4, Toetsen::Cijfers);
    PeriodeTekstEdit =
        NummerVeld("PeriodeTekstEdit", QStringLiteral("Periode tekst"), 10, Toetsen::Vrij);
    VanafRekEdit =
        NummerVeld("VanafRekEdit", QStringLiteral("Vanaf rekeningnummer"), 8, rekeningToetsen);
    // The search button is tied to the field it fills, so the field is created first.
    VanafSpeedButton = RekeningZoekKnop(VanafRekEdit, "VanafSpeedButton");
    TotenMetRekEdit = NummerVeld("TotenMetRekEdit", QStringLiteral("Tot en met rekeningnummer"), 8,
                                 rekeningToetsen);
    TotEnMetSpeedButton = RekeningZoekKnop(TotenMetRekEdit, "TotEnMetSpeedButton");
    VanafDatumEdit = DatumVeld("VanafDatumEdit", QStringLiteral("Vanaf datum"), "DateTimePicker",
                               OngeldigeDatum::TekstBlijft);
    TotenmetDatum = DatumVeld("TotenmetDatum", QStringLiteral("Tot en met datum"),
                              "DateTimePicker1", OngeldigeDatum::TekstBlijft);
    VanafdagboekkodeEdit = NummerVeld("VanafdagboekkodeEdit", QStringLiteral("Vanaf dagboekkode"),
                                      4, Toetsen::Cijfers);
    TotEnMetdagboekkodeEdit = NummerVeld(
        "TotEnMetdagboekkodeEdit", QStringLiteral("Tot en met dagboekkode"), 4, Toetsen::Cijfers);
    // Needs every field it fills to exist. It calls none of the virtual methods, which would not
    // yet reach a derived class from this constructor.
    FormCreate();
}

void TAfdrukkenSaldibalansForm::FormCreate()
{
    // The bounds come from the database, so the main data module and its database must exist
    // before this form is constructed.
    const MutatieGrenzen g = MutatieStandaarden(*Hoofddatamodule->RixDatabase);
    JaarEdit->setText(g.vanJaar);
    EditTotJaar->setText(g.totJaar);
    PeriodeEdit->setText(g.vanPeriode);
    TotPeriodeEdit->setText(g.totPeriode);
    VanafRekEdit->setText(g.vanRekening);
    TotenMetRekEdit->setText(g.totRekening);
    // The date bounds arrive as text like the others and are set as text. The journal code fields
    // and the period text get no default here.
    VanafDatumEdit->setText(g.vanDatum);
    TotenmetDatum->setText(g.totDatum);
}

void TAfdrukkenSaldibalansForm::AfdrukBitBtnClick()
{
    // Stays in scope for the whole method, the early return included.
    Uitvoering run(this);
    // Accounts are passed as text and journal codes as whole numbers, each with its pair of bounds
    // and the column they limit.
    const std::optional<BereikFilter> f = MutatieFilter(
        VanafDatumEdit, TotenmetDatum, JaarEdit, EditTotJaar, PeriodeEdit, TotPeriodeEdit,
        {{VanafRekEdit, TotenMetRekEdit, QStringLiteral("Rekeningnummer"), VeldSoort::Tekst},
         {VanafdagboekkodeEdit, TotEnMetdagboekkodeEdit, QStringLiteral("Dagboekkode"),
          VeldSoort::Geheel}});
    // No filter means no query and no report.
    if (!f)
        return;
    // The virtual calls are made at click time, when the object is complete, so a derived form's
    // answer is used.
    const BalansKop kop{BedrijfKop(EnkeleSpaties()), PeriodeTekstEdit->text(),
                        rix::sys::Clock::today()};
    // The accounts are summed first and then go to MaakRapport, which decides what kind of balance
    // they become.
    const rix::report::PageDocument doc =
        MaakRapport(SaldiPerRekening(*Hoofddatamodule->RixDatabase, *f), kop);
    Uitvoeren(doc, FinancieleGroep, Titel());
}

// The base form prints the plain trial balance; the column balance overrides this with its own
// report.
rix::report::PageDocument
TAfdrukkenSaldibalansForm::MaakRapport(const QList<SaldiRekening>& rekeningen, const BalansKop& kop)
{
    return SaldibalansRapport(rekeningen, kop);
}
