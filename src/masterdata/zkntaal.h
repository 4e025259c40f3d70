#pragma once
// "Taal zoeken": the search of Talen, narrowed on the description.
#include "dialogs/zoekomschr.h"

class TZoekenTalenForm : public TZoekenOmschrijvingForm
{
    Q_OBJECT
public:
    explicit TZoekenTalenForm(QWidget* parent = nullptr);
    QString Taalkode;

protected:
    bool Teruggeven(const QVariant& kode) override;
};

extern TZoekenTalenForm* ZoekenTalenForm;
