/*
 * Keeps the amounts and numbering of a booking's lines for four kinds of entry, with one rule body
 * for them all. VeldenVan turns the kind into field names, and the other functions look fields up
 * through it instead of naming tables. HerlaadRegelBedragen fills the slots from the lines, after
 * which RegelBedragen::Totaal adds them up to LaatsteRegel. HernummerRegels and NummerRegelsOm
 * rewrite line and booking numbers through the dataset, with its controls disabled until they
 * finish or throw.
 */
#include "data/invoerregels.h"

#include "data/boekberekening.h"
#include "platform/db/dataset.h"

#include <stdexcept>

namespace rix::data
{

using rix::sys::Money;

// The tables are static, so the returned reference stays valid for the rest of the run. Invoice
// kinds have a null second name in thuis and vreemd; test IsFaktuurLid before using index 1.
const LidVelden& VeldenVan(InvoerLid lid)
{
    static const LidVelden memoriaal{InvoerLid::Memoriaal,
                                     "Afschriftnr",
                                     "Afschriftvolgnr",
                                     {"Debet", "Credit"},
                                     {"DebetV", "CreditV"}};
    static const LidVelden algemeen{InvoerLid::Algemeen,
                                    "Afschriftnr",
                                    "Afschriftvolgnr",
                                    {"Uitgave", "Ontvangst"},
                                    {"UitGaveV", "OntvangstV"}};
    static const LidVelden verkoop{InvoerLid::Verkoop,
                                   "Mutatienr",
                                   "Mutatievolgnr",
                                   {"BedragNL", nullptr},
                                   {"BedragV", nullptr}};
    static const LidVelden inkoop{InvoerLid::Inkoop,
                                  "Mutatienr",
                                  "Mutatievolgnr",
                                  {"BedragNL", nullptr},
                                  {"BedragV", nullptr}};
    switch (lid) {
    case InvoerLid::Memoriaal:
        return memoriaal;
    case InvoerLid::Algemeen:
        return algemeen;
    case InvoerLid::Verkoop:
        return verkoop;
    case InvoerLid::Inkoop:
        break;
    }
    return inkoop;
}

Money RegelBedragen::Slot(int index, Zijde zijde) const
{
    if (index < 0 || index >= Aantal)
        return {};
    return slots_[size_t(zijde)][size_t(index)];
}

void RegelBedragen::ZetSlot(int index, Money bedrag, Zijde zijde)
{
    if (index < 0 || index >= Aantal)
        throw std::out_of_range(TeveelRegelsTekst.toStdString());
    slots_[size_t(zijde)][size_t(index)] = bedrag;
}

Money RegelBedragen::Totaal(Zijde zijde) const
{
    Money som;
    // LaatsteRegel is a public field, so it is capped here to keep the loop inside the array. For
    // three invoice lines it is 3 while the amounts sit in slots 0 to 2; slot 3 is then zero after
    // a reload and adds nothing.
    const int laatste = std::min(LaatsteRegel, Aantal - 1);
    for (int i = 0; i <= laatste; ++i)
        som += slots_[size_t(zijde)][size_t(i)];
    return som;
}

void RegelBedragen::Wis()
{
    for (auto& kant : slots_)
        kant.fill(Money());
    LaatsteRegel = 0;
}

Money Bedrag(const QVariant& waarde)
{
    if (waarde.metaType() == QMetaType::fromType<Money>())
        return waarde.value<Money>(); // a stored amount: exact, not through a double
    return waarde.isNull() ? Money() : Money::fromDouble(waarde.toDouble());
}

Money Bedrag(const rix::db::Field& veld)
{
    return veld.isEmpty() ? Money() : veld.AsCurrency();
}

void HerlaadRegelBedragen(rix::db::DataSet& regels, InvoerLid lid, RegelBedragen& bedragen)
{
    // Wiping comes before the Active test, so a closed dataset gives zero totals and not those of
    // the booking shown before.
    bedragen.Wis();
    if (!regels.Active())
        return;
    const LidVelden& v = VeldenVan(lid);
    const bool faktuur = IsFaktuurLid(lid);
    // Positions are looked up once, because the loop below reads each row by field index. For
    // invoice kinds the unused ones stay -1 and their names, some of them null, are never looked
    // up.
    const int volgnr = regels.FieldByName(QLatin1String(v.volgnr))->Index();
    auto index = [&](const char* naam) { return regels.FieldByName(QLatin1String(naam))->Index(); };
    const int vreemd0 = index(v.vreemd[0]);
    const int vreemd1 = faktuur ? -1 : index(v.vreemd[1]);
    const int thuis0 = faktuur ? -1 : index(v.thuis[0]);
    const int thuis1 = faktuur ? -1 : index(v.thuis[1]);
    const int btw = faktuur ? -1 : index("BtwBedrag");
    const int koers = faktuur ? -1 : index("Koers");
    const int per = faktuur ? -1 : index("Per");

    int aantal = 0;
    // One line's slots; value(i) reads field i of that line.
    auto laad = [&](const auto& value) {
        ++aantal;
        const int nr = value(volgnr).toInt();
        if (faktuur) {
            bedragen.ZetSlot(nr - 1, Bedrag(value(vreemd0)));
            return;
        }
        const double k = BoekBerekening::Koers(value(koers));
        const double p = BoekBerekening::Koers(value(per));
        const Money btwBedrag = Bedrag(value(btw));
        // The order must match the values of Zijde: Crediteur is 0 and Debiteur is 1, and the same
        // value picks the slot row.
        const int vreemdVelden[2] = {vreemd0, vreemd1};
        const int thuisVelden[2] = {thuis0, thuis1};
        for (Zijde z : {Zijde::Crediteur, Zijde::Debiteur}) {
            const size_t i = size_t(z);
            // VAT belongs to the side that carries the amount
            const bool gevuld = !Bedrag(value(vreemdVelden[i])).isZero();
            // The foreign amount decides which side is filled. With 100 on the creditor side and
            // nothing on the debtor side, only the creditor slot gets the amount with VAT; the
            // other is set to zero, so VAT is not counted twice.
            bedragen.ZetSlot(nr,
                             gevuld ? BoekBerekening::SlotWaarde(Bedrag(value(thuisVelden[i])),
                                                                 btwBedrag, k, p, z)
                                    : Money(),
                             z);
        }
    };

    const int rijen = regels.RecordCount();
    for (int r = 1; r <= rijen; ++r)
        laad([&](int veld) { return regels.ValueAt(r, veld); });
    // A line still being inserted is read from the current field values, on top of the rows: two
    // rows and one insert make a count of 3.
    if (regels.State() == rix::db::DataSetState::Insert)
        laad([&](int veld) { return regels.FieldAt(veld)->Value(); });
    // This is the number of lines, not the highest line number, so the totals cover every memorial
    // or statement line only while the lines are numbered 1..n without gaps.
    bedragen.LaatsteRegel = std::min(aantal, MaxRegels);
}

void HernummerRegels(rix::db::DataSet& regels, InvoerLid lid,
                     const std::function<void(int oud, int nieuw)>& verplaatst)
{
    const QString volgnr = QString::fromLatin1(VeldenVan(lid).volgnr);
    regels.DisableControls();
    const rix::db::Bookmark plek = regels.GetBookmark();
    try {
        int i = 0;
        for (regels.First(); !regels.Eof(); regels.Next()) {
            ++i;
            const int oud = regels.FieldByName(volgnr)->AsInteger();
            if (oud == i)
                continue;
            if (verplaatst)
                verplaatst(oud, i);
            regels.Edit();
            regels.FieldByName(volgnr)->SetAsInteger(i);
            regels.Post();
        }
        // Without a usable bookmark the cursor stays at the end, where the loop stopped.
        if (plek && regels.BookmarkValid(plek))
            regels.GotoBookmark(plek);
    } catch (...) {
        regels.EnableControls();
        throw;
    }
    regels.EnableControls();
}

int NummerRegelsOm(rix::db::DataSet& regels, InvoerLid lid, int nieuw)
{
    if (!regels.Active() || regels.IsEmpty() || nieuw <= 0)
        return 0;
    const QString nummer = QString::fromLatin1(VeldenVan(lid).nummer);
    // The current line speaks for all: the lines are expected to share one booking number, and if
    // this line already has the new one nothing is written.
    const int oud = regels.FieldByName(nummer)->AsInteger();
    if (oud == nieuw)
        return 0;
    regels.DisableControls();
    try {
        // a line under its new key takes another place: walk bookmarks, not positions
        std::vector<rix::db::Bookmark> alle;
        for (regels.First(); !regels.Eof(); regels.Next())
            alle.push_back(regels.GetBookmark());
        // The cursor is not put back afterwards; it ends on the line bookmarked last.
        for (const rix::db::Bookmark& b : alle) {
            regels.GotoBookmark(b);
            regels.Edit();
            regels.FieldByName(nummer)->SetAsInteger(nieuw);
            regels.Post();
        }
    } catch (...) {
        regels.EnableControls();
        throw;
    }
    regels.EnableControls();
    return oud;
}

} // namespace rix::data
