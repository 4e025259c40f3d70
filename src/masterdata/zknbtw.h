#pragma once
// "Btwkode zoeken": the VAT codes, narrowed on the description; returns the code as text.
#include "dialogs/zoekomschr.h"

class TZoekenBTWcodeForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenBTWcodeForm(QWidget* parent = nullptr);
    QString Btwkode;

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenBTWcodeForm* ZoekenBTWcodeForm;
