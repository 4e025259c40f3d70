#pragma once
// Searches of kind A: one edit narrowing on the start of the description.
#include "dialogs/zoekstam.h"

class TZoekenOmschrijvingForm : public TZoekenStamForm
{
    Q_OBJECT
public:
    // The description is the second column of the instelling.
    TZoekenOmschrijvingForm(const rix::dialogs::ZoekStamInstelling& instelling, QWidget* parent);
    QLineEdit* ZoekEdit;
    void PasFilterToe() override;

private:
    QString veld_;
};

namespace rix::dialogs
{

// The code-table searches share one shape: a query of key and description, ordered by the
// description, with grid titles "Kode" and "Omschrijving" unless told otherwise.
ZoekStamInstelling CodeTabelZoeken(const QString& caption, const QString& tabel,
                                   const QString& kode, const QString& omschrijving,
                                   const QString& melding);

} // namespace rix::dialogs
