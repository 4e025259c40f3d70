/*
 * Offers the two price lists as forms that differ only in sorting mode, caption and upper brand
 * bound. The shared base creates the four bounds and, in Maak, copies them into a
 * PrijslijstSelectie for prijslijst.
 */
#include "invoicing/afdprl.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/afdprl_regels.h"
#include "platform/sys/clock.h"

#include <QLineEdit>

TAfdrukkenPrijslijstPerMerknaamForm* AfdrukkenPrijslijstPerMerknaamForm = nullptr;
TAfdrukkenPrijslijstPerArtikelGroepMerknaamForm* AfdrukkenPrijslijstPerArtikelGroepMerknaamForm =
    nullptr;

TAfdrukkenPrijslijstForm::TAfdrukkenPrijslijstForm(const QString& caption, bool perGroep,
                                                   const QString& merkTot, QWidget* parent)
    : TAfdrukkenLijstForm(caption, QStringLiteral("DiversenOverzichtenFakturering"), parent),
      perGroep_(perGroep)
{
    // The query ignores case, so the z's in the upper bounds work the same in either case. A field
    // that is emptied drops its bound altogether.
    GroepVanEdit = Grens(QStringLiteral("GroepVanEdit"), QStringLiteral("vanaf artikelgroep"), 10);
    GroepTotEdit =
        Grens(QStringLiteral("GroepTotEdit"), QStringLiteral("tot en met"), 10, "zzzzzzzzzz");
    MerkVanEdit = Grens(QStringLiteral("MerkVanEdit"), QStringLiteral("vanaf merknaam"), 30);
    MerkTotEdit = Grens(QStringLiteral("MerkTotEdit"), QStringLiteral("tot en met"), 30, merkTot);
}

// Reads the fields anew at each call and passes the texts on unchecked. The optional it returns
// always holds a document.
std::optional<rix::report::PageDocument> TAfdrukkenPrijslijstForm::Maak()
{
    rix::invoicing::PrijslijstSelectie s;
    s.perGroep = perGroep_;
    s.groepVan = GroepVanEdit->text();
    s.groepTot = GroepTotEdit->text();
    s.merkVan = MerkVanEdit->text();
    s.merkTot = MerkTotEdit->text();
    s.bedrijfsNummer = BedrijfsNummer;
    s.bedrijfsnaam = BedrijfsNaam();
    s.datum = rix::sys::Clock::today();
    return rix::invoicing::prijslijst(*Hoofddatamodule->RixDatabase, s);
}

// With perGroep false the list holds active articles only and is sorted by brand, then
// description.
TAfdrukkenPrijslijstPerMerknaamForm::TAfdrukkenPrijslijstPerMerknaamForm(QWidget* parent)
    : TAfdrukkenPrijslijstForm(QStringLiteral("Afdrukken prijslijst op merknaam / alf. volgorde"),
                               false, QStringLiteral("ZZZZZZZZZZZZZZ"), parent)
{
    setObjectName(QStringLiteral("AfdrukkenPrijslijstPerMerknaamForm"));
}

// With perGroep true the list gets group bands and also includes articles that are not active.
TAfdrukkenPrijslijstPerArtikelGroepMerknaamForm::TAfdrukkenPrijslijstPerArtikelGroepMerknaamForm(
    QWidget* parent)
    : TAfdrukkenPrijslijstForm(
          QStringLiteral("Afdrukken prijslijst op artikelgroep / merknaam / alf. volgorde"), true,
          QStringLiteral("zzzzzzzzzzzzzz"), parent)
{
    setObjectName(QStringLiteral("AfdrukkenPrijslijstPerArtikelGroepMerknaamForm"));
}
