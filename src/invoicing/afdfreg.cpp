/*
 * Lets the user set a date, debtor and country range and turns it into the invoice register. The
 * constructor builds the fields and fills in default number bounds. AfdrukBitBtnClick reads the
 * fields into one selection, has factuurRegister build the pages from it and hands them to
 * Uitvoeren. A refused field or a database error ends the run before any output.
 */
#include "invoicing/afdfreg.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/selectieframe_regels.h"
#include "invoicing/afdfreg_regels.h"
#include "invoicing/selectiegrenzen.h"
#include "masterdata/masterdata.h"
#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

TAfdrukkenFactuurRegForm* AfdrukkenFactuurRegForm = nullptr;

TAfdrukkenFactuurRegForm::TAfdrukkenFactuurRegForm(QWidget* parent) : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("AfdrukkenFactuurRegForm"));
    setWindowTitle(QStringLiteral("Afdrukken faktuuregister"));
    setInstanceVariable(AfdrukkenFactuurRegForm);
    VanafDatumEdit = DatumVeld("VanafDatumEdit", QStringLiteral("Vanaf datum"),
                               "VanafDateTimePicker", OngeldigeDatum::TekstBlijft);
    TotenmetDatum = DatumVeld("TotenmetDatum", QStringLiteral("Tot en met datum"),
                              "TotDateTimePicker", OngeldigeDatum::TekstBlijft);
    VanafDebEdit =
        NummerVeld("VanafDebEdit", QStringLiteral("Vanaf debiteurnummer"), 9, Toetsen::Cijfers);
    TotDebEdit =
        NummerVeld("TotDebEdit", QStringLiteral("Tot en met debiteurnummer"), 9, Toetsen::Cijfers);
    VanafLandEdit =
        NummerVeld("VanafLandEdit", QStringLiteral("Vanaf landkode"), 8, Toetsen::Cijfers);
    TotLandEdit =
        NummerVeld("TotLandEdit", QStringLiteral("Tot en met landkode"), 8, Toetsen::Cijfers);
    VanafDebSpeedButton = DebiteurZoekKnop(VanafDebEdit, "VanafDebSpeedButton");
    TotDebSpeedButton = DebiteurZoekKnop(TotDebEdit, "TotDebSpeedButton");
    VanafDebEdit->setText(QStringLiteral("0"));
    TotDebEdit->setText(QStringLiteral("999999"));
    VanafLandEdit->setText(QStringLiteral("0"));
    TotLandEdit->setText(QStringLiteral("99999999"));
    SchermRadioButton->setChecked(true);
}

// Expects veld to sit in a grid layout of this form already, so the constructor calls it after the
// fields exist. It returns the new button, which the form owns as its parent.
QToolButton* TAfdrukkenFactuurRegForm::DebiteurZoekKnop(QLineEdit* veld, const char* naam)
{
    auto* knop = rix::ui::named(new QToolButton(this), naam);
    knop->setText(QStringLiteral("..."));
    // The field's grid is found by asking each grid on the form for the field's index; -1 means it
    // lies elsewhere. The button then takes column 2 of the field's own row, so it follows the
    // field if rows are added above it.
    for (QGridLayout* grid : findChildren<QGridLayout*>()) {
        const int plaats = grid->indexOf(veld);
        if (plaats < 0)
            continue;
        int r = 0, k = 0, rs = 0, ks = 0;
        grid->getItemPosition(plaats, &r, &k, &rs, &ks);
        grid->addWidget(knop, r, 2);
        break;
    }
    connect(knop, &QToolButton::clicked, this, [this, veld] {
        rix::ui::guarded(this, [this, veld] {
            auto* z = rix::ui::createForm(ZoekenDebiteurenForm, this);
            z->exec();
            // Without a selection the field keeps the number it had.
            if (z->Geselecteerd) {
                veld->setText(QString::number(z->Debiteurnummer));
                veld->setFocus();
            }
        });
    });
    return knop;
}

void TAfdrukkenFactuurRegForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    rix::invoicing::FactuurRegisterSelectie s;
    // Each field is paired with the address of its bound in s, so one loop fills both dates.
    for (auto [veld, doel] :
         {std::pair{VanafDatumEdit, &s.vanDatum}, std::pair{TotenmetDatum, &s.totDatum}}) {
        // An empty date is allowed and leaves its bound unset, for which factuurRegister adds no
        // condition. Text that yields no date is refused below instead of being taken as empty.
        if (rix::dialogs::VeldLeeg(TekstVan(veld), VeldSoort::Datum))
            continue;
        const std::optional<QDate> d = veld->date();
        if (!d) {
            rix::dialogs::Weigeren(veld);
            return;
        }
        *doel = *d;
    }
    // The checks stop at the first field that fails, so the fields after it are not looked at in
    // that click.
    if (!rix::invoicing::GeheleGrens(VanafDebEdit, s.vanDebiteur) ||
        !rix::invoicing::GeheleGrens(TotDebEdit, s.totDebiteur) ||
        !rix::invoicing::GeheleGrens(VanafLandEdit, s.vanLand) ||
        !rix::invoicing::GeheleGrens(TotLandEdit, s.totLand))
        return;
    rix::report::PageDocument doc;
    try {
        rix::invoicing::RegisterKop kop;
        kop.bedrijf = rix::invoicing::BedrijfsNaam();
        kop.postkodeWoonplaats = rix::invoicing::BedrijfsPostkodeWoonplaats();
        doc = rix::invoicing::factuurRegister(*Hoofddatamodule->RixDatabase, s, kop);
    } catch (const rix::db::DatabaseError& e) {
        rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Error);
        return;
    }
    if (doc.pages.empty())
        return;
    Uitvoeren(doc, QStringLiteral("Faktuurregister"), QStringLiteral("Factuur register"));
}
