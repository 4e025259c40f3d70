#pragma once
// "Uren Per Werknemer": the hours of one employee in a grid, changed together from "&Wijzigen"
// to "&Opslaan" while the employee's record is held, so a second workstation cannot change the
// same employee's hours meanwhile.
#include "platform/ui/form.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rix::ui
{
class DBGrid;
class DBNavigator;
} // namespace rix::ui

class TOnderhoudUrenPerWerknemerForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudUrenPerWerknemerForm(QWidget* parent = nullptr);
    ~TOnderhoudUrenPerWerknemerForm() override;

    QLineEdit* WerknemerEdit;
    QLabel* NaamLabel;
    QPushButton* ZoekenBitBtn;
    rix::ui::DBNavigator* DBNavigator1;
    rix::ui::DBGrid* UrenDBGrid;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;

    bool Bewerken() const { return bewerken_; }
    // The employee shown: the one typed when it exists.
    std::optional<int> Werknemer() const { return werknemer_; }

    void WerknemerEditChange();
    void ZoekenBitBtnClick();
    void WijzigenBitbtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void GridZoeken();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool FormCloseQuery() override;

private:
    void naarBladeren();
    void toonWerknemer(std::optional<int> kode);
    std::optional<int> werknemer_;
    bool bewerken_ = false;
    bool spiegelen_ = false;
};

extern TOnderhoudUrenPerWerknemerForm* OnderhoudUrenPerWerknemerForm;
