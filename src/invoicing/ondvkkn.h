#pragma once
// "Onderhoud van de bedrijfskonstanten": the invoicing constants of the company register and
// of AanvBkn, edited together.
#include "platform/ui/form.h"

#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TOnderhoudVerkoopkonstantenForm : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TOnderhoudVerkoopkonstantenForm(QWidget* parent = nullptr);

    QWidget* GegevensPanel;
    QComboBox* FaktuurBlancoComboBox;
    QPushButton* WijzigenBitBtn;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    QPushButton* AfsluitenBitBtn;
    bool WijzigModus = false;

    // The edit of a field of either table, by field name ("ReklameTekst1", "BTWNummerEigen").
    QLineEdit* Edit(const QString& veld) const { return edits_.value(veld); }

    void FormCreate();
    void WijzigenBitBtnClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();
    void AfsluitenBitBtnClick();
    void FaktuurBlancoChange();
    void FaktuurBlancoDblClick();
    void FaktuurBlancoExit();
    bool FormCloseQuery() override;

private:
    void toon();
    void naarStaat(bool wijzigen);
    QLineEdit* voegToe(const QString& veld, const QString& label, int lengte, bool getal,
                       bool vast = false);
    QHash<QString, QLineEdit*> edits_;
    QStringList getallen_;
    QStringList vast_;
};

extern TOnderhoudVerkoopkonstantenForm* OnderhoudVerkoopkonstantenForm;
