#pragma once
// What the entry screens and the data module's entry rules agree on. The rules live in
// src/data (RegelRegels, FaktuurRegels, Bow, BoekingOpslag); the screens in src/entry
// implement the two screen interfaces below and register themselves with the module, so
// the rules call back into the open screen without including it.
#include "platform/sys/money.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace rix::db
{
class DataSet;
class Field;
} // namespace rix::db

namespace rix::data
{

// The four kinds of entry that share the rules. Algemeen follows the statement components,
// whatever bank, cash or giro tables they are set to.
enum class InvoerLid { Memoriaal, Algemeen, Verkoop, Inkoop };

// The side of a memorial or statement line: the creditor side is memorial Debet /
// statement Uitgave, the debtor side memorial Credit / statement Ontvangst. Sales and
// purchase lines have one amount, kept on the creditor side.
enum class Zijde { Crediteur, Debiteur };

// The field names of one member, so every rule is written once.
struct LidVelden {
    InvoerLid lid;
    const char* nummer;    // booking number: Afschriftnr / Mutatienr
    const char* volgnr;    // line number: Afschriftvolgnr / Mutatievolgnr
    const char* thuis[2];  // home amount per side (sales/purchase: BedragNL)
    const char* vreemd[2]; // foreign amount per side (sales/purchase: BedragV)
};
const LidVelden& VeldenVan(InvoerLid lid);
inline bool IsFaktuurLid(InvoerLid lid)
{
    return lid == InvoerLid::Verkoop || lid == InvoerLid::Inkoop;
}

// An amount as stored (a field's value or a row's), empty read as 0.
rix::sys::Money Bedrag(const QVariant& waarde);
rix::sys::Money Bedrag(const rix::db::Field& veld);

// A booking holds at most this many lines.
inline constexpr int MaxRegels = 1000;
inline const QString TeveelRegelsTekst =
    QStringLiteral("Een boeking kan niet meer dan 1000 regels bevatten!");

// The per-line amount slots of an entry screen, index 0..1000 per side. Memorial and
// statement index a line by its number, sales and purchase by number - 1. A write outside
// 0..1000 throws std::out_of_range; a read outside gives 0.
class RegelBedragen
{
public:
    static constexpr int Aantal = MaxRegels + 1;

    rix::sys::Money Slot(int index, Zijde zijde = Zijde::Crediteur) const;
    void ZetSlot(int index, rix::sys::Money bedrag, Zijde zijde = Zijde::Crediteur);
    // Sum of slots 0..LaatsteRegel of one side.
    rix::sys::Money Totaal(Zijde zijde = Zijde::Crediteur) const;
    void Wis();

    // Highest slot index the totals include.
    int LaatsteRegel = 0;

private:
    std::array<std::array<rix::sys::Money, Aantal>, 2> slots_{};
};

// The open memorial or statement entry screen.
class RegelInvoerScherm
{
public:
    virtual ~RegelInvoerScherm() = default;
    virtual bool InvoegModus() const = 0; // a new booking is being entered
    virtual bool WijzigModus() const = 0; // a booking is being changed
    virtual RegelBedragen& Bedragen() = 0;
    // Reloads the slots from the lines (HerlaadRegelBedragen) and the totals.
    virtual void Initbedrag() = 0;
    // Recomputes the totals from slots 0..LaatsteRegel.
    virtual void Berekentotaal() = 0;
};

// The open sales or purchase entry screen.
class FaktuurInvoerScherm
{
public:
    virtual ~FaktuurInvoerScherm() = default;
    virtual RegelBedragen& Bedragen() = 0;
    // True while the screen deletes all lines of a booking: no renumbering then.
    virtual bool RegelsWissen() const = 0;
    virtual void Initbedrag() = 0;
    virtual void Berekentotaal() = 0;
    // Before every line delete, with the line current (receipt links of the till).
    virtual void VoorRegelVerwijderen(rix::db::DataSet& regels) { (void)regels; }
    // For each line whose number changed while the lines were renumbered.
    virtual void RegelHernummerd(rix::db::DataSet& regels, int oud, int nieuw)
    {
        (void)regels;
        (void)oud;
        (void)nieuw;
    }
};

// The body of every Initbedrag: every slot from the booking's lines (the line being edited
// or inserted included), LaatsteRegel := the number of lines. Memorial and statement slots
// hold a side's home amount plus its VAT in home currency; sales and purchase slots the
// line's BedragV.
void HerlaadRegelBedragen(rix::db::DataSet& regels, InvoerLid lid, RegelBedragen& bedragen);

// Numbers the lines 1..n in their order, leaving the cursor where it was; verplaatst runs
// for each line whose number changes, with that line current, before its new number is
// posted.
void HernummerRegels(rix::db::DataSet& regels, InvoerLid lid,
                     const std::function<void(int oud, int nieuw)>& verplaatst);

// A booking's number changed after its lines were entered (a retry after a refused save):
// every line takes the new number before the lines follow their booking to it, so nothing
// is stored under the old number. Returns the old number, 0 when nothing moved.
int NummerRegelsOm(rix::db::DataSet& regels, InvoerLid lid, int nieuw);

} // namespace rix::data
