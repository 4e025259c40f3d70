#pragma once
// The ledger cards: per account its mutations, with debit, credit and quantity totals that
// are carried from page to page, and the balance on the account's last page.
#include "platform/report/document.h"
#include "platform/sys/money.h"

#include <QString>

namespace rix::db
{
class Database;
}

namespace rix::dialogs
{
class BereikFilter;
}

namespace rix::reports
{

// The running totals of one account.
struct KaartTotalen {
    rix::sys::Money debet;
    rix::sys::Money credit;
    rix::sys::Money aantal;
    // A mutation: "D" adds to the debit total, "C" to the credit total, any other side to
    // neither; a quantity that is filled adds to the quantity total.
    void tel(const QString& type, rix::sys::Money bedrag, const QVariant& aantal);
    // "%12.2f" of debit minus credit followed by "D", or of its negation followed by "C".
    QString saldo() const;
};

// A carried or total amount: "%12.2f" with the decimal comma.
QString KaartBedrag(rix::sys::Money bedrag);

struct KaartKop {
    QString bedrijf;         // the company line
    QString periode;         // the period field of the selection; "00" when empty
    bool zendNummer = false; // VariantKode "1": the quantity column holds shipment numbers
};

// The cards of the mutations under the filter, each account on pages of its own.
rix::report::PageDocument GrootboekkaartenRapport(rix::db::Database& db,
                                                  const rix::dialogs::BereikFilter& filter,
                                                  const KaartKop& kop);

} // namespace rix::reports
