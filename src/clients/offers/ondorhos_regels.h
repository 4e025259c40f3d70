#pragma once
// The rules of the made-to-measure order entry (variant "5"): the unit price
// and discount of a line, and one order as the clerk edits it, header and lines
// in memory until "&Opslaan" writes them, header, lines, renumbering and status
// together in one transaction. A failed save leaves the database as it was and
// keeps every edit. "&Wijzigen" and delete hold the header's record lock; an
// invoiced order is never changed.
#include "clients/offers/hostreltotalen.h"
#include "data/myerrors.h"
#include "invoicing/invoicing.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace rix::db
{
class Database;
struct FieldDef;
} // namespace rix::db

namespace rix::clients::offers
{

// A refusal of the order rules; its message is the text shown, nothing was
// written.
class HostrelOrderGeweigerd : public EMyMelding
{
public:
    using EMyMelding::EMyMelding;
};

// The price of a line: invoicing's price rule with this entry's steps.
using HostrelPrijsBronnen = rix::invoicing::PrijsBronnen;
using VerkoopPrijs = rix::invoicing::PrijsEnKorting;

// The selling price; only for a debtor with discount and an article that allows
// it: the agreement for the article (its price, else its discount), else the
// group's discount, else a running promotion (from its first day up to, not
// including, its last), else the discount of the delivery condition (1, 2, 9).
VerkoopPrijs BepaalVerkoopPrijs(const HostrelPrijsBronnen& b);
// The same from the stored sources of the debtor, article and order.
VerkoopPrijs BepaalVerkoopPrijs(rix::db::Database& db, int debiteur, int artikel,
                                const QDate& orderDatum, int aflevercondities);

// The article data of a made-to-measure line (an order's or an offer's), cleared when the line
// is emptied: invoicing's, the measures, the price unit and the line amount.
QStringList HostrelArtikelVelden();

// One order of variant "5" on invoicing's order store (fcthfdHo, fctrglHo, the
// order counter, the header's record lock): the lines written through
// statements, the order shown after a save being the header as entered and the
// lines as stored.
class HostrelOrderOpslag : private rix::invoicing::OrderOpslag
{
    using Basis = rix::invoicing::OrderOpslag;

public:
    using Basis::Rij; // field name -> value, as fcthfdHo and fctrglHo name them
    using Basis::Toestand;
    using Basis::Uitslag;

    using Basis::AlGefactureerd;
    using Basis::BestaatNietMeer;
    using Basis::NietAktiefArtikel;
    using Basis::OnbekendArtikel;
    using Basis::OnbekendeDebiteur;
    static QString StatusTekst(const QVariant& status);

    using Basis::MaxRegels;

    explicit HostrelOrderOpslag(rix::db::Database& db);

    // Shows a stored order (browse); false when it is not there.
    using Basis::Lees;
    using Basis::toestand;
    bool bewerken() const { return toestand_ != Toestand::Bladeren; }
    using Basis::Kop;
    void ZetKop(const QString& veld, const QVariant& waarde) { ZetKopWaarde(veld, waarde); }
    using Basis::HeeftRegel;
    using Basis::Regel;
    using Basis::Regels;
    using Basis::ZetRegel;
    bool IsTekstRegel(int volgnr) const;

    // "&Nieuw": the next order number (committed at once: a cancelled order keeps
    // it used), today as order and delivery date, condition 1, these VAT rates,
    // credit restriction 1.
    qint64 Nieuw(double btwHoog, double btwLaag);
    // "&Wijzigen": the header's record lock (RecordLockedError), the order read
    // as stored now; refused for an order invoiced meanwhile.
    using Basis::Annuleren;
    using Basis::BeginWijzigen;

    // The debtor left: its data, currency and first delivery address (or its own
    // address) into the header. An unknown debtor changes nothing more.
    Uitslag ZetDebiteur(int debnr);
    bool DebiteurBtwPlichtig() const { return btwPlichtig_; }
    using Basis::KiesVerzendAdres;
    using Basis::VerzendAdressen;
    // "BTW Verlegd": rates 0 when ticked, else these (the company's) rates.
    void ZetBtwVerlegd(bool verlegd, double btwHoog, double btwLaag);

    Uitslag ControleerArtikel(int artikel) const;
    // The article number as typed: an existing article puts its description on
    // the line, anything else clears the line's article data. True when the
    // article exists.
    bool ArtikelGetypt(int volgnr, const QString& tekst);
    // Empties the line's article data (description, prices, VAT, quantity,
    // measures, ...).
    void MaakRegelLeeg(int volgnr);
    // Fills an article line with this quantity: the article's data, and its price
    // and discount when the unit price is empty; an unknown or inactive article
    // clears it.
    void VulArtikelRegel(int volgnr, double aantal);
    // Leaving the article number: filled with the typed quantity or 1; then the
    // verdict.
    Uitslag ArtikelVerlaten(int volgnr);
    // Entering the article number of an empty line: the deposit article of the
    // line above with its quantity; true when one was put on the line (else the
    // line's data is cleared).
    bool VulEmballage(int volgnr);
    // A row being entered: an existing line without article number and kind is
    // dropped first, then the row has a line.
    void RegelBetreden(int volgnr, bool naTekstLetter);
    // "T", "P" or "L" typed in the article number (line 2 or later): a text line;
    // "T" is refused below a line whose article number is 0. False when no text
    // line was made.
    bool MaakTekstRegel(int volgnr, QChar letter);
    // The kind letter deleted: an article line again.
    using Basis::MaakArtikelRegel;
    // Leaving a line editor: the invoice discount, no price or quantity without
    // an article, and the line amount in RegelPrijs when there is a unit price.
    void RegelVerlaten(int volgnr);

    // The totals over the lines as they are now (the debtor's VAT liability
    // included).
    HostrelTotalen Totalen() const;

    // Writes the order: the rates (0 when reverse-charged, else these), an empty
    // credit restriction as 0, lines without quantity and kind dropped and the
    // rest renumbered, and Status 1, in one transaction. Throws the database's
    // error or HostrelOrderGeweigerd with every edit kept; on success browse
    // state on the saved order.
    qint64 Opslaan(double btwHoog, double btwLaag);
    // Deletes the shown order, lines and header in one transaction, under its
    // record lock.
    using Basis::Verwijderen;

    using Basis::database;

private:
    [[noreturn]] void Weiger(const QString& tekst) const override;
    QString VastTekst(qint64 nummer, bool verwijderen) const override;
    void NaLezen() override;
    QVariant OpslagVorm(const rix::db::FieldDef& veld, const QVariant& waarde) const override;
    bool btwPlichtig_ = true;
};

} // namespace rix::clients::offers
