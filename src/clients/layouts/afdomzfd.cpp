/*
 * Gathers the Frendel lines of a delivery period, prints them and, after a question, writes them
 * to a file. The constructor builds the fields, and FormCreate fills in the stored GrossierID and
 * the file path. In the button handler VulFrendel has to run first, because the export reads the
 * work table TmpOmzFD that it fills. The table is dropped once the file has been made or declined,
 * and the GrossierID is then saved for the next time.
 */
#include "clients/layouts/afdomzfd.h"

#include "clients/layouts/afdomzfd_regels.h"
#include "clients/layouts/afdsppt_regels.h"
#include "clients/layouts/onwomzfd.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/seldatum.h"
#include "platform/db/database.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

TAanmakenOmzetFrendelForm* AanmakenOmzetFrendelForm = nullptr;

using namespace rix::clients::layouts;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TAanmakenOmzetFrendelForm::TAanmakenOmzetFrendelForm(QWidget* parent) : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("AanmakenOmzetFrendelForm"));
    setWindowTitle(QStringLiteral("Aanmaken omzetbestand Frendel"));
    setInstanceVariable(AanmakenOmzetFrendelForm);
    GrossierIDEdit = NummerVeld("GrossierIDEdit", QStringLiteral("Grossier-ID"), 14, Toetsen::Vrij);
    VanafDatumEdit =
        NummerVeld("VanafDatumEdit", QStringLiteral("Vanaf afleverdatum"), 10, Toetsen::Vrij);
    VanafDatumBitBtn = kalender(VanafDatumEdit, "VanafDatumBitBtn");
    TotEnMetDatumEdit = NummerVeld("TotEnMetDatumEdit", QStringLiteral("Tot en met afleverdatum"),
                                   10, Toetsen::Vrij);
    TotEnMetDatumBitBtn = kalender(TotEnMetDatumEdit, "TotEnMetDatumBitBtn");
    BestandEdit = NummerVeld("BestandEdit", QStringLiteral("Bestand"), 255, Toetsen::Vrij);
    BestandEdit->setMinimumWidth(260);
    PrintRadioButton->setText(QStringLiteral(" Printer"));
    SchermRadioButton->setText(QStringLiteral(" Scherm"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    OptieLayout->addWidget(ProgressBar);
    // Has to come last: it sets texts in edits that exist only after the lines above.
    FormCreate();
}

void TAanmakenOmzetFrendelForm::FormCreate()
{
    GrossierIDEdit->setText(LeesGrossierId());
    BestandEdit->setText(FrendelPad());
}

// Places a "..." button in the grid row of veld and returns it. The form is its parent and so owns
// it; naam becomes the object name.
QToolButton* TAanmakenOmzetFrendelForm::kalender(QLineEdit* veld, const char* naam)
{
    auto* knop = new QToolButton(this);
    knop->setObjectName(QLatin1String(naam));
    knop->setText(QStringLiteral("..."));
    knop->setToolTip(QStringLiteral("Kalender"));
    // Expects the field grid as the first item of the form's layout. With another layout there the
    // button is still made and connected, but not placed.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()->itemAt(0)->layout())) {
        int rij = 0, kolom = 0, rs = 0, ks = 0;
        // Looks up the row of the field; the button then goes into column 2 of that row.
        grid->getItemPosition(grid->indexOf(veld), &rij, &kolom, &rs, &ks);
        grid->addWidget(knop, rij, 2);
    }
    connect(knop, &QToolButton::clicked, this, [this, knop, veld] {
        rix::ui::guarded(knop, [this, veld] {
            // exec blocks until the dialog closes; the date is then read from the global
            // GeselecteerdeDatum, not from the dialog object.
            auto* f = new TSelecteerDatumForm(this);
            f->exec();
            veld->setText(rix::sys::dateToStr(GeselecteerdeDatum));
        });
    });
    return knop;
}

// Works in two stages. The inner block fills the table and outputs the report; its end destroys
// run and resets the bar, so both are finished before the question about the file appears.
void TAanmakenOmzetFrendelForm::AfdrukBitBtnClick()
{
    {
        Uitvoering run(this, true);
        // The destructor puts the bar back to 0, also on the early return for missing dates and on
        // an exception.
        struct Afloop {
            QProgressBar* balk;
            ~Afloop() { balk->setValue(0); }
        } afloop{ProgressBar};
        // no question after this warning: an empty selection would overwrite a good file
        if (!AlleVeldenIngevuld({VanafDatumEdit->text(), TotEnMetDatumEdit->text()})) {
            MessageDlg(QStringLiteral("Alle velden moeten zijn ingevuld"), MsgType::Warning);
            return;
        }
        const QDate vanaf = rix::sys::strToDate(VanafDatumEdit->text().trimmed());
        const QDate tot = rix::sys::strToDate(TotEnMetDatumEdit->text().trimmed());
        auto& db = *Hoofddatamodule->RixDatabase;
        // A line whose key is already in the table shows up as an error dialog, and filling goes
        // on with the next line. The bar counts order headers, with a maximum of at least 1 so
        // that an empty period doesn't give a busy indicator.
        VulFrendel(
            db, vanaf, tot, [](const QString& m) { MessageDlg(m, MsgType::Error); },
            [this](int n) { ProgressBar->setMaximum(qMax(n, 1)); },
            [this] { ProgressBar->setValue(ProgressBar->value() + 1); });
        // The report prints the dates as typed, while the selection above used the parsed values.
        const rix::report::PageDocument doc = TOverzichtOmzetFrendelQuickReport(db).maak(
            BedrijfsOmschrijving, VanafDatumEdit->text(), TotEnMetDatumEdit->text(),
            GrossierIDEdit->text());
        run.zandloperUit();
        Uitvoeren(doc, QStringLiteral("DiversenOverzichtenFakturering"),
                  QStringLiteral("Overzicht omzet Frendel"));
    }

    auto& db = *Hoofddatamodule->RixDatabase;
    const QString pad = BestandEdit->text().trimmed();
    // Asked only after the report has been output, so the user can judge the lines before the file
    // is replaced.
    if (MessageDlg(QStringLiteral("Bestand Frendel aanmaken?"), MsgType::Confirmation,
                   rix::ui::Buttons::YesNo) == rix::ui::Button::Yes) {
        // SchrijfFrendelBestand returns a text only on failure, so a filled fout means that no new
        // file was put in place.
        if (const auto fout =
                SchrijfFrendelBestand(pad, FrendelBestand(db, GrossierIDEdit->text()))) {
            MessageDlg(QStringLiteral("Het Fren-bestand kan niet geopend worden!") + u'\r' + *fout,
                       MsgType::Information);
            return;
        }
        MessageDlg(QStringLiteral("Frendel bestand ") + pad + QStringLiteral(" is aangemaakt!"),
                   MsgType::Information);
    } else {
        MessageDlg(QStringLiteral("Frendel bestand NIET aangemaakt"), MsgType::Information);
    }
    // Cleaning up comes after FrendelBestand has read the table, and also follows a No. An error
    // in dropping it is swallowed, so that it can't keep the GrossierID from being saved.
    try {
        if (db.WorkTableExists(QStringLiteral("TmpOmzFD")))
            db.Execute(QStringLiteral("DROP TABLE ") +
                       rix::db::Database::quoteName(
                           rix::db::Database::sqlTableName(QStringLiteral("TmpOmzFD"))));
    } catch (const std::exception&) {
    }
    SchrijfGrossierId(GrossierIDEdit->text());
}
