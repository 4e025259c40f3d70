#pragma once
// "Onderhoud Artikelen" of the made-to-measure variant: art, AanvArt and its own HosArt row
// (the extra description) edited together and stored in one unit of work.
#include "platform/ui/maintenance.h"

#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::db
{
class Table;
}
namespace rix::ui
{
class DBNavigator;
}

class TOnderhoudArtikelHosForm : public rix::ui::MaintenanceForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelHosForm(QWidget* parent = nullptr);
    ~TOnderhoudArtikelHosForm() override;

    QLineEdit* KodeEdit;
    QWidget* GegevensPanel;
    QComboBox* ArtikelgroepComboBox;
    QComboBox* NZIKodeComboBox;
    QComboBox* MagazijnComboBox;
    QLineEdit* LeverancierEdit;
    QLabel* LeverancierNaamLabel;
    QPushButton* ZoekenBitBtn;
    QPushButton* InvoegenBitBtn;
    QPushButton* WijzigenBitbtn;
    QPushButton* VerwijderenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::ui::DBNavigator* DBNavigator1;
    rix::db::Table* ArtikelTabel;

    // The edit or list of a field by its name in art, AanvArt or HosArt ("OmschrExtra").
    QLineEdit* Edit(const QString& veld) const { return edits_.value(veld); }
    QComboBox* Keuze(const QString& veld) const { return keuzes_.value(veld); }

    void KodeEditChange();
    void LeverancierEditChange();
    void LeverancierEditExit();
    void ArtikelgroepExit();
    void ZoekkodeExit();
    void ZoekRekening(const QString& veld);
    void ZoekEmballage();
    void ZoekLeverancier();

    void SearchClick() override;
    void InsertClick() override;
    void ChangeClick() override;
    void SaveClick() override;
    void CancelClick() override;
    void DeleteClick() override;
    void RecordMoved() override;
    void ModeChanged() override;
    void FormClose(rix::ui::CloseAction& action) override;

private:
    QLineEdit* voegToe(const QString& veld, const QString& label, int lengte);
    QComboBox* keuze(const QString& veld, const QString& label, const QStringList& waarden);
    void toon();
    void vulLijsten();
    void knoppenNaarInhoud();
    bool spiegelen_ = false;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QComboBox*> keuzes_;
    QStringList prijzen_;
    QStringList datums_;
};

extern TOnderhoudArtikelHosForm* OnderhoudArtikelHosForm;
