#pragma once
// "Onderhoud artikelen", the simple article form: art alone, with group, VAT class and revenue
// account. Under variant codes "1" and "7" articles are known by KodeAlpha.
#include "dialogs/onderhoudstam.h"

class QLabel;
class QToolButton;

class TOnderhoudArtikelForm : public TOnderhoudStamForm
{
    Q_OBJECT
public:
    explicit TOnderhoudArtikelForm(QWidget* parent = nullptr);

    rix::ui::DBEdit* ZoekkodeDBEdit;
    rix::ui::DBEdit* ArtikelgroepDBEdit;
    QLabel* ArtikelgroepLabel;
    QToolButton* ArtikelgroepSpeedButton;
    rix::ui::DBEdit* BTWKodeDBEdit;
    rix::ui::DBEdit* GrootboekDBEdit;
    QLabel* GrootboekLabel;
    QToolButton* GrootboekSpeedButton;

    void ZoekenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void refreshlookupbox() override;
    void ArtikelgroepZoeken();
    void GrootboekZoeken();
    void BTWKodeExit();

protected:
    void Bewaren() override;
    void ZoekenInVeld(QObject* sender) override;

private:
    QToolButton* knop(const QString& naam);
    bool alpha_;
};

extern TOnderhoudArtikelForm* OnderhoudArtikelForm;
