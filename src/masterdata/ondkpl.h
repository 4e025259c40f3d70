#pragma once
// "Onderhoud kostenplaatsen": the common maintenance machine on KostenplaatsTabel.
#include "dialogs/onderhoudstam.h"

class TOnderhoudKostenplaatsenForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudKostenplaatsenForm(QWidget* parent = nullptr);
    void ZoekenBitBtnClick() override;
};

extern TOnderhoudKostenplaatsenForm* OnderhoudKostenplaatsenForm;
