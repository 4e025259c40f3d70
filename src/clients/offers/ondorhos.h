#pragma once
// "Invoeren van orders" of the made-to-measure module (variant "5"): a header with debtor,
// dates, delivery address, references, reverse-charged VAT and credit restriction, and up to
// 254 lines of measured articles or text in the twelve-row line window. The order is edited in
// memory (HostrelOrderOpslag) and written by "&Opslaan" in one transaction; "A&fdrukken" hands
// the order to the print choice.
#include "clients/offers/ondorhos_regels.h"
#include "dialogs/orderinvoer.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rix::ui
{
class DateEdit;
class OrderRegelVenster;
} // namespace rix::ui

class TOnderhoudOrdersHos : public TOrderInvoerForm
{
    Q_OBJECT
public:
    explicit TOnderhoudOrdersHos(QWidget* parent = nullptr);
    ~TOnderhoudOrdersHos() override;

    QWidget* HoofdGegevensPanel;
    QLineEdit* NummerEdit;
    rix::ui::DateEdit* OrderDatumEdit;
    QPushButton* OrderDatumBtn;
    rix::ui::DateEdit* AfleverdatumEdit;
    QPushButton* AfleverdatumBtn;
    QLineEdit* DebiteurEdit;
    QPushButton* DebiteurZoekenBtn;
    QLabel* DebiteurNaamLabel;
    QLabel* DebiteurAdresLabel;
    QLabel* DebiteurPlaatsLabel;
    QLabel* DebiteurLandLabel;
    QLabel* DebiteurTelefoonLabel;
    QLabel* DebiteurFaxLabel;
    QLineEdit* VerzendNaamEdit;
    QLineEdit* VerzendAdresEdit;
    QLineEdit* VerzendPostKodeEdit;
    QLineEdit* VerzendPlaatsEdit;
    QLineEdit* VerzendLandOmschEdit;
    QPushButton* VerzAdrVorigeBtn;
    QPushButton* VerzAdrVolgendeBtn;
    QLineEdit* AlgOmschrijvingEdit;
    QLineEdit* BestemdVoorEdit;
    QLineEdit* UwBonNrEdit;
    QLineEdit* WerkNrEdit;
    QCheckBox* BTWVerlegdCheckBox;
    QLineEdit* KredietBeperkingEdit;
    QCheckBox* KredietBeperkingCheckBox;
    QLabel* StatusLabel;
    QWidget* RegelsPanel;
    QWidget* OrderStatusBar;
    QLabel* StatusBalkLabel;
    QWidget* FunctionPanel;
    QPushButton* AfdrukkenBitBtn;

    rix::clients::offers::HostrelOrderOpslag& Opslag() { return *opslag_; }

    void NieuwBitBtnClick() override;
    void WijzigenBitBtnClick() override;
    void VerwijderenBitBtnClick() override;
    void OpslaanBitBtnClick() override;
    void AnnulerenBitBtnClick() override;
    void ZoekenBitBtnClick() override;
    void AfdrukkenBitBtnClick();
    void DebiteurEditExit();
    void DebiteurZoeken();

    // The line window's columns: the offer form shows the same lines.
    static void ZetRegelKolommen(rix::ui::OrderRegelVenster* venster);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toon();
    void naarStaat();
    void toonNummer(qint64 nummer) override;
    const QVariantMap& kopGegevens() const override { return opslag_->Kop(); }
    const QMap<int, QVariantMap>& regelGegevens() const override { return opslag_->Regels(); }
    bool bewerken() const override;
    void opslagAnnuleren() override;
    void debiteurZoeken() override { DebiteurZoeken(); }
    void berekenOrderTotalen();
    void verzendAdres(int stap);
    void kopVeld(QLineEdit* edit, const char* veld);
    void regelEnter(int regel, const QString& veld) override;
    void regelExit(int regel, const QString& veld) override;
    void regelTekst(int regel, const QString& veld, const QString& tekst) override;
    void regelToets(int regel, const QString& veld, int& key, Qt::KeyboardModifiers shift) override;
    void regelTeken(int regel, const QString& veld, QChar& ch) override;
    QString celTekst(int regel, const QString& veld) const override;
    bool isTekstRegel(int regel) const override;
    bool kolomAan(int regel, const QString& veld) const override;

    std::unique_ptr<rix::clients::offers::HostrelOrderOpslag> opslag_;
    bool geldigeDebiteur_ = false;
    bool tekstLetter_ = false;
    int verzendAdres_ = 0;
    int vorigeRegel_ = 0;
    QString vorigVeld_;
};

extern TOnderhoudOrdersHos* OnderhoudOrdersHos;
