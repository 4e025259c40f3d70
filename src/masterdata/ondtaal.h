#pragma once
// "Onderhoud talen": the common maintenance machine on TalenTabel.
#include "dialogs/onderhoudstam.h"

class TOnderhoudTalenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudTalenForm(QWidget* parent = nullptr);
    void ZoekenBitBtnClick() override;
};

extern TOnderhoudTalenForm* OnderhoudTalenForm;
