#pragma once
// TAfdrukKeuzeFormHostrel ("Afdrukken"): the order form's print choice of work order, order
// confirmation and packing slip for the current order; "O&K" only while one is ticked.
// HostrelOrderAfdrukken prints what was chosen; the slip goes through PakbonRunHostrel, so the
// order gets its slip number and Status 2 only when the slip went out on paper.
#include "clients/offers/hostrelorderbron.h"
#include "platform/ui/form.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace rix::db
{
class Database;
}

namespace rix::clients::offers
{

struct HostrelAfdrukKeuze {
    bool werkbon = false;
    bool orderbevestiging = false;
    bool pakbon = false;
};

// Prints the chosen documents of one order on their report groups (no preview); true when
// its packing slip went out.
bool HostrelOrderAfdrukken(rix::db::Database& db, qint64 nummer, const HostrelAfdrukKeuze& keuze,
                           const HostrelDrukKop& drukKop, QWidget* parent = nullptr);

} // namespace rix::clients::offers

class TAfdrukKeuzeFormHostrel : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TAfdrukKeuzeFormHostrel(QWidget* parent = nullptr);

    QGroupBox* FormulierGroupBox;
    QCheckBox* WerkbonCheckBox;
    QCheckBox* OrderbevestigingCheckBox;
    QCheckBox* PakbonCheckBox;
    QPushButton* OKBitBtn;
    QPushButton* AnnulerenBitBtn;

    rix::clients::offers::HostrelAfdrukKeuze Keuze() const;

private:
    void CheckBoxClick();
};
