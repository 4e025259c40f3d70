/*
 * Takes the selection for the VAT overview, checks it step by step and passes it to the
 * calculation and the report. The checks run in a fixed order and the first failure ends the run,
 * so the user sees one problem at a time. The journal code for balance mutations is remembered per
 * company in the ini file: FormCreate reads it and FormClose writes it back. That code is needed
 * only when balance mutations are left out.
 */
#include "reports/afdbtw.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TAfdrukkenbtwoverzichtForm* AfdrukkenbtwoverzichtForm = nullptr;

using namespace rix::reports;

using namespace rix::dialogs;

namespace
{

const QString IniSleutel = QStringLiteral("Dagboek_beginbalans");

// Makes a new object on each call, so reading and writing do not share an open file.
rix::sys::IniFile ProgrammaIni()
{
    return rix::sys::IniFile(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
}

// The focus moves after the message call, so the user is taken to the field to correct.
void Waarschuw(const QString& tekst, QWidget* focus)
{
    rix::ui::MessageDlg(tekst, rix::ui::MsgType::Warning);
    focus->setFocus();
}

} // namespace

TAfdrukkenbtwoverzichtForm::TAfdrukkenbtwoverzichtForm(QWidget* parent)
    : TAfdrukSelectieForm(parent)
{
    setWindowTitle(QStringLiteral("Afdrukken btwoverzicht"));
    setProperty("helpContext", 25);
    PeriodeEdit = NummerVeld("PeriodeEdit", QStringLiteral("Periode "), 4, Toetsen::Cijfers);
    BoekjaarEdit = NummerVeld("BoekjaarEdit", QStringLiteral("Boekjaar"), 4, Toetsen::Cijfers);
    VanafDatumEdit = DatumVeld("VanafDatumEdit", QStringLiteral("Vanaf datum"), "DateTimePicker",
                               OngeldigeDatum::LeegMaken);
    TotenmetDatum = DatumVeld("TotenmetDatum", QStringLiteral("Tot en met datum"),
                              "DateTimePicker1", OngeldigeDatum::LeegMaken);
    for (rix::ui::DateEdit* d : {VanafDatumEdit, TotenmetDatum})
        rix::ui::setKeyFilter(d, rix::ui::KeyFilter::DigitsAndDot);
    DagBEdit =
        NummerVeld("DagBEdit", QStringLiteral("Dagboekkode balansmutaties"), 8, Toetsen::Vrij);
    DagBLabel = nullptr;
    // The label made by NummerVeld is found through its buddy link, so that it can be hidden along
    // with the field. DagBLabel stays null if no label has that link, hence the checks further
    // down.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == DagBEdit)
            DagBLabel = l;

    CumCheckBox = new QCheckBox(QStringLiteral("cumulatief "), this);
    CumCheckBox->setObjectName(QStringLiteral("CumCheckBox"));
    CumCheckBox->setChecked(true);
    auto* balans = new QGroupBox(QStringLiteral("Balansmutaties meenemen"), this);
    auto* balansLayout = new QVBoxLayout(balans);
    JaRadioButton = new QRadioButton(QStringLiteral("Ja"), balans);
    JaRadioButton->setObjectName(QStringLiteral("JaRadioButton"));
    NeeRadioButton = new QRadioButton(QStringLiteral("Nee"), balans);
    NeeRadioButton->setObjectName(QStringLiteral("NeeRadioButton"));
    // The clicked signal comes from the user's click, not from setChecked, so the handlers do not
    // run at start. That fits, because "Nee" goes with the journal field as built, visible.
    NeeRadioButton->setChecked(true);
    balansLayout->addWidget(JaRadioButton);
    balansLayout->addWidget(NeeRadioButton);
    OptieLayout->insertWidget(0, CumCheckBox);
    OptieLayout->insertWidget(1, balans);
    connect(JaRadioButton, &QRadioButton::clicked, this, [this] { JaRadioButtonClick(); });
    connect(NeeRadioButton, &QRadioButton::clicked, this, [this] { NeeRadioButtonClick(); });
    // Runs last because it fills the fields created above.
    FormCreate();
}

// The section name follows the current company: number 3 uses "Bedr3", so each company keeps its
// own journal code.
QString TAfdrukkenbtwoverzichtForm::IniSectie()
{
    return QStringLiteral("Bedr") + QString::number(BedrijfsNummer);
}

void TAfdrukkenbtwoverzichtForm::FormCreate()
{
    const QDate vandaag = rix::sys::Clock::today();
    // Padded to two digits, so March appears as "03".
    PeriodeEdit->setText(QStringLiteral("%1").arg(vandaag.month(), 2, 10, QLatin1Char('0')));
    BoekjaarEdit->setText(QString::number(vandaag.year()));
    DagBEdit->setText(ProgrammaIni().readString(IniSectie(), IniSleutel));
}

void TAfdrukkenbtwoverzichtForm::FormClose(rix::ui::CloseAction& action)
{
    // Written back whatever was chosen, also when empty.
    ProgrammaIni().writeString(IniSectie(), IniSleutel, DagBEdit->text());
    TAfdrukSelectieForm::FormClose(action);
}

// Only hides the field. Its text stays, so it returns with "Nee" and is still saved on closing.
void TAfdrukkenbtwoverzichtForm::JaRadioButtonClick()
{
    DagBEdit->hide();
    if (DagBLabel)
        DagBLabel->hide();
}

void TAfdrukkenbtwoverzichtForm::NeeRadioButtonClick()
{
    DagBEdit->show();
    if (DagBLabel)
        DagBLabel->show();
}

void TAfdrukkenbtwoverzichtForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    if (!DatumBereikInOrde(VanafDatumEdit, TotenmetDatum))
        return;
    const auto van = VanafDatumEdit->date();
    const auto tot = TotenmetDatum->date();
    // Both dates or neither: a start date without an end date is refused, just like the reverse.
    // Two empty fields pass, leaving the selection without date bounds.
    if (bool(van) != bool(tot)) {
        Waarschuw(QStringLiteral("Beide datumvelden moeten worden ingevuld of worden leeg "
                                 "gelaten!"),
                  VanafDatumEdit);
        return;
    }
    rix::db::Database& db = *Hoofddatamodule->RixDatabase;
    if (BtwAnalyseLeeg(db)) {
        rix::ui::MessageDlg(BtwAnalyseLeegTekst, rix::ui::MsgType::Warning);
        return;
    }
    BtwSelectie s;
    // With "Ja" the journal field is not looked at, and beginbalansDagboek keeps the default of
    // BtwSelectie.
    if (NeeRadioButton->isChecked()) {
        const QString kode = DagBEdit->text().trimmed();
        if (kode.isEmpty()) {
            Waarschuw(QStringLiteral("U moet een nog een dagboekkode opgeven!"), DagBEdit);
            return;
        }
        if (!DagboekBestaat(db, kode)) {
            Waarschuw(QStringLiteral("Dagboekkode ") + kode + QStringLiteral(" bestaat niet !") +
                          u'\r' + QStringLiteral("Vul een bestaande dagboekkode in!"),
                      DagBEdit);
            return;
        }
        s.beginbalansDagboek = kode.toInt();
    }
    // Reads an optional whole number. An empty field is accepted and leaves the target unset; text
    // that is no valid number is refused, and the result false stops the run.
    auto geheel = [](QLineEdit* veld, std::optional<int>& naar) {
        if (VeldLeeg(veld->text(), VeldSoort::Geheel))
            return true;
        const QVariant v = VeldWaarde(veld->text(), VeldSoort::Geheel);
        if (!v.isValid()) {
            Weigeren(veld);
            return false;
        }
        naar = v.toInt();
        return true;
    };
    // The second field is read only when the first was accepted, so at most one field is refused
    // per run.
    if (!geheel(PeriodeEdit, s.periode) || !geheel(BoekjaarEdit, s.boekjaar))
        return;
    s.vanDatum = van;
    s.totDatum = tot;
    s.cumulatief = CumCheckBox->isChecked();

    BtwKop kop;
    // The heading takes period and year as typed, while the selection uses the parsed numbers:
    // "03" is printed as "03" but selects period 3.
    kop.numNaam = QString::number(BedrijfsNummer) + u' ' + BedrijfNaam();
    kop.periode = PeriodeEdit->text();
    kop.boekjaar = BoekjaarEdit->text();
    // Without a date the heading gets an empty text; the check above ensures that both are then
    // empty.
    kop.vanDatum = van ? rix::sys::dateToStr(*van) : QString();
    kop.totDatum = tot ? rix::sys::dateToStr(*tot) : QString();
    kop.moment = rix::sys::Clock::now();
    kop.cumulatief = s.cumulatief;
    // The calculation finishes before the layout starts, since its result is an argument of the
    // report.
    Uitvoeren(BtwOverzichtRapport(BtwOverzichtBerekenen(db, s), kop), FinancieleGroep,
              QStringLiteral("BTW-overzicht"));
}
