#include "entry/stamdialogen.h"

#include "masterdata/masterdata.h"
#include "platform/ui/form.h"

namespace rix::entry
{

namespace
{

// The insert action: "&Nieuw" is run before the window shows, so it opens on an empty record.
// The hourglass covers opening the window's tables, not the user's work in it.
template <class F>
std::optional<QString> nieuw(F*& venster, QWidget* parent, const bool& geldig,
                             const QString& nummer)
{
    F* f = nullptr;
    {
        rix::ui::HourGlass wacht;
        f = rix::ui::createForm(venster, parent);
        f->InvoegenBitBtnClick();
    }
    f->exec();
    if (!geldig || nummer.trimmed().isEmpty())
        return std::nullopt;
    return nummer.trimmed();
}

} // namespace

std::optional<int> ZoekRelatie(rix::data::Zijde zijde, QWidget* parent)
{
    if (zijde == rix::data::Zijde::Debiteur) {
        auto* zoek = rix::ui::createForm(ZoekenDebiteurenForm, parent);
        zoek->exec();
        if (!zoek->Geselecteerd)
            return std::nullopt;
        return zoek->Debiteurnummer;
    }
    auto* zoek = rix::ui::createForm(Zoekencrediteurenform, parent);
    zoek->exec();
    if (!zoek->Geselecteerd)
        return std::nullopt;
    return zoek->Crediteurnummer;
}

std::optional<QString> NieuweRelatie(rix::data::Zijde zijde, QWidget* parent)
{
    if (zijde == rix::data::Zijde::Debiteur)
        return nieuw(OnderhoudDebiteurenForm, parent, NieuwDebiteurnummerGeldig,
                     NieuwDebiteurnummer);
    return nieuw(OnderhoudCrediteurenForm, parent, NieuwCrediteurnummerGeldig,
                 NieuwCrediteurnummer);
}

std::optional<QString> NieuweGrootboekrekening(QWidget* parent)
{
    return nieuw(OnderhoudGrootboekrekeningForm, parent, NieuwRekeningnummerGeldig,
                 NieuwRekeningnummer);
}

} // namespace rix::entry
