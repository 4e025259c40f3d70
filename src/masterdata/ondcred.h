#pragma once
// "Onderhoud crediteuren": the relation window of onddeb.h with the creditor settings.
#include "masterdata/onddeb.h"

extern QString NieuwCrediteurnummer;
extern bool NieuwCrediteurnummerGeldig;

class TOnderhoudCrediteurenForm : public TOnderhoudRelatieForm
{
    Q_OBJECT
public:
    explicit TOnderhoudCrediteurenForm(QWidget* parent = nullptr);

protected:
    std::optional<int> ZoekRelatie() override;
};

extern TOnderhoudCrediteurenForm* OnderhoudCrediteurenForm;
