/*
 * Asks for ranges of period, year, article and brand and prints a turnover statistic per article.
 * The constructor creates the fields with defaults for the current year. The button handler passes
 * their texts on unparsed, lets BouwOmzetPerArtikel gather the totals while it drives the progress
 * bar, and has the report class lay them out. Output follows only if the report has pages.
 */
#include "clients/layouts/afdomzart2.h"

#include "clients/layouts/afdosdar2_regels.h"
#include "clients/layouts/onwomzart2.h"
#include "data/hoofddm.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

TAfdrukkenOmzetStatistiekenForm2* AfdrukkenOmzetStatistiekenForm2 = nullptr;

using namespace rix::clients::layouts;

TAfdrukkenOmzetStatistiekenForm2::TAfdrukkenOmzetStatistiekenForm2(QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setObjectName(QStringLiteral("AfdrukkenOmzetStatistiekenForm2"));
    setWindowTitle(QStringLiteral("Afdrukken van omzetstatistieken per artikel"));
    setInstanceVariable(AfdrukkenOmzetStatistiekenForm2);
    KopRegel(QStringLiteral("Selectie:"));
    MaandEditVanaf =
        NummerVeld("MaandEditVanaf", QStringLiteral("Periode vanaf"), 2, Toetsen::Cijfers);
    MaandEditTotEnMet =
        NummerVeld("MaandEditTotEnMet", QStringLiteral("t / m"), 2, Toetsen::Cijfers);
    JaarEditVanaf = NummerVeld("JaarEditVanaf", QStringLiteral("Jaar vanaf"), 4, Toetsen::Cijfers);
    JaarEditTotEnMet = NummerVeld("JaarEditTotEnMet", QStringLiteral("t / m"), 4, Toetsen::Cijfers);
    ArtEditVanaf = NummerVeld("ArtEditVanaf", QStringLiteral("Artnr vanaf"), 8, Toetsen::Cijfers);
    ArtEditTotEnMet = NummerVeld("ArtEditTotEnMet", QStringLiteral("t / m"), 8, Toetsen::Cijfers);
    FabrikantVanAfEdit =
        NummerVeld("FabrikantVanAfEdit", QStringLiteral("Vanaf merknaam"), 30, Toetsen::Vrij);
    FabrikantTotEdit =
        NummerVeld("FabrikantTotEdit", QStringLiteral("Tot en met merknaam"), 30, Toetsen::Vrij);
    // Both brand bounds are put in upper case mode, so the two ends of the range are entered in
    // the same form.
    rix::ui::setUpperCase(FabrikantVanAfEdit, true);
    rix::ui::setUpperCase(FabrikantTotEdit, true);
    const QString jaar = QString::number(rix::sys::Clock::today().year());
    // The defaults leave the selection wide open within the current year: 99 and 99999999 are the
    // largest values of two and eight digits. The brand bounds start empty.
    MaandEditVanaf->setText(QStringLiteral("1"));
    MaandEditTotEnMet->setText(QStringLiteral("99"));
    JaarEditVanaf->setText(jaar);
    JaarEditTotEnMet->setText(jaar);
    ArtEditVanaf->setText(QStringLiteral("0"));
    ArtEditTotEnMet->setText(QStringLiteral("99999999"));
    PrintRadioButton->setText(QStringLiteral("Naar printer"));
    SchermRadioButton->setText(QStringLiteral("Naar scherm"));
    PrintRadioButton->setChecked(true);
    AfdrukBitBtn->setText(QStringLiteral("&Uitvoeren"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    OptieLayout->addWidget(ProgressBar);
}

void TAfdrukkenOmzetStatistiekenForm2::AfdrukBitBtnClick()
{
    Uitvoering run(this, true);
    // Resets the bar through a destructor, so it returns to 0 on every way out of the handler,
    // also when building the report throws.
    struct Afloop {
        QProgressBar* balk;
        ~Afloop() { balk->setValue(0); }
    } afloop{ProgressBar};
    OmzetMerkSelectie s;
    s.periode = {MaandEditVanaf->text(), MaandEditTotEnMet->text()};
    s.jaar = {JaarEditVanaf->text(), JaarEditTotEnMet->text()};
    s.artikel = {ArtEditVanaf->text(), ArtEditTotEnMet->text()};
    s.merk = {FabrikantVanAfEdit->text(), FabrikantTotEdit->text()};
    auto& db = *Hoofddatamodule->RixDatabase;
    // The first callback receives the number of steps, the second is called per step. The maximum
    // is kept at 1 or more because a QProgressBar with both limits at 0 shows a busy indicator
    // instead of progress.
    const OmzetArtikelTotaal totaal = BouwOmzetPerArtikel(
        db, s, [this](int n) { ProgressBar->setMaximum(qMax(n, 1)); },
        [this] { ProgressBar->setValue(ProgressBar->value() + 1); });
    // The report gets the period and year bounds from the selection itself, so they are the same
    // texts the totals were built with.
    const rix::report::PageDocument doc = TOmzetPerArtikelQuickReport2(db).maak(
        totaal, rix::dialogs::BedrijfKop(), rix::sys::Clock::today(), s.periode, s.jaar);
    run.zandloperUit();
    // An empty selection can give a document without pages; the handler then ends without output
    // or message.
    if (!doc.pages.empty())
        Uitvoeren(doc, QStringLiteral("DiversenOverzichtenFakturering"),
                  QStringLiteral("Omzetstatistiek per artikel "));
}
