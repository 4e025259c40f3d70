#pragma once
// "Onderhoud kostendrager": the common maintenance machine on KostendragerTabel.
#include "dialogs/onderhoudstam.h"

class TOnderhoudKostendragerForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudKostendragerForm(QWidget* parent = nullptr);
    void ZoekenBitBtnClick() override;
    void WijzigenBitbtnClick() override;
};

extern TOnderhoudKostendragerForm* OnderhoudKostendragerForm;
