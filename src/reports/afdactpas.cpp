/*
 * Collects the selection for the balance sheet or the profit and loss statement and starts the
 * report. One form serves both: soort_ is fixed at construction and decides the titles, which keys
 * the period fields take and whether the result code fields exist. On print, the fields become a
 * filter, the filter gives totals per code, and the totals become the page document. The
 * calculation and layout are in the rules functions.
 */
#include "reports/afdactpas.h"

#include "data/hoofddm.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QProgressBar>

TOverzichtAktivaPassivaForm* OverzichtAktivaPassivaForm = nullptr;

using namespace rix::reports;

using namespace rix::dialogs;

// The public constructor gives the balance sheet; a derived form reaches the other kind through
// the protected constructor.
TOverzichtAktivaPassivaForm::TOverzichtAktivaPassivaForm(QWidget* parent)
    : TOverzichtAktivaPassivaForm(parent, Jaaroverzicht::AktivaPassiva)
{
}

TOverzichtAktivaPassivaForm::TOverzichtAktivaPassivaForm(QWidget* parent, Jaaroverzicht soort)
    : TAfdrukSelectieForm(parent), soort_(soort)
{
    const bool balans = soort == Jaaroverzicht::AktivaPassiva;
    setWindowTitle(balans ? QStringLiteral("Aktiva/Passiva overzicht")
                          : QStringLiteral("Overzicht Winst en Verlies"));
    JaarEdit = NummerVeld("JaarEdit", QStringLiteral("Vanaf boekjaar "), 4, Toetsen::Cijfers);
    EditTotJaar =
        NummerVeld("EditTotJaar", QStringLiteral("Tot en met boekjaar"), 4, Toetsen::Cijfers);
    // Period fields are limited to digits for the balance sheet only; the profit and loss
    // statement takes free text. The key filter further down makes the same distinction, so change
    // both together.
    const Toetsen periode = balans ? Toetsen::Cijfers : Toetsen::Vrij;
    PeriodeEdit = NummerVeld("PeriodeEdit", QStringLiteral("Vanaf periode "), 4, periode);
    TotPeriodeEdit =
        NummerVeld("TotPeriodeEdit", QStringLiteral("Tot en met periode "), 4, periode);
    VanafDatumEdit = DatumVeld("VanafDatumEdit", QStringLiteral("Vanaf datum"), "DateTimePicker",
                               OngeldigeDatum::TekstBlijft);
    TotenmetDatum = DatumVeld("TotenmetDatum", QStringLiteral("Tot en met datum"),
                              "DateTimePicker1", OngeldigeDatum::TekstBlijft);
    // These members have no initializer in the class, so they are set to null here for the profit
    // and loss statement, which has no such fields. Check for null before using them.
    DebetKleinerCreditEdit = nullptr;
    CreditKleinerDebetEdit = nullptr;
    if (balans) {
        KopRegel(QStringLiteral("Kode aktiva/passiva netto resultaat :"));
        DebetKleinerCreditEdit =
            NummerVeld("DebetKleinerCreditEdit", QStringLiteral("Indien Debet kleiner Credit"), 8,
                       Toetsen::Cijfers);
        CreditKleinerDebetEdit =
            NummerVeld("CreditKleinerDebetEdit", QStringLiteral("Indien Credit kleiner Debet"), 8,
                       Toetsen::Cijfers);
        for (QLineEdit* e : {DebetKleinerCreditEdit, CreditKleinerDebetEdit})
            rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Digits);
        DebetKleinerCreditEdit->setText(QStringLiteral("22044"));
        CreditKleinerDebetEdit->setText(QStringLiteral("22033"));
    }
    for (QLineEdit* e : {JaarEdit, EditTotJaar})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Digits);
    if (balans)
        for (QLineEdit* e : {PeriodeEdit, TotPeriodeEdit})
            rix::ui::setKeyFilter(e, rix::ui::KeyFilter::Digits);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    // Puts the bar just above the last item of the frame's layout. In an empty layout the index
    // would be -1, which Qt treats as appending.
    if (auto* hoofd = qobject_cast<QBoxLayout*>(layout()))
        hoofd->insertWidget(hoofd->count() - 1, ProgressBar1);
    // Must come last, since it writes into the fields made above.
    FormCreate();
}

// Fills the selection with default bounds read from the database, so the main data module must
// exist before this form is constructed.
void TOverzichtAktivaPassivaForm::FormCreate()
{
    const MutatieGrenzen g = MutatieStandaarden(*Hoofddatamodule->RixDatabase);
    JaarEdit->setText(g.vanJaar);
    EditTotJaar->setText(g.totJaar);
    PeriodeEdit->setText(g.vanPeriode);
    TotPeriodeEdit->setText(g.totPeriode);
    VanafDatumEdit->setText(g.vanDatum);
    TotenmetDatum->setText(g.totDatum);
}

void TOverzichtAktivaPassivaForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    const std::optional<BereikFilter> f = MutatieFilter(VanafDatumEdit, TotenmetDatum, JaarEdit,
                                                        EditTotJaar, PeriodeEdit, TotPeriodeEdit);
    // No filter means the selection could not be used; the run ends before the database is
    // queried.
    if (!f)
        return;
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    ProgressBar1->setValue(0);
    const VerdichtingUitkomst uit = VerdichtingTotalen(db, *f, soort_);
    // The totals come from one call, so the bar goes from empty to full rather than following each
    // mutation. The lower bound of 1 matters when nothing was selected: a range of 0 to 0 would
    // make Qt show a busy indicator instead of a full bar.
    ProgressBar1->setRange(0, int(std::max<qint64>(uit.mutaties, 1)));
    ProgressBar1->setValue(ProgressBar1->maximum());
    // One account without a code stops the whole report, because its amounts would be missing from
    // the totals. The user gets the account numbers instead.
    if (uit.zonderKode) {
        rix::ui::ShowMessage(ZonderAPKodeTekst(uit.rekeningenZonderKode));
        return;
    }
    const bool balans = soort_ == Jaaroverzicht::AktivaPassiva;
    Uitvoeren(JaaroverzichtRapport(uit.totalen, VerdichtingNamen(db), soort_, BedrijfKop(),
                                   rix::sys::Clock::today()),
              FinancieleGroep,
              balans ? QStringLiteral("Overzicht Aktiva/Passiva")
                     : QStringLiteral("Overzicht Winst en Verlies"));
}
