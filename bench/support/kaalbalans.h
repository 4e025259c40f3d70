#pragma once
// The balance reports' jobs as plain SQL, as a user writes them: the mutations under a
// selection (the condition on alias g) summed per account or per consolidation code, with what
// the program reads beside the sums.
#include <QString>

// The trial balance: debit and credit per account, each account joined to its row once, in
// account order.
inline QString kaleSaldiSql(const QString& waar)
{
    return QStringLiteral(
               "SELECT s.Rekeningnummer, r.Omschrijving, r.Balanswinstverlies, s.Debet, s.Credit "
               "FROM (SELECT g.Rekeningnummer AS Rekeningnummer, SUM(CASE WHEN g.Type = 'D' THEN "
               "g.BedragNL ELSE 0 END) AS Debet, SUM(CASE WHEN g.Type = 'D' THEN 0 ELSE "
               "g.BedragNL END) AS Credit FROM gmmut g WHERE %1 GROUP BY g.Rekeningnummer) s "
               "LEFT JOIN Grtbkrk r ON r.RekeningNummer = s.Rekeningnummer ORDER BY "
               "s.Rekeningnummer")
        .arg(waar);
}

// The balance sheet and the profit and loss account: per consolidation code of the account the
// number of mutations, their balance, and the balance of those described "Balans", in code
// order (a mutation without an account row under the empty code).
inline QString kaleBalansSql(const QString& waar)
{
    return QStringLiteral(
               "SELECT r.VerdichtingsKode AS Kode, COUNT(*) AS Aantal, SUM(CASE WHEN g.Type = 'D' "
               "THEN g.BedragNL ELSE -g.BedragNL END) AS Saldo, SUM(CASE WHEN g.Omschrijving = "
               "'Balans' THEN (CASE WHEN g.Type = 'D' THEN g.BedragNL ELSE -g.BedragNL END) ELSE "
               "0 END) AS SaldoBal FROM gmmut g LEFT JOIN Grtbkrk r ON r.RekeningNummer = "
               "g.Rekeningnummer WHERE %1 GROUP BY r.VerdichtingsKode ORDER BY "
               "r.VerdichtingsKode")
        .arg(waar);
}
