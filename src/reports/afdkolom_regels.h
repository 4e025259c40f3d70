#pragma once
// The column balance: the trial balance with each account's balance repeated in the profit-
// and-loss or the balance-sheet pair, and the result line that makes both pairs balance.
#include "reports/afdsaldi_regels.h"

namespace rix::reports
{

// The account's kind, its Balanswinstverlies compared without regard to case and blanks.
enum class RekeningSoort { WinstEnVerlies, Balans, Geen };
RekeningSoort SoortVan(const QString& balanswinstverlies);

// Six places per account: Saldibalans, Verlies en winst and Balans, each Debet and Credit.
QList<BalansRegel> KolommenbalansRegels(const QList<SaldiRekening>& rekeningen);

// "Saldo v. en w." from the general totals as printed: per pair the difference debit minus
// credit, zero or more in its "Credit" place, below zero negated in its "Debet" place.
QList<std::optional<rix::sys::Money>> ResultaatRegel(const QList<rix::sys::Money>& generaal);

rix::report::PageDocument KolommenbalansRapport(const QList<SaldiRekening>& rekeningen,
                                                const BalansKop& kop);

} // namespace rix::reports
