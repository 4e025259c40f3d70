#pragma once
// The bank-account check of the Dutch pre-IBAN account numbers: digits only, and a number of
// nine or ten digits must pass the 11-test. Callers decide what each outcome means to them
// (the relation windows accept short numbers, the journal window refuses them).
#include <QString>

namespace rix::masterdata
{

enum class RekeningnummerUitkomst {
    Leeg,        // nothing typed: nothing to test
    GeenCijfers, // a character other than 0-9
    Ongetest,    // one to eight digits: accepted without the 11-test
    Geldig,      // nine or ten digits passing the 11-test
    Ongeldig,    // nine or ten digits failing it, or more than ten digits
};

// The text as typed (no blanks trimmed). Never fails, no side effects. More than ten digits
// cannot be weighed and are no Dutch account number: Ongeldig.
RekeningnummerUitkomst CheckRekeningnummer(const QString& tekst);

} // namespace rix::masterdata
