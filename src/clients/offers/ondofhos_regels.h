#pragma once
// The rules of the made-to-measure offers (variant "5"): one offer as the clerk
// edits it, header and lines in memory until "&Opslaan" writes them in one unit
// of work, and the conversion of an offer into an order.
//
// Several workstations: an offer has no number while it is entered; the save
// takes the highest stored number plus one inside its transaction (a number
// taken meanwhile: the next), so the first offer saved gets the next number.
// "&Wijzigen" and delete hold the header's record lock; an offer converted
// meanwhile is neither changed nor deleted.
#include "data/myerrors.h"
#include "invoicing/invoicing.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

namespace rix::db
{
class Database;
}

namespace rix::clients::offers
{

// A refusal of the offer rules; its message is the text shown, nothing was
// written.
class OfferteGeweigerd : public EMyMelding
{
public:
    using EMyMelding::EMyMelding;
};

// One offer on invoicing's order store (offhfdHo, offrglHo; no counter: the
// save numbers it).
class OfferteOpslag : private rix::invoicing::OrderOpslag
{
    using Basis = rix::invoicing::OrderOpslag;

public:
    using Basis::Rij; // field name -> value, as offhfdHo and offrglHo name them
    using Basis::Toestand;
    using Basis::Uitslag;

    using Basis::NietAktiefArtikel;
    using Basis::OnbekendArtikel;
    using Basis::OnbekendeDebiteur;

    using Basis::MaxRegels;

    static QString BestaatNietMeer(qint64 nummer);
    static QString AlOmgezet(qint64 nummer);

    explicit OfferteOpslag(rix::db::Database& db);

    // Shows a stored offer (browse); false when it is not there.
    using Basis::Kop;
    using Basis::Lees;
    using Basis::toestand;
    void ZetKop(const QString& veld, const QVariant& waarde) { ZetKopWaarde(veld, waarde); }
    using Basis::HeeftRegel;
    using Basis::Regels;
    // The line of a row, created (VolgNummer) when there is none.
    using Basis::Regel;
    using Basis::VerwijderRegel;
    using Basis::ZetRegel;

    // "&Nieuw": an offer of today with the company's rates and credit restriction
    // 1; it gets its number when it is saved.
    void Nieuw(double btwHoog, double btwLaag);
    // "&Wijzigen": the header's record lock (RecordLockedError), the offer read
    // as stored now.
    using Basis::Annuleren;
    using Basis::BeginWijzigen;

    // The debtor's data into the header: name, address, country, currency with
    // its rates, the debtor's discount (0 for an unknown debtor), and the
    // delivery address: the debtor's first one, else the debtor's own address.
    Uitslag ZetDebiteur(int debnr);
    // The debtor's delivery addresses (verzadr) in number order.
    using Basis::VerzendAdressen;
    // A delivery address chosen: its name, address, postcode and place, the
    // debtor's country.
    using Basis::KiesVerzendAdres;

    Uitslag ControleerArtikel(int artikel) const;
    // While the article number is typed: an existing article puts its description
    // in the line, anything else clears the line's article data. True when the
    // article exists.
    bool ArtikelGetypt(int volgnr, const QString& tekst);
    // Leaving the article number: an existing active article fills the line
    // (price rule when the price is empty, VAT class, warehouse, manufacturer,
    // NZI code, deposit flag) with the quantity (1 when empty); anything else
    // clears it.
    void VulArtikelRegel(int volgnr);
    // An empty line (no article, no kind) under a line whose article has an
    // existing deposit article takes that article with the quantity of the line
    // above. True when it did.
    bool Emballage(int volgnr);
    // Leaving a line's field: the offer's discount on an article that allows
    // discount (also 0), no price or quantity without an article, the line amount
    // stored when priced.
    void RegelVerlaten(int volgnr);
    // The line amount as printed, to the cent: the typed amount when the price is
    // 0.
    static double RegelBedrag(const Rij& regel);
    // The status bar's totals text: "150,00 (BTW= 22,00) => 172,00", no credit
    // restriction; no VAT for a debtor not liable to it.
    QString TotaalTekst() const;

    // "P" or "L" on any line, "T" from line 2 on (not under a line whose article
    // number is 0); the article data goes, "P" takes article 0, "T" and "L" the
    // article of the line above
    // ("L" on the window's first row none). False when refused.
    bool MaakTekstRegel(int volgnr, QChar soort, bool eersteRijVanVenster);
    // The kind deleted: an article line again, without its text.
    using Basis::MaakArtikelRegel;

    // The lines a save keeps: those with a quantity or a kind, numbered 1, 2, ...
    // in order.
    static QList<Rij> TeBewarenRegels(const QMap<int, Rij>& regels);

    // Writes header (rates: 0 when reverse-charged, else the company's) and lines
    // with Status 1 in one transaction, numbers a new offer, and returns to
    // browse on the saved offer. Throws the database's error or OfferteGeweigerd
    // with every edit kept.
    qint64 Opslaan(double btwHoog, double btwLaag);
    // Deletes the shown offer, lines and header together, under its record lock.
    using Basis::Verwijderen;

private:
    [[noreturn]] void Weiger(const QString& tekst) const override;
    QString VerdwenenTekst(qint64 nummer) const override;
    QString VastTekst(qint64 nummer, bool verwijderen) const override;
};

// "Naar &Order": the offer becomes an order in one transaction: the next order
// number (LaatsteOrdNr, raised inside it), header and lines copied field by
// field, the offer's Status 2. Any failure leaves offer, orders and counter as
// they were and goes to the caller.
class OfferteNaarOrder
{
public:
    static qint64 Omzetten(rix::db::Database& db, qint64 offerte);
};

} // namespace rix::clients::offers
