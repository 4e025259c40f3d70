/*
 * Builds the selection window for the ledger cards and starts the print. The constructor creates
 * the fields and has FormCreate fill them; a click on print turns their contents into one filter,
 * and the document that GrootboekkaartenRapport makes from it goes to Uitvoeren. Defaults and
 * report both use the database of Hoofddatamodule, which must therefore exist before the form is
 * constructed.
 */
#include "reports/afdgbk.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"
#include "reports/afdgbk_regels.h"

#include <QLineEdit>

TAfdrukkenGrootBoekkaartenForm* AfdrukkenGrootBoekkaartenForm = nullptr;

using rix::db::CompareOp;

using namespace rix::reports;

using namespace rix::dialogs;

TAfdrukkenGrootBoekkaartenForm::TAfdrukkenGrootBoekkaartenForm(QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setWindowTitle(QStringLiteral("Afdrukken grootboekkaarten"));
    setProperty("helpContext", 49);
    VanafRekEdit = NummerVeld("VanafRekEdit", QStringLiteral("Vanaf rekeningnummer"), 8,
                              Toetsen::RekeningLeegt);
    VanafSpeedButton = RekeningZoekKnop(VanafRekEdit, "VanafSpeedButton");
    TotenMetRekEdit = NummerVeld("TotenMetRekEdit", QStringLiteral("Tot en met rekeningnummer"), 8,
                                 Toetsen::RekeningLeegt);
    TotEnMetSpeedButton = RekeningZoekKnop(TotenMetRekEdit, "TotEnMetSpeedButton");
    VanafDatumEdit = DatumVeld("VanafDatumEdit", QStringLiteral("Vanaf datum"), "DateTimePicker",
                               OngeldigeDatum::TekstBlijft);
    TotenmetDatum = DatumVeld("TotenmetDatum", QStringLiteral("Tot en met datum"),
                              "DateTimePicker1", OngeldigeDatum::TekstBlijft);
    JaarEdit = NummerVeld("JaarEdit", QStringLiteral("Boekjaar "), 4, Toetsen::Cijfers);
    PeriodeEdit = NummerVeld("PeriodeEdit", QStringLiteral("Periode "), 4, Toetsen::Cijfers);
    // Has to come last: it writes into the fields created above.
    FormCreate();
}

void TAfdrukkenGrootBoekkaartenForm::FormCreate()
{
    const MutatieGrenzen g = MutatieStandaarden(*Hoofddatamodule->RixDatabase);
    VanafRekEdit->setText(g.vanRekening);
    TotenMetRekEdit->setText(g.totRekening);
    VanafDatumEdit->setText(g.vanDatum);
    TotenmetDatum->setText(g.totDatum);
    // Only the year gets a default from the clock; the period stays empty, which the cards print
    // as "00".
    JaarEdit->setText(QString::number(rix::sys::Clock::today().year()));
}

void TAfdrukkenGrootBoekkaartenForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    if (!DatumBereikInOrde(VanafDatumEdit, TotenmetDatum))
        return;
    BereikFilter f;
    // The chain stops at the first field that fails, and the click then ends without a report. The
    // partly filled filter is local and simply disappears.
    if (!VoegPaar(f, VanafDatumEdit, TotenmetDatum, QStringLiteral("Boekstukdatum"),
                  VeldSoort::Datum) ||
        !VoegPaar(f, VanafRekEdit, TotenMetRekEdit, QStringLiteral("Rekeningnummer"),
                  VeldSoort::Tekst) ||
        !Voeg(f, JaarEdit, QStringLiteral("Boekjaar"), CompareOp::Eq, VeldSoort::Geheel) ||
        !Voeg(f, PeriodeEdit, QStringLiteral("Periode"), CompareOp::Eq, VeldSoort::Geheel))
        return;
    // The period goes to the heading as typed, apart from its use in the filter.
    const KaartKop kop{BedrijfKop(), PeriodeEdit->text(), VariantKode == QLatin1String("1")};
    Uitvoeren(GrootboekkaartenRapport(*Hoofddatamodule->RixDatabase, f, kop), GrootboekkaartenGroep,
              QStringLiteral("Grootboekkaarten"));
}
