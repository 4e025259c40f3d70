#pragma once
// "Rekeningnummer zoeken": the balance accounts, narrowed by search code, description or
// number as typed; returns the chosen account's number to the year-end program.
#include "dialogs/zoekgrootboek.h"

namespace rix::db
{
class Table;
}

class TEindeJaarsProgrammaZoekenGrootboekrekeningForm : public TZoekenGrootboekBasis
{
    Q_OBJECT
public:
    explicit TEindeJaarsProgrammaZoekenGrootboekrekeningForm(QWidget* parent = nullptr);

    rix::db::Table* GrootboekTable = nullptr;
    QLineEdit* ZoekkodeEdit = nullptr;

    // The chosen account; empty when none was chosen.
    QString Rekeningnummer;

    void FormClose(rix::ui::CloseAction& action) override;

protected:
    bool Teruggeven(const QVariant& kode) override;
    rix::db::Filter Beperking() const override;
};
