#pragma once
// Nobrand's postings: one invoice per order, booked at home value with the sales rate
// (ValutaVerkoopKoers / ValutaPer, 0 read as 1) and the invoice currency beside it. Rows go to
// the invoicing writer (DoorboekRijen, whole-number quantities); a row that cannot be made
// leaves a "FOUT! ..." text and is left out, so the run can refuse before it asks.
//
// Use: one NobrandBoeking per run; Boek() per invoice in the run's order, Slot() once after the
// last invoice for the exchange difference of the whole run.
#include "clients/layouts/klantorder.h"
#include "invoicing/invoicing.h"

#include <QStringList>
#include <optional>
#include <stdexcept>

namespace rix::clients::layouts
{

// A row the writer refuses before it starts; its text follows the prefix of the step.
class ENobrandBoeking : public std::runtime_error
{
public:
    explicit ENobrandBoeking(const QString& tekst)
        : std::runtime_error(tekst.toStdString()), tekst_(tekst)
    {
    }
    const QString& tekst() const { return tekst_; }

private:
    QString tekst_;
};
class EGeenGBRBTWLaag : public ENobrandBoeking
{
public:
    EGeenGBRBTWLaag()
        : ENobrandBoeking(QStringLiteral("U heeft geen grootboekrekening BTW Laag ingevuld bij de "
                                         "bedrijfsconstanten"))
    {
    }
};
class EGeenGBRBTWHoog : public ENobrandBoeking
{
public:
    EGeenGBRBTWHoog()
        : ENobrandBoeking(QStringLiteral("U heeft geen grootboekrekening BTW Hoog ingevuld bij de "
                                         "bedrijfsconstanten"))
    {
    }
};
class EGeenFactuurDatum : public ENobrandBoeking
{
public:
    EGeenFactuurDatum() : ENobrandBoeking(QStringLiteral("Geen factuurdatum vermeld")) {}
};
class EGeenPeriode : public ENobrandBoeking
{
public:
    EGeenPeriode() : ENobrandBoeking(QStringLiteral("Geen periode vermeld")) {}
};
class EGeenJaar : public ENobrandBoeking
{
public:
    EGeenJaar() : ENobrandBoeking(QStringLiteral("Geen jaar vermeld")) {}
};

// Why a debtor row has no account: neither the debtor's Tegenrekening nor RekeningDebiteur.
QString geenTegenrekeningTekst(int debnr);
// Why a revenue row has no account: the article's OmzetRek is empty.
QString geenOmzetrekeningTekst(const QString& artikel);

// One Nobrand invoice as computed and printed.
struct NobrandFactuur {
    qint64 nummer = 0;
    double factor = 1;
    QList<std::optional<rix::sys::Money>> bedragen; // TotPrijs per line; none for a text line
    rix::sys::Money basisHoog, basisLaag, goederen; // invoice currency
    rix::sys::Money btwHoog, btwLaag, totaal;       // invoice currency, rounded
    bool btwPlichtig = false;
    rix::sys::Money omzetThuis; // the home revenue rows of this invoice
    rix::invoicing::DoorbDebRij debiteur;
};

class NobrandBoeking
{
public:
    // The kinds of BoekRegel.
    enum class Soort { Debiteur = 0, BtwLaag = 1, BtwHoog = 2, Omzet = 3, Koersverschil = 4 };

    NobrandBoeking(const KlantBedrijf& bedrijf, const rix::invoicing::FactuurBoeking& boeking,
                   rix::invoicing::DoorboekRijen& rijen);
    virtual ~NobrandBoeking() = default;

    // Computes the order's invoice under number nummer; when boeken (a definitive run) and the
    // order's Status is 1 or 2, hands its rows to the writer.
    NobrandFactuur Boek(const KlantOrder& order, qint64 nummer, bool boeken);
    // The run's exchange difference (debtor rows less revenue and VAT at home value), once.
    void Slot();
    const QStringList& fouten() const { return fouten_; }
    // The writer's settings for these rows: OSDEBAR.Aantal in whole numbers.
    static rix::invoicing::DoorboekRijen::Instellingen instellingen();

protected:
    // Where another layout posts differently (the variant-7 invoice, onwfactv_regels).
    // Orders that post: Status 1 or 2.
    virtual bool boekt(int status) const { return status == 1 || status == 2; }
    // A line that prints, counts and posts as an article line: IsTekst, trimmed and in capitals,
    // neither "T" nor "P". A line that is printed and charged is also booked as revenue.
    virtual bool artikelregel(const KlantRegel& regel) const;
    // The revenue account: AanvArt OmzetRek.
    virtual QString omzetRekening(const KlantRegel& regel) const;
    // The VAT class of a line: BTWKode in capitals.
    virtual QString btwKlasse(const KlantRegel& regel) const;
    virtual bool zendingen() const { return true; }
    // KodeInk and BankInk: "J" and the account when AanvDebp Incasso is "J", else "N".
    virtual void incasso(rix::invoicing::DoorbDebRij& rij, const KlantOrder& order) const;

private:
    // Adds one row of a kind; throws the ENobrandBoeking of a missing account or run value.
    void boekRegel(Soort soort, const QString& rekening, rix::sys::Money bedrag,
                   rix::sys::Money bedragV, const rix::invoicing::Valuta& valuta,
                   const QString& geenRekening);

    KlantBedrijf bedrijf_;
    rix::invoicing::FactuurBoeking boeking_;
    rix::invoicing::DoorboekRijen& rijen_;
    QStringList fouten_;
    rix::sys::Money debet_, credit_;
    rix::invoicing::Valuta laatsteValuta_;
    bool geboekt_ = false;
};

} // namespace rix::clients::layouts
