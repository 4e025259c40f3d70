/*
 * Builds the selection windows for three ageing analyses and starts their reports. One base
 * constructor creates the fields according to the OuderdomSoort it gets, and the subclasses add
 * only title and help context. On printing, the ranges are checked in turn, the fields are copied
 * into an OuderdomSelectie, and OuderdomsRapport produces the document that Uitvoeren receives. A
 * failed range check ends the run before anything is queried.
 */
#include "followup/afdouddeb.h"

#include "data/hoofddm.h"
#include "dialogs/zknalg.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QLineEdit>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TAfdOudDebForm* AfdOudDebForm = nullptr;
TAfdOudCredForm* AfdOudCredForm = nullptr;
TAfdOudDebVForm* AfdOudDebVForm = nullptr;

using namespace rix::followup;

using rix::dialogs::OngeldigeDatum;
using rix::dialogs::Toetsen;

TAfdOudForm::TAfdOudForm(OuderdomSoort soort, QWidget* parent)
    : TAfdRelatieSelectieForm(soort == OuderdomSoort::Crediteuren, parent), soort_(soort)
{
    // The creditor member keeps a text that is no date; the debtor members empty it.
    const OngeldigeDatum ongeldig =
        crediteuren_ ? OngeldigeDatum::TekstBlijft : OngeldigeDatum::LeegMaken;
    VanafDatumEdit =
        DatumVeld("VanafDatumEdit", QStringLiteral("Vanaf datum"), "DateTimePicker", ongeldig);
    TotenmetDatum =
        DatumVeld("TotenmetDatum", QStringLiteral("Tot en met datum"), "DateTimePicker1", ongeldig);
    RelatieVelden();
    VanafNummerEdit->setText(QStringLiteral("0"));
    TotNummerEdit->setText(soort == OuderdomSoort::DebiteurenPerVertegenwoordiger
                               ? QStringLiteral("99999999")
                               : QStringLiteral("999999"));
    Zoekveld2Edit = NummerVeld("Zoekveld2Edit", QStringLiteral("Zoekveld2"), 6, Toetsen::Vrij);
    rix::ui::setUpperCase(Zoekveld2Edit, true);
    // The other two kinds stop here, so their representative fields and search buttons remain
    // null; AfdrukBitBtnClick uses that to tell whether there is a representative range to read.
    if (soort != OuderdomSoort::DebiteurenPerVertegenwoordiger)
        return;
    VanafVertegenwoordigerEdit =
        NummerVeld("VanafVertegenwoordigerEdit", QStringLiteral("Vanaf vertegenwoordigers kode"), 9,
                   Toetsen::Cijfers);
    ToTEnMetVertegenwoordigerEdit =
        NummerVeld("ToTEnMetVertegenwoordigerEdit",
                   QStringLiteral("Tot en met vertegenwoordigers kode"), 9, Toetsen::Cijfers);
    VanafVertegenwoordigerEdit->setText(QStringLiteral("0"));
    ToTEnMetVertegenwoordigerEdit->setText(QStringLiteral("99999999"));
    // Makes the search action for one field. The inner lambda holds its own copy of the pointer,
    // since it is called after this constructor has ended. An empty result from the search window
    // becomes nullopt, meaning that nothing was chosen.
    auto zoek = [](QLineEdit* veld) {
        return [veld]() -> std::optional<QString> {
            QString gekozen;
            ZoekenAlg(QStringLiteral("Zoeken vertegenwoordiger"), QStringLiteral("Rix"),
                      QStringLiteral("Select * From Vertegnw.db  Order by Naam"), {},
                      ZoekVelden{QStringLiteral("Kode"), QStringLiteral("Naam")},
                      QStringLiteral("Kode"), veld->text(), ZoekVelden{QString(), QString()},
                      {80, 150}, false, gekozen);
            if (gekozen.isEmpty())
                return std::nullopt;
            return gekozen;
        };
    };
    SpeedButton1 =
        ZoekKnop(VanafVertegenwoordigerEdit, "SpeedButton1", zoek(VanafVertegenwoordigerEdit));
    SpeedButton2 = ZoekKnop(ToTEnMetVertegenwoordigerEdit, "SpeedButton2",
                            zoek(ToTEnMetVertegenwoordigerEdit));
}

void TAfdOudForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    if (!DatumBereikInOrde(VanafDatumEdit, TotenmetDatum))
        return;
    // The creditor member does not compare its numbers: a reversed range selects nothing.
    if (!crediteuren_ && !NummersInOrde())
        return;
    OuderdomSelectie s;
    s.soort = soort_;
    if (VanafVertegenwoordigerEdit) {
        const QString van = VanafVertegenwoordigerEdit->text();
        const QString tot = ToTEnMetVertegenwoordigerEdit->text();
        // Compared only when both ends are filled in, and as numbers, not as text: 9 to 10 passes,
        // 20 to 5 gives the warning, puts the focus back on the first field and stops.
        if (!van.isEmpty() && !tot.isEmpty() && van.toLongLong() > tot.toLongLong()) {
            rix::ui::MessageDlg(VertegenwoordigerBereikTekst, rix::ui::MsgType::Warning);
            VanafVertegenwoordigerEdit->setFocus();
            return;
        }
        // An end that is empty or not a number falls back to the widest value, 0 below and the
        // largest 32-bit integer above. Clearing both fields therefore selects 0 to 2147483647,
        // wider than the 99999999 filled in at the start.
        bool ok = false;
        const qint64 vanaf = van.toLongLong(&ok);
        s.vanafVertegenwoordiger = ok ? vanaf : 0;
        const qint64 totenmet = tot.toLongLong(&ok);
        s.totenmetVertegenwoordiger = ok ? totenmet : 2147483647;
    }
    // Spaces around the search text are dropped, so a field with only spaces counts as empty.
    s.zoekveld2 = Zoekveld2Edit->text().trimmed();
    s.vanafDatum = VanafDatumEdit->date().value_or(QDate());
    s.totenmetDatum = TotenmetDatum->date().value_or(QDate());
    const QDate vandaag = rix::sys::Clock::today();
    const bool geldig = LeesBereik(s);
    const QString kop = rix::dialogs::BedrijfKop();
    // Two overloads: the first gets the database and the selection, the second an empty list of
    // rows. An unreadable range thus still gives a document, with the same heading and date but no
    // rows.
    Uitvoeren(geldig ? OuderdomsRapport(*Hoofddatamodule->RixDatabase, s, kop, vandaag)
                     : OuderdomsRapport(QList<OuderdomRij>(), soort_, kop, vandaag),
              rix::dialogs::FinancieleGroep, windowTitle());
}

TAfdOudDebForm::TAfdOudDebForm(QWidget* parent) : TAfdOudForm(OuderdomSoort::Debiteuren, parent)
{
    setWindowTitle(QStringLiteral("Afdrukken ouderdomsanalyse debiteuren"));
    setProperty("helpContext", 80);
}

TAfdOudCredForm::TAfdOudCredForm(QWidget* parent) : TAfdOudForm(OuderdomSoort::Crediteuren, parent)
{
    setWindowTitle(QStringLiteral("Afdrukken ouderdomsanalyse crediteuren"));
    setProperty("helpContext", 79);
}

TAfdOudDebVForm::TAfdOudDebVForm(QWidget* parent)
    : TAfdOudForm(OuderdomSoort::DebiteurenPerVertegenwoordiger, parent)
{
    setWindowTitle(QStringLiteral("Afdrukken ouderdomsanalyse debiteuren per vertegenwoordiger"));
    setProperty("helpContext", 81);
}
