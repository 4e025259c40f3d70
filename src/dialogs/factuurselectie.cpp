#include "dialogs/factuurselectie.h"

#include "dialogs/seldatum_regels.h"
#include "dialogs/zknalg.h"
#include "platform/sys/clock.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

namespace rix::dialogs
{

bool FactuurDatumVerlaten(rix::ui::DateEdit* edit)
{
    QString tekst = edit->text();
    if (BoekstukdatumRegel::nietsIngevoerd(tekst))
        return true;
    if (BoekstukdatumRegel::verlaat(tekst, rix::sys::Clock::today().year()) ==
        BoekstukdatumRegel::Uitkomst::Ongeldig) {
        rix::ui::MessageDlg(QStringLiteral("Ongeldige waarde voor dit veld."),
                            rix::ui::MsgType::Error);
        edit->setFocus();
        return false;
    }
    edit->setDate(BoekstukdatumRegel::alsDatum(tekst));
    return true;
}

std::optional<QString> PeriodeWeigering(std::optional<int> periode)
{
    if (!periode)
        return QStringLiteral("Geef een geldige periode op!");
    if (*periode == 0)
        return QStringLiteral("Periode moet ongelijk zijn aan de waarde \"0\"!");
    return std::nullopt;
}

QString ZoekFactuurnummer(const QString& tabel)
{
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken factuur"), QStringLiteral("Rix"),
              QStringLiteral("Select FactuurNummer as Nummer, FactuurDatum as Datum, Debiteurnaam, "
                             "ZoekKodeDebiteur as Zoekveld From %1 Where status>=3 Group By "
                             "FactuurNummer, FactuurDatum, Debiteurnaam, ZoekKodeDebiteur Order by "
                             "FactuurDatum desc, FactuurNummer")
                  .arg(tabel),
              {},
              ZoekVelden{QStringLiteral("Zoekveld"), QStringLiteral("Debiteurnaam"),
                         QStringLiteral("Nummer")},
              QStringLiteral("Nummer"), QString(), ZoekVelden{QString(), QString(), QString()},
              {80, 80, 150, 80}, false, result);
    return result;
}

} // namespace rix::dialogs
